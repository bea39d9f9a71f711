/*
 * A 50 ms timer times the active modal box and, once the deadline has passed, fails the running
 * test and closes the box. The state is kept on the box itself as dynamic properties: answerBox
 * writes the answering and answered marks, and checkActiveBox writes the first-seen time and reads
 * all three. watchModalBoxes belongs after the application object is created, since the timer
 * becomes its child.
 */
#include "tests/host/qt/modal_deadline.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include "host/qt/command_box.h"

namespace pellomar::testing {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* answeringMark = "pellomarAnswering";
constexpr const char* answeredAtMark = "pellomarAnsweredAt";
constexpr const char* seenAtMark = "pellomarSeenAt";

qint64 now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

qint64 markedTime(const QWidget* box, const char* mark) {
    return box->property(mark).toLongLong();
}

void closeBox(QWidget* box) {
    // done() ends a dialog directly, whereas close() sends a close event, which a message box
    // without an escape button ignores.
    if (auto* dialog = qobject_cast<QDialog*>(box)) {
        dialog->done(QDialog::Rejected);
    } else {
        box->close();
    }
}

void checkActiveBox() {
    QWidget* box = QApplication::activeModalWidget();
    // A box is not timed while its answer runs, so a slow answer does not count as a box left
    // open.
    if (box == nullptr || box->property(answeringMark).toBool()) {
        return;
    }
    if (!box->property(seenAtMark).isValid()) {
        box->setProperty(seenAtMark, now());
    }
    const bool answered = isAnswered(box);
    // A box first seen at 1000 ms and not answered fails at the first check from 6000 ms on.
    const qint64 since = answered ? markedTime(box, answeredAtMark) : markedTime(box, seenAtMark);
    const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(boxDeadline);
    if (now() - since < deadline.count()) {
        return;
    }
    ADD_FAILURE() << (answered ? "the answer did not close the box \""
                               : "no answer came for the box \"")
                  << describeBox(box) << "\" within " << boxDeadline.count() << " s; closed it";
    closeBox(box);
}

}  // namespace

void answerBox(QWidget* box, const std::function<void()>& answer) {
    // The answer may destroy the box; the QPointer is then null and the closing marks are skipped.
    const QPointer<QWidget> answered = box;
    box->setProperty(answeringMark, true);
    // Set before the answer too, so that isAnswered already holds while it runs.
    box->setProperty(answeredAtMark, now());
    answer();
    if (answered) {
        answered->setProperty(answeringMark, false);
        answered->setProperty(answeredAtMark, now());
    }
}

bool isAnswered(const QWidget* box) {
    return box->property(answeredAtMark).isValid();
}

std::string describeBox(const QWidget* box) {
    QString text;
    if (const auto* command = dynamic_cast<const CommandBox*>(box)) {
        text = command->commandLine();
    } else if (const auto* message = qobject_cast<const QMessageBox*>(box)) {
        text = message->text();
    } else if (const auto* prompt = qobject_cast<const QInputDialog*>(box)) {
        text = prompt->labelText();
    } else if (const auto* dialog = qobject_cast<const QFileDialog*>(box)) {
        text = QStringLiteral("in ") + dialog->directory().absolutePath();
    }
    return (box->windowTitle() + QStringLiteral(": ") + text).toStdString();
}

void watchModalBoxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [] { checkActiveBox(); });
    timer->start();
}

}  // namespace pellomar::testing
