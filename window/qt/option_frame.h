#pragma once

#include <QGroupBox>

namespace pellomar {

// The frame around the stamp options: its caption above a plain box. Painted here, because the
// Fusion style draws a group box from an image, and reading that one image loads every image
// format plugin before the window can first show.
class OptionFrame final : public QGroupBox {
  public:
    OptionFrame(const QString& caption, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pellomar
