// The real QMessageBox, QInputDialog and QFileDialog of the Linux host, answered from a timer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "host/qt/command_box.h"
#include "host/qt/name_text.h"
#include "host/qt/qt_host.h"
#include "tests/host/qt/box_answerer.h"
#include "tests/support/expected_messages.h"
#include "tests/support/scratch_folder.h"
#include "window/refreshing_host.h"

namespace pellomar {
namespace {

using testing::BoxAnswerer;

// What a box showed when it opened.
struct SeenBox {
    QString caption;
    QString text;
    // Starts as Information, so a test that expects NoIcon cannot pass on a box that was never
    // recorded.
    QMessageBox::Icon icon = QMessageBox::Information;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags interaction;
    QMessageBox::StandardButtons buttons;
};

// The answer keeps a reference to `seen`, which must therefore outlive the answerer's use of it.
// `press` has to be a button the box really has, since the pointer that button() returns is used
// unchecked.
BoxAnswerer::Answer recordAndPress(SeenBox& seen, QMessageBox::StandardButton press) {
    return [&seen, press](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // ASSERT_NE leaves this lambda, not the test: the box stays open without a button pressed,
        // and the test goes on once something else closes it.
        ASSERT_NE(box, nullptr);
        // Everything is read before the click, because the click closes the box.
        seen = {box->windowTitle(),          box->text(),           box->icon(), box->textFormat(),
                box->textInteractionFlags(), box->standardButtons()};
        box->button(press)->click();
    };
}

TEST(QtHostBoxesTest, AMessageShowsItsTextAndCaptionWithNoIconAndSelectableText) {
    QtHost host;
    SeenBox seen;
    BoxAnswerer answerer;
    // The answer is queued before showMessage is called, because that call does not return until
    // the box is closed; the answer runs from a timer while it blocks.
    answerer.then(recordAndPress(seen, QMessageBox::Ok));

    const MessageAnswer answer = host.showMessage(
        "There was an ERROR executing Pellomar.\r\n\r\nPlease check input parameters.",
        MessageButtons::Ok, testing::errorCaption);

    EXPECT_EQ(answer, MessageAnswer::Ok);
    EXPECT_EQ(seen.caption, testing::errorCaption);
    // The message goes in with "\r\n" line ends and is shown with "\n" alone, so two of them
    // become one blank line between the sentences.
    EXPECT_EQ(seen.text,
              "There was an ERROR executing Pellomar.\n\nPlease check input parameters.");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The flags may hold more than mouse selection, so one bit is tested rather than the whole
    // value.
    EXPECT_TRUE(seen.interaction & Qt::TextSelectableByMouse);
}

TEST(QtHostBoxesTest, ABoxWithoutCaptionShowsTheProgramsTitleAndItsTextAsPlainText) {
    QtHost host;
    QString caption;
    QString text;
    BoxAnswerer answerer;
    answerer.then([&](QWidget* modal) {
        auto* box = dynamic_cast<CommandBox*>(modal);
        ASSERT_NE(box, nullptr) << "the command line is shown in the command box";
        caption = box->windowTitle();
        text = box->commandText()->commandLine();
        box->okButton()->click();
    });

    host.showMessage("/opt/pellomar -o '<b>out</b>.pdf' in.pdf", MessageButtons::Ok, std::nullopt);

    EXPECT_EQ(caption, testing::programTitle);
    EXPECT_EQ(text, "/opt/pellomar -o '<b>out</b>.pdf' in.pdf");
}

// The notice's button of that caption, access key marks aside.
QAbstractButton* noticeButton(QMessageBox* box, const char* caption) {
    // The mark may stand anywhere in a caption, so "&Abort" and "A&bort" both match "Abort".
    for (QAbstractButton* button : box->buttons()) {
        if (button->text().remove(QLatin1Char('&')) == QLatin1String(caption)) {
            return button;
        }
    }
    ADD_FAILURE() << "the notice has no " << caption << " button";
    // After the failure is recorded, the first button still gives the caller something to click,
    // so the box closes and the remaining rows can run.
    return box->buttons().value(0);
}

TEST(QtHostBoxesTest, TheOverwriteNoticeReportsTheButtonPressedAndEscIsAbort) {
    struct Row {
        const char* name;
        std::function<void(QMessageBox*)> press;
        MessageAnswer answer;
    };
    // Three rows press a button by its caption; the last two leave the box without one, by Esc and
    // by closing the window, and both must come back as Abort.
    const std::vector<Row> rows{
        {"Abort", [](QMessageBox* box) { noticeButton(box, "Abort")->click(); },
         MessageAnswer::Abort},
        {"Retry", [](QMessageBox* box) { noticeButton(box, "Retry")->click(); },
         MessageAnswer::Retry},
        {"Ignore", [](QMessageBox* box) { noticeButton(box, "Ignore")->click(); },
         MessageAnswer::Ignore},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         MessageAnswer::Abort},
        {"closed", [](QMessageBox* box) { box->close(); }, MessageAnswer::Abort},
    };
    for (const Row& row : rows) {
        // The answerer is built anew for each row and destroyed at the row's end, so an answer
        // that was not used fails there instead of passing to the next row's box.
        QtHost host;
        // Zero buttons and the Information icon both differ from what is expected below, so a row
        // whose answer never ran cannot pass these checks.
        qsizetype buttons = 0;
        QMessageBox::Icon icon = QMessageBox::Information;
        BoxAnswerer answerer;
        answerer.then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            buttons = box->buttons().size();
            icon = box->icon();
            row.press(box);
        });
        EXPECT_EQ(host.showMessage("An output file was not designated.",
                                   MessageButtons::AbortRetryIgnore, testing::messageCaption),
                  row.answer)
            << row.name;
        EXPECT_EQ(buttons, 3);
        EXPECT_EQ(icon, QMessageBox::NoIcon);
    }
}

// The box's buttons as they read from left to right, without their access key marks.
std::string buttonsLeftToRight(QMessageBox* box) {
    QList<QAbstractButton*> buttons = box->buttons();
    // Sorted by where the buttons stand, since buttons() does not promise the order in which the
    // platform's style lays them out. mapTo gives x positions relative to the box, which stay
    // comparable whatever widget holds the buttons: at x = 200, 20 and 110 they are read as the
    // second, the third, then the first.
    std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons) {
        texts << button->text().remove(QLatin1Char('&'));
    }
    return texts.join(QLatin1Char(' ')).toStdString();
}

TEST(QtHostBoxesTest, TheOverwriteNoticeReadsAbortRetryIgnoreInThatOrder) {
    QtHost host;
    std::string read;
    BoxAnswerer answerer;
    answerer.then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        read = buttonsLeftToRight(box);
        // The order has been read by now; Esc merely closes the box so that showMessage returns.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    host.showMessage(testing::overwriteNotice, MessageButtons::AbortRetryIgnore,
                     testing::messageCaption);
    EXPECT_EQ(read, "Abort Retry Ignore");
}

TEST(QtHostBoxesTest, ThePromptGivesItsTextWhenConfirmedAndNothingWhenCancelled) {
    struct Row {
        const char* name;
        bool confirm;
        std::string expected;
    };
    // The cancelled row expects an empty string, so a caller of askText cannot tell cancelling
    // from confirming an empty text.
    const std::vector<Row> rows{{"confirmed", true, "run 1.txt"}, {"cancelled", false, ""}};
    for (const Row& row : rows) {
        QtHost host;
        QString caption;
        QString label;
        QString startText;
        BoxAnswerer answerer;
        answerer.then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            label = dialog->labelText();
            // Read before setTextValue replaces it, or the check of the initial text below would
            // see "run 1.txt".
            startText = dialog->textValue();
            // The text is changed in the cancelled row as well. The empty result there shows that
            // cancelling drops both the text entered and the initial "pellomar.txt".
            dialog->setTextValue("run 1.txt");
            row.confirm ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(host.askText(testing::logPrompt, testing::logPromptCaption, "pellomar.txt"),
                  row.expected)
            << row.name;
        EXPECT_EQ(caption, testing::logPromptCaption);
        EXPECT_EQ(label, testing::logPrompt);
        EXPECT_EQ(startText, "pellomar.txt");
    }
}

TEST(QtHostBoxesTest, EveryRealBoxFirstLetsTheWindowShowTheState) {
    QtHost qtHost;
    int shown = 0;
    std::vector<int> shownWhenOpen;
    // The callback counts how often the window was asked to show the state; each answer notes the
    // count at the moment its box is open.
    RefreshingHost host(qtHost, [&] { ++shown; });
    BoxAnswerer answerer;
    const auto close = [&](QWidget* modal) {
        shownWhenOpen.push_back(shown);
        // The three boxes are of different classes but all are dialogs, so one answer can reject
        // any of them.
        qobject_cast<QDialog*>(modal)->reject();
    };
    answerer.then(close).then(close).then(close);

    host.showMessage("x", MessageButtons::Ok, std::nullopt);
    host.askText("p", "c", "d");
    host.chooseFileToOpen("a.pdf", linuxConventions().filterList, 3);

    // One refresh before each box gives 1, 2, 3. Refreshing after a box had closed would give 0,
    // 1, 2, and refreshing twice for a box would leave a gap in the numbers.
    EXPECT_EQ(shownWhenOpen, (std::vector<int>{1, 2, 3}));
}

// The Open dialog on a folder of real files, private to this test program.
class QtHostOpenDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"FDF_demo.pdf", "FDF_demo.fdf", "pellomar", "Sig1FormFile.txt"}) {
            folder_.writeFile(name);
        }
        folder_.makeFolder("caf\xe9 \xff");
        folder_.writeFile("caf\xe9 \xff/FDF_demo.pdf");
    }

    std::string file(const char* name) const { return folder_.at(name); }

    // GoogleTest builds a new fixture object for each test, so every test gets its own
    // ScratchFolder object, filled again by SetUp.
    testing::ScratchFolder folder_{"dialog"};
};

// The dialog lists a folder in the background and, once the listing arrives, may put the
// initial name back into its name field, or, on a busy machine, keep the folder itself
// selected beside the typed name, which typing again does not drop. The name counts only once
// the dialog shows this folder, has listed the file and reads it, and nothing else, as the file
// chosen. Until then it is typed again, or the file is clicked in the list, as a user would.
bool typedNameIsTaken(QFileDialog* dialog, const std::string& folder, const std::string& name) {
    // These are the object names that Qt's own file dialog gives its widgets. A native dialog has
    // no such children, and the check below then reports that instead of using a null pointer.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    auto* model = list == nullptr ? nullptr : qobject_cast<QFileSystemModel*>(list->model());
    if (field == nullptr || model == nullptr) {
        ADD_FAILURE() << "the Open dialog has no name field or no file list";
        return false;
    }
    const QString wanted = QString::fromStdString(folder + "/" + name);
    // A valid index alone is not enough, since the model can know a file outside the folder on
    // view. The parent must be the list's root, and selectedFiles() must hold the wanted path and
    // no second entry, such as the folder itself.
    const auto listed = [&] {
        const QModelIndex index = model->index(wanted);
        return dialog->directory().absolutePath() == QString::fromStdString(folder) &&
               index.isValid() && index.parent() == list->rootIndex() &&
               dialog->selectedFiles() == QStringList{wanted};
    };
    const auto typedAgainAfter = std::chrono::milliseconds(250);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Starting at the clock's epoch makes the last typing look long past, so the first round may
    // act at once instead of waiting 250 ms.
    auto typed = std::chrono::steady_clock::time_point{};
    while (std::chrono::steady_clock::now() < deadline) {
        // A name field that reads something else is typed again at once. A wrong selection under
        // the right name gets 250 ms to settle first: typed at 0 ms, it is left alone at 100 ms
        // and acted on at 260 ms.
        const bool overwritten = field->text() != QString::fromStdString(name);
        const bool otherSelection = dialog->selectedFiles() != QStringList{wanted} &&
                                    std::chrono::steady_clock::now() - typed > typedAgainAfter;
        const QModelIndex index = model->index(wanted);
        // Once the file is in the list, clicking it replaces a stray selection, which typing would
        // leave in place. Until it is listed there is nothing to click, so the name is typed
        // instead.
        if (otherSelection && index.isValid() && index.parent() == list->rootIndex()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            typed = std::chrono::steady_clock::now();
        } else if (overwritten || otherSelection) {
            // The field is emptied first, as typed keys would otherwise be added to what it
            // already reads.
            field->setFocus();
            field->clear();
            QTest::keyClicks(field, QString::fromStdString(name));
            typed = std::chrono::steady_clock::now();
        }
        // Twice in a row, a moment apart: a listing that arrives in between shows up.
        if (listed() && (QTest::qWait(100), listed())) {
            return true;
        }
        // The wait also runs the event loop. Without it this loop would hold up the dialog, and
        // the listing it waits for could not arrive.
        QTest::qWait(20);
    }
    ADD_FAILURE() << "the Open dialog did not take the typed name " << name << " in " << folder
                  << " within 3 s; it showed " << dialog->directory().absolutePath().toStdString()
                  << " with the name field reading " << field->text().toStdString()
                  << " and the files chosen reading "
                  << dialog->selectedFiles().join(QStringLiteral(", ")).toStdString();
    // The caller does not accept the dialog on false, so a wrong file is never passed on as the
    // one chosen.
    return false;
}

TEST_F(QtHostOpenDialogTest, OpensOnTheInitialNameWithTheFilterOfTheIndexChosen) {
    struct Row {
        const char* name;
        int filterIndex;
        const char* initialName;
        QString filter;
    };
    const std::vector<Row> rows{
        {"tool", 2, "pellomar", "Programs (*)"},
        {"input PDF", 3, "FDF_demo.pdf", "PDF Files (*.pdf)"},
        {"input FDF", 4, "FDF_demo.fdf", "FDF Files (*.fdf)"},
        {"FormInfo file", 5, "Sig1FormFile.txt", "Text Files (*.txt)"},
        {"all files", 1, "FDF_demo.pdf", "All Files (*)"},
        // Its bytes come back as they went in, though Qt cannot list such a folder.
        {"a name in a folder that is not UTF-8", 3, "caf\xe9 \xff/FDF_demo.pdf",
         "PDF Files (*.pdf)"},
    };
    for (const Row& row : rows) {
        QtHost host;
        QString filter;
        QStringList selected;
        BoxAnswerer answerer;
        answerer.then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            filter = dialog->selectedNameFilter();
            selected = dialog->selectedFiles();
            static_cast<QDialog*>(dialog)->accept();  // protected in QFileDialog
        });
        const auto chosen = host.chooseFileToOpen(file(row.initialName),
                                                  linuxConventions().filterList, row.filterIndex);
        EXPECT_EQ(filter, row.filter) << row.name;
        EXPECT_EQ(selected, QStringList{nameText(file(row.initialName))}) << row.name;
        EXPECT_EQ(chosen, file(row.initialName)) << row.name;
    }
}

TEST_F(QtHostOpenDialogTest, AFileChosenIsGivenByItsFullPathAndCancelGivesBackTheInitialName) {
    QtHost host;
    BoxAnswerer answerer;
    // The three answers serve the three calls below in this order: a name entered and accepted, a
    // rejected dialog, and Esc.
    answerer
        .then([&](QWidget* modal) {
            // Entered into the name field, as a user would.
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (typedNameIsTaken(dialog, folder_.path().string(), "FDF_demo.fdf")) {
                static_cast<QDialog*>(dialog)->accept();  // protected in QFileDialog
            }
        })
        .then([](QWidget* modal) { qobject_cast<QFileDialog*>(modal)->reject(); })
        .then([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });

    const std::string filters = linuxConventions().filterList;
    // The initial file is a PDF and the name entered is an FDF file, so the result cannot be the
    // initial name handed back. Filter 4 is the one for *.fdf, which lets the dialog list that
    // file.
    EXPECT_EQ(host.chooseFileToOpen(file("FDF_demo.pdf"), filters, 4), file("FDF_demo.fdf"));
    // The bare "pellomar" comes back as it was given, with no folder put before it: cancelling
    // returns the caller's own string, not a path made from it.
    EXPECT_EQ(host.chooseFileToOpen("pellomar", filters, 2), "pellomar");
    EXPECT_EQ(host.chooseFileToOpen(file("FDF_demo.pdf"), filters, 3), file("FDF_demo.pdf"));
}

// Neither NewOutput.pdf nor the initial PellomarOutput.pdf is among the files SetUp writes, so the
// dialog must accept a name it cannot find in its list.
TEST_F(QtHostOpenDialogTest, ANameThatDoesNotExistYetIsTakenAsTyped) {
    QtHost host;
    const QString folder = QString::fromStdString(folder_.path().string());
    const QString typed = folder + QStringLiteral("/NewOutput.pdf");
    BoxAnswerer answerer;
    answerer.then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        auto* model = list == nullptr ? nullptr : qobject_cast<QFileSystemModel*>(list->model());
        ASSERT_TRUE(field != nullptr && model != nullptr)
            << "the Open dialog has no name field or no file list";
        // Typed once the folder is listed: a listing that arrives later can change the name.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // FDF_demo.pdf stands for the whole listing: SetUp wrote it and filter 3 lets it
                // through, so once it appears under the list's root the folder has been read.
                const QModelIndex file = model->index(folder + QStringLiteral("/FDF_demo.pdf"));
                return dialog->directory().absolutePath() == folder && file.isValid() &&
                       file.parent() == list->rootIndex();
            },
            10000))
            << "waited 10 s for the Open dialog to list " << folder.toStdString();
        field->setFocus();
        // Selecting all lets the first key replace the initial name; otherwise the new name would
        // be joined to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("NewOutput.pdf"));
        // Return in the name field confirms the dialog, so no separate accept() is needed here.
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(host.chooseFileToOpen(file("PellomarOutput.pdf"), linuxConventions().filterList, 3),
              typed.toStdString());
}

TEST(QtHostFiltersTest, TheFilterListBecomesOneQtNameFilterAPair) {
    // The filter list alternates descriptions and patterns, and each such pair becomes one entry
    // with the pattern in brackets. The order is kept, which the filter indexes used above depend
    // on.
    EXPECT_EQ(nameFiltersOf(linuxConventions().filterList),
              (QStringList{"All Files (*)", "Programs (*)", "PDF Files (*.pdf)",
                           "FDF Files (*.fdf)", "Text Files (*.txt)"}));
    // Patterns split by ";" in one pair are joined by a blank, as Qt expects, and the closing "|"
    // adds no empty entry after them.
    EXPECT_EQ(nameFiltersOf("Documents|*.pdf;*.fdf|"), QStringList{"Documents (*.pdf *.fdf)"});
}

}  // namespace
}  // namespace pellomar
