#pragma once

#include <QRadioButton>

namespace pellomar {

// An option button whose caption wraps onto further lines when the button is tall enough,
// rather than being cut off at its right edge.
class WrappingRadioButton final : public QRadioButton {
  public:
    WrappingRadioButton(const QString& caption, QWidget* parent);

  protected:
    // The whole control takes the click, not only its caption's first line.
    bool hitButton(const QPoint& position) const override;
    // The arrow keys choose the next or the previous option of the frame, top to bottom.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pellomar
