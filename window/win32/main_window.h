#pragma once

#include <windows.h>

#include <shellapi.h>  // HDROP

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_services.h"
#include "core/tester_state.h"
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
    // The tooltip that shows each field's whole path; made at the first mouse move over a field.
    HWND tooltip() const { return tooltip_; }
    const TesterState& state() const { return state_; }

    // The Load event: runs the start-up before the window is first shown.
    void load();
    // Shows the window, with the focus in field 1. It stands centred on the work area from its
    // creation, so the boxes and the Open dialog of the start-up open over it.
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
    void onSize(WPARAM kind);
    void onScroll(int bar, int request);
    void onMouseWheel(int bar, int delta);
    void onDpiChanged(int dpiX, int dpiY, const RECT& suggested);
    void onSettingChange(WPARAM setting, LPARAM section);
    void onGetMinMaxInfo(MINMAXINFO& limits) const;
    LRESULT onNotify(NMHDR& notification);
    void onDropFiles(HDROP drop);
    void pressFocusedButton();
    // The control a child window of ours is, or null.
    const Control* controlOf(HWND child) const;
    void onDestroy();

    // ---- Focus ----
    void rememberFocus(HWND focus);
    void restoreFocus();
    void keepFocusOnEnabledControl();
    HWND firstField() const;

    // ---- Size and scrolling ----
    SIZE layoutSize() const;
    void placeOnWorkArea();
    void resizeToLayout();
    void fitToClientArea();
    void scrollTo(POINT wanted);
    void scrollIntoView(HWND focus);

    // ---- Controls and state ----
    void createControls();
    void setFonts();
    void placeControls();
    void refreshControls();
    void relayToTooltip(MSG& message);

    HINSTANCE instance_;
    RefreshingHost host_;  // the given host, refreshing the controls before every box
    TesterState state_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;  // indexed like window/layout's controls()
    int dpiX_ = 96;
    int dpiY_ = 96;
    std::unique_ptr<WindowFonts> fonts_;
    OneOperationAtATime operations_;
    // What the controls stand at: the layout's pixels, the path fields widened by extraWidth_,
    // shifted by the scroll bars' positions.
    int extraWidth_ = 0;
    POINT scroll_{};
    struct Placement {
        LayoutScale scale;
        int extraWidth;
        POINT scroll;
    };
    std::optional<Placement> placed_;
    bool fitting_ = false;
    int wheelRest_ = 0;  // a wheel's turn too small for a line yet
    HWND tooltip_ = nullptr;
    std::wstring tipText_;  // the text the tooltip shows, kept while it shows it
    HWND savedFocus_ = nullptr;
    bool refreshing_ = false;
    bool quitOnDestroy_ = false;
};

}  // namespace pellomar
