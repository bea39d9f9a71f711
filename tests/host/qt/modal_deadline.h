#pragma once

#include <chrono>
#include <functional>
#include <string>

class QWidget;

namespace pellomar::testing {

// How long a box may stay open with no answer, or once its answer has run, before the test
// fails: a box left open would otherwise block its test, and the run, for good.
inline constexpr std::chrono::seconds boxDeadline{5};

// Runs the answer on a box and marks it answered, so that the box is timed from the answer's
// end: an answer that did not close its box fails the test then.
void answerBox(QWidget* box, const std::function<void()>& answer);
bool isAnswered(const QWidget* box);

// The box's title and text, to say in a failure which box it was.
std::string describeBox(const QWidget* box);

// Watches the program's modal boxes: one that nobody answers, or that stays open after its
// answer, for longer than the deadline fails the running test, naming the box, and is closed.
// The test main starts one for the whole program.
void watchModalBoxes();

}  // namespace pellomar::testing
