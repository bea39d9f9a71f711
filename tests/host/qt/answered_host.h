#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/host_services.h"
#include "host/qt/qt_host.h"
#include "tests/host/qt/box_answerer.h"

class QWidget;

namespace pellomar::testing {

// How each kind of box of a run is answered, and every box as it showed.
class BoxScript {
  public:
    struct Seen {
        std::string caption;
        std::string text;  // a prompt's label; a message's text, lines split by LF as shown
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& box, std::ostream* out) {
            *out << box.caption << ": " << box.text;
        }
    };

    std::optional<std::string> logAnswer;  // the prompt's text, confirmed; nothing: cancelled
    MessageAnswer noticeAnswer = MessageAnswer::Ignore;
    std::function<void()> atCommandLine;  // runs while the command line box is open

    const std::vector<Seen>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

    void answer(QWidget* box);

  private:
    std::vector<Seen> seen_;
};

// The real Linux host, its real boxes and prompt answered by the script, an answer given as each
// is about to open.
class AnsweredHost final : public QtHost {
  public:
    void showCommandBox(const std::string& commandLine) override {
        answerNextBox();
        QtHost::showCommandBox(commandLine);
    }
    MessageAnswer showBox(const std::string& text, MessageButtons buttons,
                          const std::string& caption) override {
        answerNextBox();
        return QtHost::showBox(text, buttons, caption);
    }
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override {
        answerNextBox();
        return QtHost::askText(prompt, caption, defaultText);
    }

    BoxScript boxes;

  private:
    void answerNextBox() {
        answerer_.then([this](QWidget* box) { boxes.answer(box); });
    }

    BoxAnswerer answerer_;
};

}  // namespace pellomar::testing
