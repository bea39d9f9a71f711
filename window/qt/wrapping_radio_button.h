#pragma once

#include <QRadioButton>

namespace pellomar {

// An option button whose caption wraps onto further lines when the button is tall enough,
// rather than being cut off at its right edge.
class WrappingRadioButton final : public QRadioButton {
public:
    WrappingRadioButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pellomar
