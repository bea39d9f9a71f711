/*
 * Answers modal boxes from a 1 ms timer that rearms while answers are queued. Each answer keeps
 * the depth at which it was queued, so one added while another runs is meant for a box nested
 * inside that run.
 */
#include "tests/host/qt/box_answerer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>

#include "tests/host/qt/modal_deadline.h"

namespace pellomar::testing {

BoxAnswerer::~BoxAnswerer() {
    EXPECT_TRUE(waiting_.empty()) << waiting_.size() << " answer(s) left: a box that was expected "
                                  << "did not open";
}

BoxAnswerer& BoxAnswerer::then(Answer answer) {
    waiting_.push_back({std::move(answer), depth_});
    lookSoon();
    return *this;
}

void BoxAnswerer::lookSoon() {
    if (lookPending_ || waiting_.empty()) {
        return;
    }
    lookPending_ = true;
    QTimer::singleShot(1, &context_, [this] {
        // Cleared before look(), so that then(), called from a running answer, can arm a fresh
        // timer for a nested box.
        lookPending_ = false;
        look();
        lookSoon();
    });
}

void BoxAnswerer::look() {
    QWidget* box = QApplication::activeModalWidget();
    // A box is marked once answered: the next one may well be built at the same address.
    if (box == nullptr || isAnswered(box)) {
        return;
    }
    // Oldest answer of the current depth: at depth 1, those queued at depth 0 stay for later
    // boxes.
    const auto next =
        std::find_if(waiting_.begin(), waiting_.end(),
                     [this](const Waiting& waiting) { return waiting.depth == depth_; });
    if (next == waiting_.end()) {
        return;
    }
    // Moved out and erased first, as the answer may call then() and invalidate the iterator.
    const Answer answer = std::move(next->answer);
    waiting_.erase(next);
    ++depth_;
    answerBox(box, [&] { answer(box); });
    --depth_;
}

}  // namespace pellomar::testing
