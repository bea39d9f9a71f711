#include "tests/host/qt/modal_answerer.h"

#include <QApplication>
#include <QVariant>

namespace pellomar::testing {

namespace {
constexpr const char* answeredMark = "pellomarAnswered";
}

ModalAnswerer::ModalAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalAnswerer& ModalAnswerer::then(Answer answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A box is marked once answered: the next one may well be built at the same address.
    if (modal == nullptr || answers_.empty() || modal->property(answeredMark).toBool()) {
        return;
    }
    modal->setProperty(answeredMark, true);
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    ++answered_;
    answer(modal);
}

}  // namespace pellomar::testing
