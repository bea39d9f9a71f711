#include "tests/host/qt/box_answerer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "host/qt/command_box.h"
#include "tests/host/qt/modal_deadline.h"
#include "tests/support/expected_messages.h"

namespace pellomar::testing {

void BoxAnswerer::answerWhenOpen() {
    answerWhenOpen(std::chrono::steady_clock::now() + boxDeadline);
}

void BoxAnswerer::answerWhenOpen(std::chrono::steady_clock::time_point deadline) {
    QTimer::singleShot(0, &context_, [this, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        // A box is marked once answered: the next one may well be built at the same address.
        if (modal == nullptr || isAnswered(modal)) {
            if (std::chrono::steady_clock::now() < deadline) {
                return answerWhenOpen(deadline);
            }
            ADD_FAILURE() << "a box was about to open, but none did within " << boxDeadline.count()
                          << " s";
            return;
        }
        answerBox(modal, [&] { answer(modal); });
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
    if (auto* commandBox = dynamic_cast<CommandBox*>(modal)) {
        seen_.push_back(
            {commandBox->windowTitle().toStdString(), commandBox->commandLine().toStdString()});
        if (atCommandLine) {
            atCommandLine();
        }
        return commandBox->okButton()->click();
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return;
    }
    const std::string caption = box->windowTitle().toStdString();
    seen_.push_back({caption, box->text().toStdString()});
    if (box->buttons().size() == 3) {  // the overwrite notice
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == noticeButtonText(noticeAnswer)) {
                return button->click();
            }
        }
        ADD_FAILURE() << "the overwrite notice has no button for the answer wanted";
        return;
    }
    if (caption == programTitle && atCommandLine) {
        atCommandLine();
    }
    box->button(QMessageBox::Ok)->click();
}

}  // namespace pellomar::testing
