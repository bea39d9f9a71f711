#pragma once

#include <QCheckBox>

namespace pellomar {

// A check box with its caption on the left of the box.
class LeftTextCheckBox final : public QCheckBox {
public:
    LeftTextCheckBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pellomar
