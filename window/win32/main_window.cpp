#include "window/win32/main_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/start_up.h"
#include "host/win32/wide_text.h"
#include "window/control_binding.h"
#include "window/layout.h"
#include "window/win32/control_windows.h"

namespace pellomar {

namespace {

// Control ids start well above IDOK (1) and IDCANCEL (2): IsDialogMessage sends those for
// Enter and Esc, and the window has no default or cancel button to answer them.
constexpr int firstControlId = 100;

int idOf(std::size_t index) {
    return firstControlId + static_cast<int>(index);
}

std::optional<std::size_t> indexOfId(int id) {
    if (id < firstControlId || id >= firstControlId + static_cast<int>(controls().size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(id - firstControlId);
}

const Control& layoutOf(std::size_t index) {
    return controls()[index];
}

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;

// The window's outer size for a client area of the layout's size.
SIZE frameSizeFor(LayoutScale scale) {
    RECT frame{0, 0, clientWidthPixels(scale), clientHeightPixels(scale)};
    AdjustWindowRectEx(&frame, windowStyle, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

// ---- Life -------------------------------------------------------------------------------------

MainWindow::MainWindow(HINSTANCE instance, HostServices& host)
    : instance_(instance),
      host_(host, [this] { refreshControls(); }),
      state_(host.conventions().toolName) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_MENU);
    const std::wstring className = toWide(windowName);
    windowClass.lpszClassName = className.c_str();
    RegisterClassExW(&windowClass);  // fails harmlessly when a second window registers again

    dpiX_ = systemDpi(LOGPIXELSX);
    dpiY_ = systemDpi(LOGPIXELSY);
    fonts_ = std::make_unique<WindowFonts>(dpiX_, dpiY_);
    const SIZE frame = frameSizeFor(fonts_->scale());
    const std::wstring caption = toWide(windowCaption);
    // A file dropped on a child without WS_EX_ACCEPTFILES comes to the window. The style itself,
    // not DragAcceptFiles, so the shell's library loads at the first drop, not at start.
    CreateWindowExW(WS_EX_ACCEPTFILES, className.c_str(), caption.c_str(), windowStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr, instance_,
                    this);
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

HWND MainWindow::control(std::string_view name) const {
    const Control* wanted = findControl(name);
    if (wanted == nullptr || controls_.empty()) {
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(wanted - controls().data())];
}

void MainWindow::load() {
    operations_.run([&] { startUp(state_, host_); });
    refreshControls();
}

void MainWindow::show(int showCommand) {
    // Centred on the work area of the monitor the window is on; one larger than the work area
    // keeps its title bar and top-left corner on it.
    RECT frame{};
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr,
                 std::max(work.left, work.left + (work.right - work.left - width) / 2),
                 std::max(work.top, work.top + (work.bottom - work.top - height) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(savedFocus_ != nullptr ? savedFocus_ : firstField());
}

int MainWindow::runMessageLoop() {
    quitOnDestroy_ = true;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

void MainWindow::processPendingMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        dispatch(message);
    }
}

void MainWindow::dispatch(MSG& message) {
    // The dialog manager gives a plain window Tab, Shift+Tab, arrows and access keys.
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// ---- Messages ---------------------------------------------------------------------------------

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->controls_.clear();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            onCreate();
            return 0;
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ACTIVATE:
            if (HIWORD(wParam) != 0) {
                break;  // minimized
            }
            onActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_SETFOCUS:
            onActivate(true);
            return 0;
        case WM_DROPFILES:
            onDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_GETMINMAXINFO:
            onGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(LOWORD(wParam), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            onDestroy();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::onCreate() {
    createControls();
    placeControls();
    refreshControls();
}

void MainWindow::onCommand(int id, int code) {
    // Enter and Esc arrive as IDOK and IDCANCEL, which belong to no control. Without a dialog's
    // default button handling, Enter on a focused push button arrives as IDOK too.
    if (id == IDOK && !refreshing_) {
        pressFocusedButton();
        return;
    }
    const std::optional<std::size_t> index = indexOfId(id);
    if (refreshing_ || !index) {
        return;
    }
    const Control& control = layoutOf(*index);
    const std::optional<ControlInput> input = inputOf(control, controls_[*index], code);
    if (!input) {
        return;
    }
    // A click that comes while an operation waits in its box is dropped, and the control shows
    // the state again.
    operations_.run([&] { actOnControl(control, *input, state_, host_); });
    refreshControls();
}

LRESULT MainWindow::onControlColour(HDC context, HWND control) {
    // The window's background is the menu colour, and so is every caption drawn on it.
    const LONG_PTR id = GetWindowLongPtrW(control, GWLP_ID);
    const std::optional<std::size_t> index = indexOfId(static_cast<int>(id));
    if (index && layoutOf(*index).kind == ControlKind::Label) {
        SetTextColor(context, RGB(0, 0, 0));
    }
    SetBkColor(context, GetSysColor(COLOR_MENU));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_MENU));
}

void MainWindow::onActivate(bool active) {
    // A plain window does not keep its focus over deactivation the way a dialog does.
    if (!active) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            savedFocus_ = focus;
        }
        return;
    }
    HWND target = savedFocus_;
    if (target == nullptr || !IsWindowEnabled(target) || !IsWindowVisible(target)) {
        target = firstField();
    }
    SetFocus(target);
}

void MainWindow::onDpiChanged(int dpiX, int dpiY, const RECT& suggested) {
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    // The controls take the new fonts before the old ones go.
    const std::unique_ptr<WindowFonts> old =
        std::exchange(fonts_, std::make_unique<WindowFonts>(dpiX, dpiY));
    placeControls();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window shrinks no further than its layout, which would hide Execute and the options.
void MainWindow::onGetMinMaxInfo(MINMAXINFO& limits) const {
    const SIZE frame = frameSizeFor(fonts_->scale());
    limits.ptMinTrackSize = {frame.cx, frame.cy};
}

const Control* MainWindow::controlOf(HWND child) const {
    const auto found = std::find(controls_.begin(), controls_.end(), child);
    if (child == nullptr || found == controls_.end()) {
        return nullptr;
    }
    return &layoutOf(static_cast<std::size_t>(found - controls_.begin()));
}

void MainWindow::pressFocusedButton() {
    HWND focus = GetFocus();
    const Control* control = controlOf(focus);
    if (control != nullptr && control->kind == ControlKind::Button) {
        SendMessageW(focus, BM_CLICK, 0, 0);
    }
}

// A drop on a field is an edit of its text: the first file's path replaces it. A box open over
// the window disables it, and no operation may start inside another.
void MainWindow::onDropFiles(HDROP drop) {
    POINT at{};
    DragQueryPoint(drop, &at);
    std::wstring file;
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        file.resize(length + 1);
        file.resize(DragQueryFileW(drop, 0, file.data(), length + 1));
    }
    DragFinish(drop);
    if (!IsWindowEnabled(window_)) {
        return;
    }
    const Control* control =
        controlOf(ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT));
    if (file.empty() || control == nullptr || control->kind != ControlKind::TextBox) {
        return;
    }
    operations_.run([&] { actOnControl(*control, toUtf8(file), state_, host_); });
    refreshControls();
}

void MainWindow::onDestroy() {
    if (quitOnDestroy_) {
        PostQuitMessage(0);
    }
}

// ---- Controls ---------------------------------------------------------------------------------

void MainWindow::createControls() {
    controls_.assign(controls().size(), nullptr);
    for (const std::size_t index : creationOrder()) {
        controls_[index] = createControlWindow(layoutOf(index), window_, idOf(index), instance_);
    }
}

void MainWindow::placeControls() {
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const Control& control = layoutOf(index);
        const PixelRect place = clientPixelsOf(control, fonts_->scale());
        MoveWindow(controls_[index], place.left, place.top, place.width, place.height, TRUE);
        const HFONT font = hasTitleFont(control) ? fonts_->title() : fonts_->gui();
        SendMessageW(controls_[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void MainWindow::refreshControls() {
    if (controls_.empty()) {
        return;
    }
    // Writing a control sends notifications (EN_CHANGE for SetWindowTextW): none may echo back.
    refreshing_ = true;
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        showView(controls_[index], layoutOf(index), viewOf(layoutOf(index), state_));
    }
    refreshing_ = false;
    keepFocusOnEnabledControl();
}

void MainWindow::keepFocusOnEnabledControl() {
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(window_, focus) || IsWindowEnabled(focus)) {
        return;
    }
    HWND next = GetNextDlgTabItem(window_, focus, FALSE);
    SetFocus(next != nullptr ? next : firstField());
}

HWND MainWindow::firstField() const {
    return controls_[static_cast<std::size_t>(&firstFocus(state_) - controls().data())];
}

}  // namespace pellomar
