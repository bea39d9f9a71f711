#pragma once

#include <QCheckBox>

namespace pellomar {

// A check box with its caption on the left of the box.
class LeftTextCheckBox final : public QCheckBox {
  public:
    LeftTextCheckBox(const QString& caption, QWidget* parent);

  protected:
    // The whole control takes the click, not only its caption's first line.
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pellomar
