#include "window/win32/main_window.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "core/start_up.h"
#include "host/win32/wide_text.h"
#include "window/control_binding.h"
#include "window/layout.h"
#include "window/layout_scale.h"
#include "window/win32/accessible_button.h"

namespace pellomar {

namespace {

constexpr const wchar_t* windowClassName = L"frmPellomarTester";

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

// The window class and the style of each kind of control.
struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

ControlClass classFor(const Control& control) {
    switch (control.kind) {
        case ControlKind::Label:
            return {L"STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP, 0};
        case ControlKind::TextBox:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0};
        case ControlKind::Frame:
            return {L"BUTTON", BS_GROUPBOX | WS_GROUP, 0};
        case ControlKind::OptionButton:
            // One group: WS_GROUP on the first only. The tab stop follows the checked one.
            return {L"BUTTON",
                    BS_AUTORADIOBUTTON | BS_MULTILINE |
                        (control.stampMode == StampMode::Page1 ? DWORD{WS_GROUP} : DWORD{0}),
                    0};
        case ControlKind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP | WS_GROUP, 0};
    }
    return {L"STATIC", 0, 0};
}

// The controls in tab order, which is also the order the dialog manager walks them in. A
// field's label comes right before its field: a screen reader names an edit by the static text
// that precedes it, and tab order alone would put "Output PDF:" before Input PDF.
std::vector<std::size_t> creationOrder() {
    const auto place = [](std::size_t index) {
        const Control& control = layoutOf(index);
        for (const Control& field : controls()) {
            if (labelOf(field) == &control) {
                return 2 * field.tabIndex - 1;
            }
        }
        return 2 * control.tabIndex;
    };
    std::vector<std::size_t> order(controls().size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    return order;
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

// Writes only a text that differs, so the caret stays where the user left it.
void setTextIfDifferent(HWND window, const std::string& text) {
    const std::wstring wide = toWide(text);
    if (windowText(window) != wide) {
        SetWindowTextW(window, wide.c_str());
    }
}

// A check box's state and a CheckState share their numbers.
static_assert(static_cast<int>(CheckState::Unchecked) == BST_UNCHECKED &&
              static_cast<int>(CheckState::Checked) == BST_CHECKED &&
              static_cast<int>(CheckState::Grayed) == BST_INDETERMINATE);

// What the user did, read off the control that notified it. Only these two notifications: others
// (EN_UPDATE comes before EN_CHANGE, with the new text already in the edit) must not refresh the
// control from a state not yet written.
std::optional<ControlInput> inputOf(const Control& control, HWND window, int code) {
    if (code == EN_CHANGE && control.kind == ControlKind::TextBox) {
        return toUtf8(windowText(window));
    }
    if (code != BN_CLICKED || control.kind == ControlKind::TextBox) {
        return std::nullopt;
    }
    if (control.kind == ControlKind::CheckBox) {
        return static_cast<CheckState>(SendMessageW(window, BM_GETCHECK, 0, 0));
    }
    return Click{};
}

void showView(HWND window, const Control& control, const ControlView& view) {
    if (view.text) {
        setTextIfDifferent(window, *view.text);
    }
    if (view.check) {
        SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(*view.check), 0);
    }
    if ((IsWindowEnabled(window) != FALSE) != view.enabled) {
        EnableWindow(window, view.enabled);
    }
    if (control.kind == ControlKind::OptionButton) {
        // Tab enters the group at the chosen option; the arrows move within it.
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR wanted = view.check == CheckState::Checked ? (style | WS_TABSTOP)
                                                                  : (style & ~LONG_PTR{WS_TABSTOP});
        if (wanted != style) {
            SetWindowLongPtrW(window, GWL_STYLE, wanted);
        }
    }
}

int screenDpi(int index) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// A font selected into the screen's context for as long as it is measured.
class MeasuringContext {
  public:
    explicit MeasuringContext(HFONT font)
        : context_(GetDC(nullptr)), previous_(SelectObject(context_, font)) {}
    ~MeasuringContext() {
        SelectObject(context_, previous_);
        ReleaseDC(nullptr, context_);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    FontMeasure measure() const {
        const std::wstring letters = toWide(measuredLetters);
        SIZE size{};
        GetTextExtentPoint32W(context_, letters.c_str(), static_cast<int>(letters.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(context_, &metrics);
        return {static_cast<double>(size.cx), static_cast<double>(metrics.tmHeight)};
    }

    // One line, with "&" as the access key's mark where the control reads it so.
    int textWidth(std::string_view caption, bool prefix) const {
        const std::wstring text = toWide(caption);
        RECT needed{};
        DrawTextW(context_, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_SINGLELINE | (prefix ? 0u : UINT{DT_NOPREFIX}));
        return needed.right - needed.left;
    }

  private:
    HDC context_;
    HGDIOBJ previous_;
};

// The font the user chose for messages and dialogs, at the system's DPI.
LOGFONTW messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof metrics.lfMessageFont,
                   &metrics.lfMessageFont);
    }
    return metrics.lfMessageFont;
}

HFONT titleFontOf(int pixelHeight) {
    LOGFONTW title{};
    title.lfHeight = -pixelHeight;
    title.lfWeight = FW_NORMAL;
    title.lfCharSet = DEFAULT_CHARSET;
    const std::wstring family = toWide(titleFontFamily);
    family.copy(title.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&title);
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
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass);  // fails harmlessly when a second window registers again

    dpiX_ = screenDpi(LOGPIXELSX);
    dpiY_ = screenDpi(LOGPIXELSY);
    scaleToFont();
    const SIZE frame = frameSizeFor(scale_);
    const std::wstring caption = toWide(windowCaption);
    // A file dropped on a child without WS_EX_ACCEPTFILES comes to the window. The style itself,
    // not DragAcceptFiles, so the shell's library loads at the first drop, not at start.
    CreateWindowExW(WS_EX_ACCEPTFILES, windowClassName, caption.c_str(), windowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr, instance_, this);
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    DeleteObject(guiFont_);
    DeleteObject(titleFont_);
}

HWND MainWindow::control(std::string_view name) const {
    const Control* wanted = findControl(name);
    if (wanted == nullptr || controls_.empty()) {
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(wanted - controls().data())];
}

void MainWindow::load() {
    startUp(state_, host_);
    refreshControls();
}

void MainWindow::show(int showCommand) {
    // Centred on the work area of the monitor the window is on.
    RECT frame{};
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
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
    actOnControl(control, *input, state_, host_);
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
    scaleToFont();
    placeControls();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window shrinks no further than its layout, which would hide Execute and the options.
void MainWindow::onGetMinMaxInfo(MINMAXINFO& limits) const {
    const SIZE frame = frameSizeFor(scale_);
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
    actOnControl(*control, toUtf8(file), state_, host_);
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
        const Control& control = layoutOf(index);
        const ControlClass kind = classFor(control);
        const std::wstring caption = toWide(control.caption);
        controls_[index] = CreateWindowExW(
            kind.extendedStyle, kind.className, caption.c_str(), WS_CHILD | WS_VISIBLE | kind.style,
            0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(index))),
            instance_, nullptr);
        if (kind.className == std::wstring_view(L"BUTTON") && control.kind != ControlKind::Frame) {
            describeToAssistiveTechnology(controls_[index], control);
        }
    }
}

void MainWindow::placeControls() {
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const Control& control = layoutOf(index);
        const PixelRect place = clientPixelsOf(control, scale_);
        MoveWindow(controls_[index], place.left, place.top, place.width, place.height, TRUE);
        const HFONT font = hasTitleFont(control) ? titleFont_ : guiFont_;
        SendMessageW(controls_[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// The table's twips in pixels of the user's font at the window's DPI: nothing is shrunk, the
// window grows with the font instead.
void MainWindow::scaleToFont() {
    const int systemDpi = screenDpi(LOGPIXELSY);
    LOGFONTW chosen = messageFont();
    chosen.lfHeight = MulDiv(chosen.lfHeight, dpiY_, systemDpi);
    DeleteObject(guiFont_);
    guiFont_ = CreateFontIndirectW(&chosen);
    scale_ = fontScale(MeasuringContext(guiFont_).measure());

    DeleteObject(titleFont_);
    titleFont_ = titleFontOf(titlePixelHeight(scale_));
    const MeasuringContext gui(guiFont_);
    const MeasuringContext title(titleFont_);
    // The check mark's size is given at the system's DPI.
    const int checkMark = MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpiX_, systemDpi);
    scale_ = widenedForCaptions(scale_, [&](const Control& control) -> double {
        switch (control.kind) {
            case ControlKind::Button:
                return gui.textWidth(control.caption, true) + MulDiv(8, dpiX_, 96);
            case ControlKind::CheckBox:
                return gui.textWidth(control.caption, true) + checkMark + MulDiv(6, dpiX_, 96);
            case ControlKind::Frame:
                return gui.textWidth(control.caption, true) + MulDiv(18, dpiX_, 96);
            default:
                return (hasTitleFont(control) ? title : gui).textWidth(control.caption, false);
        }
    });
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

// Field 1: the first control in tab order that can take the focus.
HWND MainWindow::firstField() const {
    return control(tabOrder().front()->name);
}

}  // namespace pellomar
