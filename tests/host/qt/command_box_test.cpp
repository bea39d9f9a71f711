// The command box of the Linux host: the whole command line however long, within the screen,
// laid out argument by argument, copied with the keyboard exactly as it reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/command_line_words.h"
#include "host/qt/command_box.h"
#include "host/qt/qt_host.h"
#include "tests/host/qt/box_answerer.h"
#include "tests/support/expected_messages.h"

namespace pellomar {
namespace {

using testing::BoxAnswerer;

// Shows the command line through the host and hands the open box to `look`; OK closes it.
void whileShown(const std::string& commandLine, const std::function<void(CommandBox&)>& look) {
    QtHost host;
    BoxAnswerer answerer;
    answerer.then([&](QWidget* modal) {
        auto* box = dynamic_cast<CommandBox*>(modal);
        ASSERT_NE(box, nullptr) << "no command box";
        look(*box);
        if (box->isVisible()) {
            box->okButton()->click();
        }
    });
    EXPECT_EQ(host.showMessage(commandLine, MessageButtons::Ok, std::nullopt), MessageAnswer::Ok);
}

// Where each laid out line of the box's text begins, as positions in that text.
std::vector<int> lineStarts(const CommandText& text) {
    std::vector<int> starts;
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            starts.push_back(block.position() + layout->lineAt(i).textStart());
        }
    }
    return starts;
}

// The end of the text can be brought into view.
bool endIsReachable(CommandText& text) {
    text.verticalScrollBar()->setValue(text.verticalScrollBar()->maximum());
    QTextCursor end = text.textCursor();
    end.movePosition(QTextCursor::End);
    return text.viewport()->rect().contains(text.cursorRect(end).center());
}

bool withinScreen(const QWidget& box) {
    return box.screen()->availableGeometry().contains(box.frameGeometry());
}

std::string longCommand(std::size_t length) {
    CommandLine command{"/opt/Korvalen/Pellomar/pellomar", {"-l", "/home/t/pellomar.txt", "-s"}};
    while (command.text(linuxConventions()).size() < length) {
        command.add("-o", "/home/t/in-put/" + std::to_string(command.arguments.size()) + ".pdf");
    }
    return command.text(linuxConventions());
}

// Where the character at `position` of the command line stands in the laid out text.
qsizetype laidOutPosition(const QString& laidOut, qsizetype position) {
    qsizetype seen = 0;
    for (qsizetype at = 0; at < laidOut.size(); ++at) {
        if (withoutLayoutMarks(QString(laidOut[at])).isEmpty()) {
            continue;
        }
        if (seen++ == position) {
            return at;
        }
    }
    return laidOut.size();
}

TEST(CommandBoxTest, ShowsTheCaptionOneOkButtonNoIconAndTakesTheFocus) {
    whileShown("/opt/pellomar -o out.pdf in.pdf", [](CommandBox& box) {
        EXPECT_EQ(box.windowTitle(), testing::programTitle);
        const auto buttons = box.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text().remove(QLatin1Char('&')), "OK");
        EXPECT_TRUE(box.findChildren<QLabel*>().isEmpty()) << "an icon or a label";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
        EXPECT_EQ(QApplication::focusWidget(), box.commandText());
        // Tab leads to OK and back; Enter presses OK wherever the focus is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box.okButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box.commandText());
        QTest::keyClick(box.commandText(), Qt::Key_Return);
        EXPECT_FALSE(box.isVisible()) << "Enter did not press OK";
    });
}

TEST(CommandBoxTest, CtrlAAndCtrlCCopyExactlyTheShownText) {
    const CommandLine command{"/opt/Korvalen/Pellomar/pellomar",
                              {"-o", "/t/\u05D0 \u05D1.pdf", "/t/\u05D2.fdf", "it's",
                               "demo\u202Efdf.txt", "Cafe\u0301 \U0001F642.pdf", "caf\xe9"}};
    const std::string shown = command.text(linuxConventions());
    whileShown(shown, [&](CommandBox& box) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(box.commandText(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box.commandText(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown);
    });
}

TEST(CommandBoxTest, EachArgumentIsLaidOutAsItsOwnLeftToRightRun) {
    // Read in one run, the Hebrew of the two arguments would swap places.
    const std::string shown = "/opt/pellomar -o o '\u05D0 \u05D1' '\u05D2' \u05D3.fdf";
    whileShown(shown, [&](CommandBox& box) {
        const QTextBlock block = box.commandText()->document()->begin();
        const QString laidOut = block.text();
        // The left and right edge of each word, in the order the words are written: a word
        // is what stands between two blanks outside quotes.
        std::vector<std::pair<qreal, qreal>> edges;
        qsizetype from = 0;
        const std::string text = withoutLayoutMarks(laidOut).toStdString();
        for (const std::string_view word : shownWords(text, Platform::Linux)) {
            const qsizetype to = from + QString::fromStdString(std::string(word)).size();
            qreal left = 1e9;
            qreal right = -1e9;
            for (qsizetype at = from; at <= to; ++at) {
                const int position = static_cast<int>(laidOutPosition(laidOut, at));
                const QTextLine line = block.layout()->lineForTextPosition(position);
                left = std::min(left, line.cursorToX(position));
                right = std::max(right, line.cursorToX(position));
            }
            edges.emplace_back(left, right);
            from = to + 1;
        }
        ASSERT_EQ(edges.size(), 6u);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            EXPECT_LE(edges[i].second, edges[i + 1].first + 0.5) << "word " << i << " and the next";
        }
    });
}

TEST(CommandBoxTest, LinesWrapBetweenArgumentsAndBreakAnOverLongOneAnywhere) {
    CommandLine command{"/opt/Korvalen/Pellomar/pellomar",
                        {"-l", "/home/t/pellomar.txt", "-s", "-o",
                         "/home/t/out/" + std::string(220, 'x') + ".pdf"}};
    for (int i = 0; i < 12; ++i) {
        command.add("-f", "/home/t/in-put/form-" + std::to_string(i) + ".txt");
    }
    whileShown(command.text(linuxConventions()), [&](CommandBox& box) {
        EXPECT_TRUE(withinScreen(box));
        const QString laidOut = box.commandText()->toPlainText();
        const std::vector<int> starts = lineStarts(*box.commandText());
        EXPECT_GT(starts.size(), 4u) << "the line did not wrap";
        for (const int start : starts) {
            // After the blank between two arguments, or inside the run of x's of the name too
            // long for a line: never after a "-" or "/".
            const QChar before = start == 0 ? QLatin1Char(' ') : laidOut[start - 1];
            const QChar beforeThat = start < 2 ? QLatin1Char(' ') : laidOut[start - 2];
            const bool inTheLongName = before == QChar(0x2060) && beforeThat == QLatin1Char('x');
            EXPECT_TRUE(before == QLatin1Char(' ') || inTheLongName)
                << "a line breaks inside an argument: "
                << withoutLayoutMarks(laidOut.mid(start - 12, 24)).toStdString();
        }
        EXPECT_TRUE(endIsReachable(*box.commandText()));
        EXPECT_EQ(withoutLayoutMarks(laidOut).toStdString(), command.text(linuxConventions()));
    });
}

// The output names the input PDF: the end of the line must be where the user can read it.
TEST(CommandBoxTest, TheEndOfALineWithALongNameCanBeRead) {
    const std::string output = "/home/t/out/" + std::string(220, 'x') + "/../../in.pdf";
    const CommandLine command{"/opt/Korvalen/Pellomar/pellomar",
                              {"-o", output, "/home/t/in.pdf", "/home/t/FDF_demo.fdf"}};
    whileShown(command.text(linuxConventions()), [&](CommandBox& box) {
        EXPECT_TRUE(withinScreen(box));
        EXPECT_TRUE(endIsReachable(*box.commandText()));
        EXPECT_EQ(withoutLayoutMarks(box.commandText()->toPlainText()).toStdString(),
                  command.text(linuxConventions()));
    });
}

TEST(CommandBoxTest, ACommandOf3000CharactersStaysWithinTheScreenAndScrollsToItsEnd) {
    const std::string shown = longCommand(3000);
    whileShown(shown, [&](CommandBox& box) {
        EXPECT_TRUE(withinScreen(box))
            << box.frameGeometry().width() << "x" << box.frameGeometry().height();
        EXPECT_TRUE(endIsReachable(*box.commandText()));
        EXPECT_EQ(withoutLayoutMarks(box.commandText()->toPlainText()).toStdString(), shown);
    });
}

}  // namespace
}  // namespace pellomar
