#include "host/qt/qt_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <utility>

#include "core/messages.h"
#include "host/posix/detached_start.h"
#include "host/posix/posix_files.h"
#include "host/posix/xdg_open.h"
#include "host/qt/command_box.h"
#include "host/qt/name_text.h"

namespace pellomar {

namespace {

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}

// Messages separate their lines with CR LF; a plain-text label wants LF alone.
QString messageText(const std::string& text) {
    return toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Drops the user's input while it is installed. Input merely held back (ExcludeUserInputEvents)
// would be replayed once the wait ends: five clicks on Open would start five more openers.
class InputDropper : public QObject {
  public:
    InputDropper() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDropper() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputDropper(const InputDropper&) = delete;
    InputDropper& operator=(const InputDropper&) = delete;

  protected:
    bool eventFilter(QObject*, QEvent* event) override { return isUserInput(event->type()); }

  private:
    static bool isUserInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::NativeGesture:
            case QEvent::Gesture:
                return true;
            default:
                return false;
        }
    }
};

// Runs the event loop for a moment, so the window keeps painting and its timers keep running.
// The user's input meanwhile is dropped, so no click starts another operation inside this one
// or after it. False when the loop was ended from outside: the program is quitting.
bool passWithEvents(std::chrono::milliseconds moment) {
    const InputDropper dropper;
    QEventLoop loop;
    bool passed = false;
    QTimer::singleShot(moment, &loop, [&] {
        passed = true;
        loop.quit();
    });
    loop.exec();
    return passed;
}

}  // namespace

QString noticeButtonText(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Abort:
            return QStringLiteral("&Abort");
        case MessageAnswer::Retry:
            return QStringLiteral("&Retry");
        case MessageAnswer::Ignore:
            return QStringLiteral("&Ignore");
        case MessageAnswer::Ok:
            break;
    }
    return QStringLiteral("OK");
}

QStringList nameFiltersOf(const std::string& filterList) {
    const QStringList parts = toQt(filterList).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty()) {
            continue;
        }
        const QString suffix = QStringLiteral("(%1)").arg(patterns);
        filters << (description.endsWith(suffix)
                        ? description
                        : QStringLiteral("%1 %2").arg(description, suffix));
    }
    return filters;
}

// ---- Files and folders -------------------------------------------------------------------

const Conventions& QtHost::conventions() const {
    return linuxConventions();
}

bool QtHost::fileExists(const std::string& path) {
    return posix::fileExists(path);
}

std::string QtHost::absolutePath(const std::string& path) {
    return posix::absolutePath(path);
}

std::string QtHost::currentDirectory() {
    return posix::currentDirectory();
}

std::string QtHost::applicationDirectory() {
    return posix::applicationDirectory();
}

bool QtHost::folderIsWritable(const std::string& folder) {
    return posix::folderIsWritable(folder);
}

// ---- Boxes -------------------------------------------------------------------------------

void QtHost::setOwner(QWidget* owner) {
    owner_ = owner;
    boxPlacement_ = owner != nullptr ? std::make_unique<BoxPlacement>(owner) : nullptr;
}

// The command line may be longer than a message box shows well.
void QtHost::showCommandBox(const std::string& commandLine) {
    CommandBox box(messageText(commandLine), toQt(programTitle), owner_);
    box.exec();
}

MessageAnswer QtHost::showBox(const std::string& text, MessageButtons buttons,
                              const std::string& caption) {
    QMessageBox box(owner_);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(toQt(caption));
    // Plain text, so a command line holding "<" is never taken for markup; selectable, so the
    // command line can be copied.
    box.setTextFormat(Qt::PlainText);
    box.setText(messageText(text));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (buttons == MessageButtons::AbortRetryIgnore) {
        // Qt lays out standard buttons by their roles, which puts Abort last on Linux; buttons
        // of one role keep the order they were added in, on every layout.
        std::array<QPushButton*, 3> added{};
        const std::array<MessageAnswer, 3> answers{MessageAnswer::Abort, MessageAnswer::Retry,
                                                   MessageAnswer::Ignore};
        for (std::size_t i = 0; i < answers.size(); ++i) {
            added[i] = box.addButton(noticeButtonText(answers[i]), QMessageBox::ActionRole);
        }
        box.setDefaultButton(added[0]);
        box.setEscapeButton(added[0]);
        box.exec();
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (box.clickedButton() == added[i]) {
                return answers[i];
            }
        }
        return MessageAnswer::Abort;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

std::string QtHost::askText(const std::string& prompt, const std::string& caption,
                            const std::string& defaultText) {
    bool confirmed = false;
    const QString answer = QInputDialog::getText(owner_, toQt(caption), toQt(prompt),
                                                 QLineEdit::Normal, toQt(defaultText), &confirmed);
    return confirmed ? answer.toStdString() : std::string();
}

std::optional<std::string> QtHost::chooseFileToOpen(const std::string& initialName,
                                                    const std::string& filterList,
                                                    int filterIndex) {
    QFileDialog dialog(owner_);
    // A typed name that does not exist yet is taken, as by the Windows dialog asked for no
    // flag. A native dialog (GTK, the portal) in open mode would refuse it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFiltersOf(filterList);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[filterIndex - 1]);
    }
    dialog.selectFile(nameText(initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return initialName;
    }
    return nameBytes(dialog.selectedFiles().constFirst());
}

// ---- Processes and documents -------------------------------------------------------------

bool QtHost::holdProgram(const std::string& path) {
    return heldProgram_.hold(path);
}

void QtHost::releaseProgram() {
    heldProgram_.release();
}

StartResult QtHost::startProgram(const CommandLine& command, ProgramWindow) {
    // A console tool has no window of its own to minimize. Names are bytes here: through a
    // QString, bytes that are not UTF-8 would become U+FFFD, and another file than the one
    // checked would be started or named to the tool. The held file is the one checked.
    const bool started =
        posix::startDetached(command.program, command.arguments, heldProgram_.descriptor());
    heldProgram_.release();
    return started ? StartResult::Started : StartResult::Failed;
}

std::int32_t QtHost::shellOpen(const std::string&, const std::string& file, const std::string&,
                               const std::string&, int) {
    // Some openers take their time or never end: the window must not freeze meanwhile.
    return posix::openWithXdgOpen(file, std::chrono::seconds(3), passWithEvents);
}

}  // namespace pellomar
