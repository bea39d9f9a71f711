#pragma once

#include <windows.h>

#include <shellapi.h>  // HDROP

#include <memory>
#include <string_view>
#include <vector>

#include "core/tester_state.h"
#include "host/host_services.h"
#include "window/one_operation.h"
#include "window/refreshing_host.h"
#include "window/win32/window_fonts.h"

namespace pellomar {

struct Control;

// frmPellomarTester: shows one TesterState in the controls of window/layout and hands each
// event to the control binding. The state is the truth: user edits go into it at once, and every
// control is refreshed from it at the end of each event and before every modal box.
class MainWindow {
  public:
    // Creates the window and its controls, hidden; the host answers every operation.
    MainWindow(HINSTANCE instance, HostServices& host);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    // The child control of that name in window/layout, or null.
    HWND control(std::string_view name) const;
    const TesterState& state() const { return state_; }

    // The Load event: runs the start-up before the window is first shown.
    void load();
    // Shows the window centred, with the focus in field 1.
    void show(int showCommand);

    // The program's message loop; closing the window ends it.
    int runMessageLoop();
    // Handles every message already queued, the way the loop does (Tab and access keys too).
    void processPendingMessages();

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void dispatch(MSG& message);

    // ---- Handlers ----
    void onCreate();
    void onCommand(int id, int code);
    LRESULT onControlColour(HDC context, HWND control);
    void onActivate(bool active);
    void onDpiChanged(int dpiX, int dpiY, const RECT& suggested);
    void onGetMinMaxInfo(MINMAXINFO& limits) const;
    void onDropFiles(HDROP drop);
    void pressFocusedButton();
    // The control a child window of ours is, or null.
    const Control* controlOf(HWND child) const;
    void onDestroy();

    // ---- Controls and state ----
    void createControls();
    void placeControls();
    void refreshControls();
    void keepFocusOnEnabledControl();
    HWND firstField() const;

    HINSTANCE instance_;
    RefreshingHost host_;  // the given host, refreshing the controls before every box
    TesterState state_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;  // indexed like window/layout's controls()
    int dpiX_ = 96;
    int dpiY_ = 96;
    std::unique_ptr<WindowFonts> fonts_;
    OneOperationAtATime operations_;
    HWND savedFocus_ = nullptr;
    bool refreshing_ = false;
    bool quitOnDestroy_ = false;
};

}  // namespace pellomar
