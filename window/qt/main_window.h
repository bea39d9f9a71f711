#pragma once

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

#include "core/tester_state.h"
#include "host/qt/windowed_host.h"
#include "window/layout.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pellomar {

// frmPellomarTester: every control of the table, each showing one value of the one
// TesterState the window owns, each event routed to its one operation. The state is the truth:
// edits go into it at once, and every control is shown from it again at the end of each event
// and before each modal box.
class MainWindow final : public QWidget {
  public:
    explicit MainWindow(WindowedHost& host);

    // The Load event: the start-up, run before the window is first shown.
    void load();

    const TesterState& state() const { return state_; }
    // Every control from the state; never reported back as the user's edit.
    void showState();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* createControl(const Control& control);
    void wireControl(const Control& control, QWidget* widget);
    template <typename Operation>
    void handle(Operation operation);

    WindowedHost& host_;
    TesterState state_;
    QWidget* frame_ = nullptr;
    std::array<QLineEdit*, fieldCount> fields_{};
    QCheckBox* chkLog_ = nullptr;
    QCheckBox* chkProgress_ = nullptr;
    QPushButton* cmdOpenLog_ = nullptr;
    std::vector<std::pair<QRadioButton*, StampMode>> options_;
    std::vector<QWidget*> tabChain_;
    bool shown_ = false;
    bool busy_ = false;
};

}  // namespace pellomar
