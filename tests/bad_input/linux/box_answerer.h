#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host_services.h"
#include "host/qt/qt_host.h"

class QWidget;

namespace pellomar::testing {

// Answers the real boxes of a QtHost through its seam: every box first calls the window's hook,
// which here arms a zero timer that finds the box once its own event loop runs and answers it
// at once. Records every box as it showed.
class BoxAnswerer {
  public:
    struct Seen {
        std::string caption;
        std::string text;  // a prompt's label; a message's text, lines split by LF as shown
        bool operator==(const Seen&) const = default;
    };

    // How each kind of box is answered.
    std::optional<std::string> logAnswer;  // the prompt's text, confirmed; nothing: cancelled
    MessageAnswer noticeAnswer = MessageAnswer::Ignore;
    std::function<void()> atCommandLine;  // runs while the command line box is open

    explicit BoxAnswerer(QtHost& host);

    const std::vector<Seen>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

  private:
    void answerWhenOpen();
    void answer(QWidget* modal);

    QObject context_;
    std::vector<Seen> seen_;
};

}  // namespace pellomar::testing
