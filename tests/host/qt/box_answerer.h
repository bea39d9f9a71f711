#pragma once

#include <QObject>
#include <QWidget>

#include <deque>
#include <functional>

namespace pellomar::testing {

// Answers modal boxes as they open, one answer each, in the order given: while answers wait, a
// short timer looks for the active modal box not yet answered and hands it the next one. A box
// that opens while an answer runs (a warning the answer caused) takes only an answer given during
// that answer, never one given before it. Answers never used fail the test: a box that was
// expected did not open.
class BoxAnswerer {
  public:
    using Answer = std::function<void(QWidget* box)>;

    BoxAnswerer() = default;
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    BoxAnswerer& then(Answer answer);

  private:
    struct Waiting {
        Answer answer;
        int depth;  // how many answers were running when it was given
    };

    void lookSoon();
    void look();

    // A timer of its own each time: Qt never fires a timer again inside its own slot, and a
    // box that an answer opens is found from within that answer.
    QObject context_;
    std::deque<Waiting> waiting_;
    bool lookPending_ = false;
    int depth_ = 0;
};

}  // namespace pellomar::testing
