#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace pellomar::testing {

// Answers the next modal dialog this thread opens (a message box, the prompt, the Open dialog):
// a timer of a message-only window fires inside the dialog's own modal loop, finds the dialog
// and hands it to the answer once. Closes any dialog still open when it goes.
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

// The dialog's text of the control with that id.
std::wstring dialogItemText(HWND dialog, int id);
std::wstring windowTitle(HWND window);

}  // namespace pellomar::testing
