#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>

#include <vector>

#include "core/host_services.h"
#include "core/tester_state.h"
#include "window/control_binding.h"
#include "window/layout_scale.h"
#include "window/one_operation.h"
#include "window/refreshing_host.h"

class QScrollArea;

namespace pellomar {

// frmPellomarTester: one widget for each control of the table, each event handed to the
// control's binding, every widget shown from the one TesterState the window owns at the end of
// each event and before each modal box. The controls stand on a client area that scrolls where
// the window is smaller than the layout, and that stretches the path fields where it is wider.
class MainWindow final : public QWidget {
  public:
    explicit MainWindow(HostServices& host);

    // The Load event: the start-up, run before the window is first shown.
    void load();

    const TesterState& state() const { return state_; }
    // Every control from the state; never reported back as the user's edit.
    void showState();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOut();
    void layOutAnew();
    void placeControls();
    void reveal(QWidget* widget);
    QSize smallestSize() const;
    QSize sizeOnScreen() const;
    void fitOnScreen();
    void fitOnceTheFrameIsKnown();
    QRect outerPlace() const;
    void centreOnScreen();
    void followScreen();
    QWidget* widgetOf(const Control& control) const;
    template <typename Operation>
    void handle(Operation operation);

    RefreshingHost host_;
    TesterState state_;
    QScrollArea* scroller_;
    QWidget* client_;
    std::vector<QWidget*> widgets_;  // indexed like the table
    LayoutScale scale_{};
    QSize layoutSize_;
    OneOperationAtATime operations_;
    QMetaObject::Connection dpiWatch_;  // the DPI of the screen the window is on
    QMargins fittedFrame_;              // the frame the window was last fitted with
    bool laidOut_ = false;
    bool shown_ = false;
    bool frameKnown_ = false;
};

}  // namespace pellomar
