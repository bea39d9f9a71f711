/*
 * Answers a box as a user would, telling prompt, command line box and message apart by their type.
 * Caption and text are recorded before the answer, as the box showed them, so tests can compare
 * them once the run is over.
 */
#include "tests/host/qt/answered_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "host/qt/command_box.h"
#include "tests/support/expected_messages.h"

namespace pellomar::testing {

void BoxScript::answer(QWidget* box) {
    if (auto* prompt = qobject_cast<QInputDialog*>(box)) {
        seen_.push_back({prompt->windowTitle().toStdString(), prompt->labelText().toStdString()});
        if (!logAnswer) {
            return prompt->reject();
        }
        prompt->setTextValue(QString::fromStdString(*logAnswer));
        return prompt->accept();
    }
    if (auto* commandBox = dynamic_cast<CommandBox*>(box)) {
        seen_.push_back(
            {commandBox->windowTitle().toStdString(), commandBox->commandLine().toStdString()});
        // Runs before the click, while the box still holds up the run, so a test can change files
        // between the check and the start.
        if (atCommandLine) {
            atCommandLine();
        }
        return commandBox->okButton()->click();
    }
    auto* message = qobject_cast<QMessageBox*>(box);
    // Other widgets are neither recorded nor answered.
    if (message == nullptr) {
        return;
    }
    const std::string caption = message->windowTitle().toStdString();
    seen_.push_back({caption, message->text().toStdString()});
    if (message->buttons().size() == 3) {  // the overwrite notice
        for (QAbstractButton* button : message->buttons()) {
            if (button->text() == noticeButtonText(noticeAnswer)) {
                return button->click();
            }
        }
        ADD_FAILURE() << "the overwrite notice has no button for the answer wanted";
        return;
    }
    // A plain message with the program's title also counts as showing the command line.
    if (caption == programTitle && atCommandLine) {
        atCommandLine();
    }
    message->button(QMessageBox::Ok)->click();
}

}  // namespace pellomar::testing
