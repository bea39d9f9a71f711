#pragma once

#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace pellomar::testing {

// Answers modal boxes as they open, one answer each, in order: a timer looks for the active
// modal widget that has not been answered yet and hands it to the next answer. A box that opens
// while an answer still runs (a warning the answer caused) is left to the deadline, never given
// the next answer. Answers never used fail the test: a box that was expected did not open.
class ModalAnswerer {
  public:
    using Answer = std::function<void(QWidget* modal)>;

    ModalAnswerer();
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    ModalAnswerer& then(Answer answer);
    int answered() const { return answered_; }

  private:
    void poll();

    QTimer timer_;
    std::deque<Answer> answers_;
    int answered_ = 0;
    bool answering_ = false;
};

}  // namespace pellomar::testing
