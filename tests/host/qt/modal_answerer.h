#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace pellomar::testing {

// Answers modal boxes as they open, one answer each, in order: a timer looks for the active
// modal widget that has not been answered yet and hands it to the next answer.
class ModalAnswerer {
  public:
    using Answer = std::function<void(QWidget* modal)>;

    ModalAnswerer();
    ModalAnswerer& then(Answer answer);
    int answered() const { return answered_; }

  private:
    void poll();

    QTimer timer_;
    std::deque<Answer> answers_;
    int answered_ = 0;
};

}  // namespace pellomar::testing
