#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/host_services.h"
#include "host/qt/qt_host.h"

class QWidget;

namespace pellomar::testing {

// Answers the real boxes of a QtHost as they open: armed just before each box, a zero timer
// finds the box once its own event loop runs and answers it at once. Records every box as it
// showed. A box that does not open, or is not closed by its answer, fails the test within the
// box deadline.
class BoxAnswerer {
  public:
    struct Seen {
        std::string caption;
        std::string text;  // a prompt's label; a message's text, lines split by LF as shown
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& box, std::ostream* out) {
            *out << box.caption << ": " << box.text;
        }
    };

    // How each kind of box is answered.
    std::optional<std::string> logAnswer;  // the prompt's text, confirmed; nothing: cancelled
    MessageAnswer noticeAnswer = MessageAnswer::Ignore;
    std::function<void()> atCommandLine;  // runs while the command line box is open

    const std::vector<Seen>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

    // Called as a box is about to open.
    void answerWhenOpen();

  private:
    void answerWhenOpen(std::chrono::steady_clock::time_point deadline);
    void answer(QWidget* modal);

    QObject context_;
    std::vector<Seen> seen_;
};

// The real Linux host, its real boxes and prompt answered by the answerer, armed as each opens.
class AnsweredHost final : public QtHost {
  public:
    MessageAnswer showMessage(const std::string& text, MessageButtons buttons,
                              const std::optional<std::string>& caption) override {
        answerer.answerWhenOpen();
        return QtHost::showMessage(text, buttons, caption);
    }
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override {
        answerer.answerWhenOpen();
        return QtHost::askText(prompt, caption, defaultText);
    }

    BoxAnswerer answerer;
};

}  // namespace pellomar::testing
