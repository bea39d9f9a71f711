#include "tests/host/win32/modal_answerer.h"

namespace pellomar::testing {

namespace {

constexpr UINT_PTR answerTimer = 1;
constexpr const wchar_t* answererClass = L"PellomarModalAnswerer";

HWND openDialogOfThisThread() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

ModalAnswerer::ModalAnswerer(std::function<void(HWND)> answer) : answer_(std::move(answer)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = answererClass;
    RegisterClassW(&windowClass);
    window_ = CreateWindowW(answererClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, answerTimer, 50, nullptr);
}

ModalAnswerer::~ModalAnswerer() {
    KillTimer(window_, answerTimer);
    DestroyWindow(window_);
}

LRESULT CALLBACK ModalAnswerer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ModalAnswerer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && self != nullptr) {
        self->onTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ModalAnswerer::onTimer() {
    HWND dialog = openDialogOfThisThread();
    if (dialog == nullptr || answered_) {
        return;
    }
    answered_ = true;
    KillTimer(window_, answerTimer);
    answer_(dialog);
}

std::wstring dialogItemText(HWND dialog, int id) {
    wchar_t text[2048] = {};
    GetDlgItemTextW(dialog, id, text, 2048);
    return text;
}

std::wstring windowTitle(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

}  // namespace pellomar::testing
