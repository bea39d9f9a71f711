/*
 * Every 10 ms a timer looks at the active modal box and, unless an answer is running or the box is
 * already marked, hands it the front answer through answerBox, which sets that mark.
 */
#include "tests/host/qt/modal_answerer.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/host/qt/modal_deadline.h"

namespace pellomar::testing {

ModalAnswerer::ModalAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalAnswerer::~ModalAnswerer() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answer(s) left: a box that was expected "
                                  << "did not open";
}

ModalAnswerer& ModalAnswerer::then(Answer answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A box is marked once answered: the next one may well be built at the same address.
    if (modal == nullptr || answers_.empty() || answering_ || isAnswered(modal)) {
        return;
    }
    // The answer leaves the queue before it runs, so it can call then() meanwhile without
    // disturbing its own entry.
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    ++answered_;
    answering_ = true;
    answerBox(modal, [&] { answer(modal); });
    answering_ = false;
}

}  // namespace pellomar::testing
