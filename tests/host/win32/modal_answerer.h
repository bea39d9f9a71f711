#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace pellomar::testing {

// How long a dialog may stay open with no answer, or once its answer has run, before the test
// fails: a dialog left open would otherwise block its test, and the run, for good.
inline constexpr std::chrono::seconds boxDeadline{5};

// Answers the next modal dialog this thread opens (a message box, the prompt, the Open dialog):
// a timer of a message-only window fires inside the dialog's own modal loop, finds the dialog
// and hands it to the answer once. The dialog is then timed from the answer's end. An answer
// never used fails the test: the dialog that was expected did not open.
class ModalAnswerer {
  public:
    explicit ModalAnswerer(std::function<void(HWND dialog)> answer);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    bool answered() const { return answered_; }

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onTimer();

    std::function<void(HWND)> answer_;
    HWND window_ = nullptr;
    bool answered_ = false;
};

// Watches this thread's modal dialogs: one that nobody answers, or that stays open after its
// answer, for longer than the deadline fails the running test, naming the dialog, and is
// closed. The test main starts it once for the whole program.
void watchModalDialogs();

// The dialog's text of the control with that id.
std::wstring dialogItemText(HWND dialog, int id);
std::wstring windowTitle(HWND window);

}  // namespace pellomar::testing
