/*
 * Runs the box hooks ahead of the fake host: each call that opens a box goes through them first,
 * so they see the fake before it has recorded or answered that box.
 */
#include "tests/window/qt/window_test_host.h"

namespace pellomar::testing {

// The refresh comes first, so the test's callback looks at a window that already shows the current
// state. Either function may be unset, and calling an empty std::function would throw.
void WindowTestHost::openBox() {
    if (beforeModal_) {
        beforeModal_();
    }
    if (whileBoxIsOpen) {
        whileBoxIsOpen();
    }
}

MessageAnswer WindowTestHost::showMessage(const std::string& text, MessageButtons buttons,
                                          const std::optional<std::string>& caption) {
    openBox();
    return fake.showMessage(text, buttons, caption);
}

std::string WindowTestHost::askText(const std::string& prompt, const std::string& caption,
                                    const std::string& defaultText) {
    openBox();
    return fake.askText(prompt, caption, defaultText);
}

std::optional<std::string> WindowTestHost::chooseFileToOpen(const std::string& initialName,
                                                            const std::string& filterList,
                                                            int filterIndex) {
    openBox();
    return fake.chooseFileToOpen(initialName, filterList, filterIndex);
}

}  // namespace pellomar::testing
