#pragma once

#include <QWidget>

#include <vector>

#include "core/tester_state.h"
#include "host/host_services.h"
#include "window/control_binding.h"
#include "window/one_operation.h"
#include "window/refreshing_host.h"

namespace pellomar {

// frmPellomarTester: one widget for each control of the table, each event handed to the
// control's binding, every widget shown from the one TesterState the window owns at the end of
// each event and before each modal box.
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

  private:
    void placeControls();
    void centreOnScreen();
    QWidget* widgetOf(const Control& control) const;
    template <typename Operation>
    void handle(Operation operation);

    RefreshingHost host_;
    TesterState state_;
    std::vector<QWidget*> widgets_;  // indexed like the table
    OneOperationAtATime operations_;
    bool shown_ = false;
};

}  // namespace pellomar
