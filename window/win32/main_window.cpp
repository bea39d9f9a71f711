#include "window/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>

#include "core/start_up.h"
#include "platform/win32/wide_text.h"
#include "window/centring.h"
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

// One step of a scroll bar's arrow: the distance from one path field to the next.
constexpr int scrollLineTwips = 480;

// The window's outer size for a client area of that size.
SIZE frameSizeFor(SIZE client) {
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, windowStyle, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

RECT workAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

SIZE scrollBarSizes() {
    return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

bool hasScrollBar(HWND window, int bar) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

void setScrollBar(HWND window, int bar, int length, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = length - 1;
    info.nPage = static_cast<UINT>(page);
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

// How far to scroll along one axis so that [low, high) shows in [0, size): no further than needed,
// and its start first where it is longer than the view.
int scrollNeeded(int low, int high, int size) {
    if (low < 0) {
        return low;
    }
    return high > size ? std::min(high - size, low) : 0;
}

const Control& stampFrame() {
    return *std::find_if(controls().begin(), controls().end(),
                         [](const Control& each) { return each.kind == ControlKind::Frame; });
}

// What a control is seen with when it comes into view: a field with its label, an option
// with the frame around it.
const Control* companionOf(const Control& control) {
    return control.inFrame ? &stampFrame() : labelOf(control);
}

bool isKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool isMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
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
    const SIZE frame = frameSizeFor(layoutSize());
    const std::wstring caption = toWide(windowCaption);
    // A file dropped on a child without WS_EX_ACCEPTFILES comes to the window. The style itself,
    // not DragAcceptFiles, so the shell's library loads at the first drop, not at start.
    CreateWindowExW(WS_EX_ACCEPTFILES, className.c_str(), caption.c_str(), windowStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr, instance_,
                    this);
    // In place before the start-up: its boxes and the Open dialog open over their owner, hidden
    // as it still is, and not at the corner of the screen.
    placeOnWorkArea();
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
    relayToTooltip(message);
    const bool key = isKeyMessage(message.message);
    // The dialog manager gives a plain window Tab, Shift+Tab, arrows and access keys.
    if (window_ == nullptr || !IsDialogMessageW(window_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Wherever a key took the focus, the user sees it. Not after a mouse button: a control
    // that moved away under the pointer would miss the click's release.
    if (key && window_ != nullptr) {
        scrollIntoView(GetFocus());
    }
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
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) != 0) {
                break;  // activated while minimized: the focus waits for the restore
            }
            onActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_SETFOCUS:
            // The control that lost the focus to the window itself, as when it is minimized.
            rememberFocus(reinterpret_cast<HWND>(wParam));
            restoreFocus();
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                rememberFocus(GetFocus());
            }
            break;
        case WM_SIZE:
            onSize(wParam);
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            onScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            onMouseWheel(message == WM_MOUSEHWHEEL ? SB_HORZ : SB_VERT,
                         GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_NOTIFY:
            return onNotify(*reinterpret_cast<NMHDR*>(lParam));
        case WM_DROPFILES:
            onDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_GETMINMAXINFO:
            onGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(LOWORD(wParam), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SETTINGCHANGE:
            onSettingChange(wParam, lParam);
            break;
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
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
    setFonts();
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

LRESULT MainWindow::onControlColour(HDC context, HWND) {
    // The window's background is the menu colour, and every caption on it is written in the
    // menu's text colour: the pair a high-contrast scheme keeps readable.
    SetTextColor(context, GetSysColor(COLOR_MENUTEXT));
    SetBkColor(context, GetSysColor(COLOR_MENU));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_MENU));
}

// A plain window does not keep its focus over deactivation the way a dialog does.
void MainWindow::onActivate(bool active) {
    if (!active) {
        rememberFocus(GetFocus());
        return;
    }
    restoreFocus();
}

void MainWindow::onSize(WPARAM kind) {
    if (kind == SIZE_MINIMIZED) {
        return;
    }
    fitToClientArea();
    // Restored without being activated again (it stayed the active window): the focus comes
    // back all the same.
    if (GetActiveWindow() == window_) {
        HWND focus = GetFocus();
        if (focus == nullptr || focus == window_) {
            restoreFocus();
        }
    }
}

void MainWindow::onScroll(int bar, int request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    const LayoutScale scale = fonts_->scale();
    const int line = toPixels(scrollLineTwips, bar == SB_HORZ ? scale.x : scale.y);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (request) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
    }
    POINT wanted = scroll_;
    (bar == SB_HORZ ? wanted.x : wanted.y) = position;
    scrollTo(wanted);
}

void MainWindow::onMouseWheel(int bar, int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const LayoutScale scale = fonts_->scale();
    RECT client{};
    GetClientRect(window_, &client);
    const int line = toPixels(scrollLineTwips, bar == SB_HORZ ? scale.x : scale.y);
    const int page = bar == SB_HORZ ? client.right : client.bottom;
    const int step = lines == WHEEL_PAGESCROLL ? page : static_cast<int>(lines) * line;
    POINT wanted = scroll_;
    // A wheel turned away from the user scrolls up; a tilt to the right scrolls right.
    if (bar == SB_HORZ) {
        wanted.x += MulDiv(delta, step, WHEEL_DELTA);
    } else {
        wanted.y -= MulDiv(delta, step, WHEEL_DELTA);
    }
    scrollTo(wanted);
}

void MainWindow::onDpiChanged(int dpiX, int dpiY, const RECT& suggested) {
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    // The controls take the new fonts before the old ones go.
    const std::unique_ptr<WindowFonts> old =
        std::exchange(fonts_, std::make_unique<WindowFonts>(dpiX, dpiY));
    setFonts();
    // Where Windows suggests, but no larger than the work area there: the rest scrolls.
    const RECT work = workAreaOf(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST));
    SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                 std::min(suggested.right - suggested.left, work.right - work.left),
                 std::min(suggested.bottom - suggested.top, work.bottom - work.top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    fitToClientArea();
}

// A new message font or text size: the window is laid out in it anew, as at its start.
void MainWindow::onSettingChange(WPARAM setting, LPARAM section) {
    const auto* area = reinterpret_cast<const wchar_t*>(section);
    const bool metrics = setting == SPI_SETNONCLIENTMETRICS ||
                         (setting == 0 && area != nullptr && wcscmp(area, L"WindowMetrics") == 0);
    if (!metrics) {
        return;
    }
    const std::unique_ptr<WindowFonts> old =
        std::exchange(fonts_, std::make_unique<WindowFonts>(dpiX_, dpiY_));
    setFonts();
    resizeToLayout();
}

// Smaller than the layout, down to the size that still shows its widest control (a path field)
// and its tallest (the stamp frame) whole beside both scroll bars; the rest scrolls.
void MainWindow::onGetMinMaxInfo(MINMAXINFO& limits) const {
    SIZE largest{};
    for (const Control& control : controls()) {
        const PixelRect place = pixelsOf(control, fonts_->scale());
        largest = {std::max<LONG>(largest.cx, place.width),
                   std::max<LONG>(largest.cy, place.height)};
    }
    const SIZE bars = scrollBarSizes();
    const SIZE outer = frameSizeFor({largest.cx + bars.cx, largest.cy + bars.cy});
    limits.ptMinTrackSize.x = std::max(limits.ptMinTrackSize.x, outer.cx);
    limits.ptMinTrackSize.y = std::max(limits.ptMinTrackSize.y, outer.cy);
}

LRESULT MainWindow::onNotify(NMHDR& notification) {
    // The tooltip asks for a field's text each time it shows: the whole path, as it is now.
    if (notification.code == TTN_GETDISPINFOW && notification.hwndFrom == tooltip_) {
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(notification);
        tipText_ = windowText(reinterpret_cast<HWND>(notification.idFrom));
        info.lpszText = tipText_.data();
        info.hinst = nullptr;
    }
    return 0;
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

void MainWindow::setFonts() {
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const HFONT font = hasTitleFont(layoutOf(index)) ? fonts_->title() : fonts_->gui();
        SendMessageW(controls_[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void MainWindow::placeControls() {
    const LayoutScale scale = fonts_->scale();
    const bool sameWidths =
        placed_ && placed_->scale.x == scale.x && placed_->extraWidth == extraWidth_;
    if (sameWidths && placed_->scale.y == scale.y && placed_->scroll.x == scroll_.x &&
        placed_->scroll.y == scroll_.y) {
        return;
    }
    const bool moving = placed_.has_value();
    HDWP batch = BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (std::size_t index = 0; index < controls_.size() && batch != nullptr; ++index) {
        const PixelRect place = stretchedClientPixelsOf(layoutOf(index), scale, extraWidth_);
        batch = DeferWindowPos(batch, controls_[index], nullptr, place.left - scroll_.x,
                               place.top - scroll_.y, place.width, place.height,
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (batch != nullptr) {
        EndDeferWindowPos(batch);
    }
    placed_ = Placement{scale, extraWidth_, scroll_};
    if (moving) {
        // Wine leaves moved controls and the background they uncovered half drawn.
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (!sameWidths) {
        for (std::size_t index = 0; index < controls_.size(); ++index) {
            if (layoutOf(index).kind == ControlKind::TextBox) {
                showPathEnd(controls_[index]);
            }
        }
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
    // An access key pressed a button: it shows before the operation's first box.
    scrollIntoView(GetFocus());
}

void MainWindow::relayToTooltip(MSG& message) {
    if (!isMouseMessage(message.message)) {
        return;
    }
    const Control* control = controlOf(message.hwnd);
    if (control == nullptr || control->kind != ControlKind::TextBox) {
        return;
    }
    if (tooltip_ == nullptr) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
        InitCommonControlsEx(&classes);
        tooltip_ =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
        // A path wraps only at its blanks; the work area's width holds a long one.
        const RECT work = workAreaOf(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, work.right - work.left);
        for (std::size_t index = 0; index < controls_.size(); ++index) {
            if (layoutOf(index).kind != ControlKind::TextBox) {
                continue;
            }
            // Relayed from here rather than TTF_SUBCLASS, which is SetWindowSubclass.
            TTTOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = window_;
            tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
            tool.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

// ---- Focus ------------------------------------------------------------------------------------

void MainWindow::rememberFocus(HWND focus) {
    if (focus != nullptr && IsChild(window_, focus)) {
        savedFocus_ = focus;
    }
}

void MainWindow::restoreFocus() {
    // A minimized window's controls take no focus; the restore brings it back.
    if (IsIconic(window_)) {
        return;
    }
    HWND target = savedFocus_;
    if (target == nullptr || !IsWindowEnabled(target) || !IsWindowVisible(target)) {
        target = firstField();
    }
    SetFocus(target);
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

// ---- Size and scrolling -----------------------------------------------------------------------

SIZE MainWindow::layoutSize() const {
    return {clientWidthPixels(fonts_->scale()), clientHeightPixels(fonts_->scale())};
}

// Centred on the work area of its monitor, and no larger than it: a layout too large for it
// scrolls.
void MainWindow::placeOnWorkArea() {
    const RECT work = workAreaOf(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY));
    const SIZE layout = layoutSize();
    const SIZE fits = frameSizeFor(layout);
    // The scroll bar along one axis is room taken from the other, where the work area has it.
    const SIZE bars = scrollBarSizes();
    const SIZE frame = frameSizeFor({layout.cx + (fits.cy > work.bottom - work.top ? bars.cx : 0),
                                     layout.cy + (fits.cx > work.right - work.left ? bars.cy : 0)});
    const PixelRect place =
        centredOnWorkArea({work.left, work.top, work.right - work.left, work.bottom - work.top},
                          std::min<int>(frame.cx, work.right - work.left),
                          std::min<int>(frame.cy, work.bottom - work.top));
    SetWindowPos(window_, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The size of the layout in a new font, with the width the user added, within the work area.
void MainWindow::resizeToLayout() {
    if (IsIconic(window_) || IsZoomed(window_)) {
        fitToClientArea();
        return;
    }
    const RECT work = workAreaOf(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
    const SIZE layout = layoutSize();
    const SIZE frame = frameSizeFor({layout.cx + extraWidth_, layout.cy});
    const int width = std::min<int>(frame.cx, work.right - work.left);
    const int height = std::min<int>(frame.cy, work.bottom - work.top);
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, std::clamp<int>(outer.left, work.left, work.right - width),
                 std::clamp<int>(outer.top, work.top, work.bottom - height), width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    fitToClientArea();
}

// The scroll bars the client area needs for the layout, and the controls placed in it: wider
// than the layout, the path fields take the extra width; taller, the layout stays as it is.
void MainWindow::fitToClientArea() {
    if (fitting_ || controls_.empty() || IsIconic(window_)) {
        return;
    }
    // Showing a scroll bar resizes the client area again: this pass decides for both.
    fitting_ = true;
    const SIZE layout = layoutSize();
    const SIZE bars = scrollBarSizes();
    RECT client{};
    GetClientRect(window_, &client);
    const SIZE area{client.right + (hasScrollBar(window_, SB_VERT) ? bars.cx : 0),
                    client.bottom + (hasScrollBar(window_, SB_HORZ) ? bars.cy : 0)};
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = layout.cx > area.cx - (down ? bars.cx : 0);
        down = layout.cy > area.cy - (across ? bars.cy : 0);
    }
    if (across != hasScrollBar(window_, SB_HORZ)) {
        ShowScrollBar(window_, SB_HORZ, across);
    }
    if (down != hasScrollBar(window_, SB_VERT)) {
        ShowScrollBar(window_, SB_VERT, down);
    }
    GetClientRect(window_, &client);
    scroll_.x = std::clamp<LONG>(scroll_.x, 0, std::max<LONG>(0, layout.cx - client.right));
    scroll_.y = std::clamp<LONG>(scroll_.y, 0, std::max<LONG>(0, layout.cy - client.bottom));
    if (across) {
        setScrollBar(window_, SB_HORZ, layout.cx, client.right, scroll_.x);
    }
    if (down) {
        setScrollBar(window_, SB_VERT, layout.cy, client.bottom, scroll_.y);
    }
    fitting_ = false;
    extraWidth_ = std::max<int>(0, client.right - layout.cx);
    placeControls();
}

void MainWindow::scrollTo(POINT wanted) {
    const SIZE layout = layoutSize();
    RECT client{};
    GetClientRect(window_, &client);
    wanted.x = std::clamp<LONG>(wanted.x, 0, std::max<LONG>(0, layout.cx - client.right));
    wanted.y = std::clamp<LONG>(wanted.y, 0, std::max<LONG>(0, layout.cy - client.bottom));
    if (wanted.x == scroll_.x && wanted.y == scroll_.y) {
        return;
    }
    if (wanted.x != scroll_.x) {
        SetScrollPos(window_, SB_HORZ, wanted.x, TRUE);
    }
    if (wanted.y != scroll_.y) {
        SetScrollPos(window_, SB_VERT, wanted.y, TRUE);
    }
    scroll_ = wanted;
    placeControls();
}

void MainWindow::scrollIntoView(HWND focus) {
    const Control* control = controlOf(focus);
    if (control == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(window_, &client);
    RECT shown{};
    GetWindowRect(focus, &shown);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&shown), 2);
    if (const Control* companion = companionOf(*control)) {
        RECT beside{};
        GetWindowRect(this->control(companion->name), &beside);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&beside), 2);
        RECT both{};
        UnionRect(&both, &shown, &beside);
        if (both.right - both.left <= client.right && both.bottom - both.top <= client.bottom) {
            shown = both;
        }
    }
    scrollTo({scroll_.x + scrollNeeded(shown.left, shown.right, client.right),
              scroll_.y + scrollNeeded(shown.top, shown.bottom, client.bottom)});
}

}  // namespace pellomar
