/*
 * Polls for an open modal box with zero timers that re-arm themselves until Qt reports one not yet
 * answered. That box is marked, recorded in seen_ and then answered according to its kind. The
 * timers run in the context of context_, so none of them fires into an answerer that is already
 * gone.
 */
#include "tests/bad_input/linux/box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>

namespace pellomar::testing {

namespace {

constexpr const char* answeredMark = "pellomarAnswered";

QMessageBox::StandardButton buttonOf(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Abort:
            return QMessageBox::Abort;
        case MessageAnswer::Retry:
            return QMessageBox::Retry;
        case MessageAnswer::Ignore:
            return QMessageBox::Ignore;
        case MessageAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

void BoxAnswerer::answerWhenOpen() {
    QTimer::singleShot(0, &context_, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // A box is marked once answered: the next one may well be built at the same address.
        if (modal == nullptr || modal->property(answeredMark).toBool()) {
            // Another timer instead of a loop: the event loop has to go on running for a box to
            // open, or for an answered one to close.
            return answerWhenOpen();
        }
        modal->setProperty(answeredMark, true);
        answer(modal);
    });
}

void BoxAnswerer::answer(QWidget* modal) {
    if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
        seen_.push_back({prompt->windowTitle().toStdString(), prompt->labelText().toStdString()});
        if (!logAnswer) {
            return prompt->reject();
        }
        prompt->setTextValue(QString::fromStdString(*logAnswer));
        return prompt->accept();
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return;
    }
    const std::string caption = box->windowTitle().toStdString();
    seen_.push_back({caption, box->text().toStdString()});
    QMessageBox::StandardButton press = QMessageBox::Ok;
    // Offering Ignore is what tells a notice from the other message boxes, which are answered with
    // Ok.
    if (box->standardButtons() & QMessageBox::Ignore) {
        press = buttonOf(noticeAnswer);
    } else if (caption == programTitle && atCommandLine) {
        atCommandLine();
    }
    box->button(press)->click();
}

}  // namespace pellomar::testing
