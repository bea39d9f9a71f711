/*
 * Answers modal dialogs from timers that the dialog's own message loop dispatches, so everything
 * here must be set up on the thread that opens the dialog, before it opens. A ModalAnswerer gives
 * its answer to one dialog; the check started by watchModalDialogs ends a dialog left open past
 * boxDeadline and fails the test. The two share their state only through properties set on the
 * dialog's window.
 */
#include "tests/host/win32/modal_answerer.h"

#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"

namespace pellomar::testing {

namespace {

constexpr UINT_PTR answerTimer = 1;
constexpr const wchar_t* answererClass = L"PellomarModalAnswerer";
constexpr const wchar_t* answeringMark = L"PellomarAnswering";
constexpr const wchar_t* answeredAtMark = L"PellomarAnsweredAt";
constexpr const wchar_t* seenAtMark = L"PellomarSeenAt";
// The text of a message box's message.
constexpr int messageTextId = 0xFFFF;

HWND openDialogOfThisThread() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            // "#32770" is the window class of system dialogs, message boxes included. A longer
            // class name is cut to 15 characters and still cannot match.
            if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Times kept as window properties, so they live and go with the dialog they belong to. Never
// zero: a property that holds zero reads as absent.
void mark(HWND dialog, const wchar_t* name) {
    // Setting the lowest bit keeps the value from being zero and moves it by at most 1 ms: 5000 is
    // kept as 5001, and 5001 stays.
    SetPropW(dialog, name, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetTickCount64() | 1)));
}

ULONGLONG markedTime(HWND dialog, const wchar_t* name) {
    return static_cast<ULONGLONG>(reinterpret_cast<ULONG_PTR>(GetPropW(dialog, name)));
}

void forgetMarks(HWND dialog) {
    for (const wchar_t* name : {answeringMark, answeredAtMark, seenAtMark}) {
        RemovePropW(dialog, name);
    }
}

std::string describeDialog(HWND dialog) {
    return toUtf8(windowTitle(dialog) + L": " + dialogItemText(dialog, messageTextId));
}

void CALLBACK checkOpenDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = openDialogOfThisThread();
    // An answer that pumps messages lets this timer fire while it is still running; the mark keeps
    // a slow answer from being taken for a stuck dialog.
    if (dialog == nullptr || GetPropW(dialog, answeringMark) != nullptr) {
        return;
    }
    // The first tick that finds the dialog starts its time, and later ticks leave it as it is.
    if (GetPropW(dialog, seenAtMark) == nullptr) {
        mark(dialog, seenAtMark);
    }
    const bool answered = GetPropW(dialog, answeredAtMark) != nullptr;
    // An answered dialog is timed from its answer, any other from when it was first seen. With a
    // deadline of 10 s, one seen at 1 s and answered at 8 s has until 18 s to close.
    const ULONGLONG since = markedTime(dialog, answered ? answeredAtMark : seenAtMark);
    const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(boxDeadline);
    if (GetTickCount64() < since + static_cast<ULONGLONG>(deadline.count())) {
        return;
    }
    ADD_FAILURE() << (answered ? "the answer did not close the dialog \""
                               : "no answer came for the dialog \"")
                  << describeDialog(dialog) << "\" within " << boxDeadline.count()
                  << " s; closed it";
    forgetMarks(dialog);
    // A message box of Abort, Retry and Ignore has no Cancel to press; ending it works for all.
    EndDialog(dialog, IDCANCEL);
}

}  // namespace

ModalAnswerer::ModalAnswerer(std::function<void(HWND)> answer) : answer_(std::move(answer)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = answererClass;
    // For a second answerer this fails because the class is already registered, and the window is
    // then made from the existing class.
    RegisterClassW(&windowClass);
    // A message-only window is never shown or enumerated, so it cannot take the focus from the
    // dialog, yet it still gets timer messages.
    window_ = CreateWindowW(answererClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, answerTimer, 50, nullptr);
}

ModalAnswerer::~ModalAnswerer() {
    KillTimer(window_, answerTimer);
    DestroyWindow(window_);
    // Fails the test when no dialog came up during the answerer's life.
    EXPECT_TRUE(answered_) << "the answer was never used: the dialog expected did not open";
}

LRESULT CALLBACK ModalAnswerer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages sent while the window is being created, before the constructor stores the
    // pointer.
    auto* self = reinterpret_cast<ModalAnswerer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && self != nullptr) {
        self->onTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ModalAnswerer::onTimer() {
    HWND dialog = openDialogOfThisThread();
    // A dialog answered before may still be closing; the next one may reuse its handle, but
    // not its properties.
    if (dialog == nullptr || answered_ || GetPropW(dialog, answeredAtMark) != nullptr) {
        return;
    }
    // Set before the answer runs, since an answer that pumps messages could otherwise be entered
    // again by the next tick.
    answered_ = true;
    KillTimer(window_, answerTimer);
    SetPropW(dialog, answeringMark, reinterpret_cast<HANDLE>(1));
    mark(dialog, answeredAtMark);
    answer_(dialog);
    // The answer may have closed the dialog already. If not, for instance after a posted button
    // press, its time to close starts anew here, so the time the answer took does not count.
    if (IsWindow(dialog)) {
        RemovePropW(dialog, answeringMark);
        mark(dialog, answeredAtMark);
    }
}

void watchModalDialogs() {
    // Without a window the timer belongs to the calling thread, and its callback runs when that
    // thread dispatches messages.
    SetTimer(nullptr, 0, 50, checkOpenDialog);
}

std::wstring dialogItemText(HWND dialog, int id) {
    // Stays empty when the dialog has no such item; text beyond 2047 characters is cut.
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
