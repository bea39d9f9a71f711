#pragma once

#include <QPushButton>

namespace pellomar {

// A push button that Enter presses while it has the focus, as on Windows. It is never a
// default button: Enter anywhere else presses nothing.
class EnterPushButton final : public QPushButton {
  public:
    EnterPushButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pellomar
