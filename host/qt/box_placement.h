#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pellomar {

// Centres every box of the owner over it while the owner is not shown yet, as the start-up's
// boxes are. Qt centres a box over its owner itself, but takes away room for a frame it guesses
// (40 pixels above, 10 left) when no window on the screen has a frame to measure yet; the owner
// is already centred on the screen, and so is then its box.
class BoxPlacement : public QObject {
  public:
    explicit BoxPlacement(QWidget* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> owner_;  // the window may go before the host
};

}  // namespace pellomar
