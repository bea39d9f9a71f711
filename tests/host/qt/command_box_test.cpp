// The command box of the Linux host: the whole command line however long, within the screen,
// as wide as its line where that fits, laid out argument by argument, read by assistive
// technology and copied with the keyboard exactly as it reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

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

// The text of each laid out line, its pieces joined by "|".
std::vector<std::string> shownLines(const CommandText& text) {
    std::vector<std::string> lines;
    for (const TextLine& line : text.lines()) {
        QString shown;
        for (const LinePiece& piece : line.pieces) {
            shown +=
                (shown.isEmpty() ? "" : "|") +
                text.commandLine().mid(static_cast<qsizetype>(piece.span.from),
                                       static_cast<qsizetype>(piece.span.to - piece.span.from));
        }
        lines.push_back(shown.toStdString());
    }
    return lines;
}

// The end of the text can be brought into view.
bool endIsReachable(CommandText& text) {
    text.verticalScrollBar()->setValue(text.verticalScrollBar()->maximum());
    const QRectF last = text.characterRect(text.commandLine().size() - 1);
    return text.viewport()->rect().contains(last.center().toPoint());
}

bool withinScreen(const QWidget& box) {
    return box.screen()->availableGeometry().contains(box.frameGeometry());
}

// The width the line takes on one line, each argument drawn apart as the box draws them.
qreal naturalWidth(const CommandText& text) {
    const QFontMetricsF metrics(text.font());
    qreal width = 0;
    const std::string line = text.commandLine().toStdString();
    for (const std::string_view word : shownWords(line, Platform::Linux)) {
        width += (width > 0 ? metrics.horizontalAdvance(QLatin1Char(' ')) : 0) +
                 metrics.horizontalAdvance(
                     QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    }
    return width;
}

// A command of demo paths that takes about `share` of the screen's width on one line.
std::string commandOfWidth(double share) {
    const QFontMetricsF metrics(QApplication::font());
    const qreal wanted = QGuiApplication::primaryScreen()->availableGeometry().width() * share;
    CommandLine command{"/opt/Korvalen/Pellomar/pellomar", {"-s"}};
    while (metrics.horizontalAdvance(QString::fromStdString(command.text(linuxConventions()))) <
           wanted) {
        command.add("/home/t/in-" + std::to_string(command.arguments.size()) + ".pdf");
    }
    return command.text(linuxConventions());
}

std::string longCommand(std::size_t length) {
    CommandLine command{"/opt/Korvalen/Pellomar/pellomar", {"-l", "/home/t/pellomar.txt", "-s"}};
    while (command.text(linuxConventions()).size() < length) {
        command.add("-o", "/home/t/in-put/" + std::to_string(command.arguments.size()) + ".pdf");
    }
    return command.text(linuxConventions());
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

// Names in Hebrew, with a right-to-left override, a combining mark, an emoji and a Latin-1
// letter: what is copied and what a screen reader reads are the line, mark for mark.
const CommandLine awkwardCommand{"/opt/Korvalen/Pellomar/pellomar",
                                 {"-o", "/t/\u05D0 \u05D1.pdf", "/t/\u05D2.fdf", "it's",
                                  "demo\u202Efdf.txt", "Cafe\u0301 \U0001F642.pdf", "caf\xe9"}};

TEST(CommandBoxTest, CtrlAAndCtrlCCopyExactlyTheShownText) {
    const std::string shown = awkwardCommand.text(linuxConventions());
    whileShown(shown, [&](CommandBox& box) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(box.commandText(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box.commandText(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown);
    });
}

TEST(CommandBoxTest, AssistiveTechnologyReadsTheCopiedLineUnderItsName) {
    const std::string shown = awkwardCommand.text(linuxConventions());
    whileShown(shown, [&](CommandBox& box) {
        QTest::keyClick(box.commandText(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box.commandText(), Qt::Key_C, Qt::ControlModifier);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(box.commandText());
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->textInterface(), nullptr) << "no text to read";
        const QAccessibleTextInterface& read = *text->textInterface();
        EXPECT_EQ(read.text(0, read.characterCount()), QApplication::clipboard()->text());
        EXPECT_EQ(read.text(0, read.characterCount()).toStdString(), shown);
        EXPECT_EQ(text->text(QAccessible::Name).toStdString(), testing::commandTextName);
        EXPECT_TRUE(text->state().readOnly);
        // Word by word, as a reader moves: the first word is the tool's path as written.
        int start = -1;
        int end = -1;
        EXPECT_EQ(read.textAtOffset(3, QAccessible::WordBoundary, &start, &end).toStdString(),
                  "opt");
    });
}

TEST(CommandBoxTest, EachArgumentIsLaidOutAsItsOwnLeftToRightRun) {
    // Read in one run, the Hebrew of the two arguments would swap places.
    const std::string shown = "/opt/pellomar -o o '\u05D0 \u05D1' '\u05D2' \u05D3.fdf";
    whileShown(shown, [&](CommandBox& box) {
        const CommandText& text = *box.commandText();
        ASSERT_EQ(text.lines().size(), 1u);
        // The left and right edge of each word, in the order the words are written.
        std::vector<std::pair<qreal, qreal>> edges;
        for (const LinePiece& piece : text.lines()[0].pieces) {
            qreal left = 1e9;
            qreal right = -1e9;
            for (std::size_t at = piece.span.from; at < piece.span.to; ++at) {
                const QRectF character = text.characterRect(static_cast<qsizetype>(at));
                left = std::min(left, character.left());
                right = std::max(right, character.right());
            }
            edges.emplace_back(left, right);
        }
        ASSERT_EQ(edges.size(), 6u);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            EXPECT_LE(edges[i].second, edges[i + 1].first + 0.5) << "word " << i << " and the next";
        }
    });
}

TEST(CommandBoxTest, IsAsWideAsItsLineWhereThatFits) {
    const std::string shown = commandOfWidth(0.5);
    whileShown(shown, [&](CommandBox& box) {
        const CommandText& text = *box.commandText();
        EXPECT_EQ(text.lines().size(), 1u) << "the line wrapped";
        EXPECT_GE(text.viewport()->width(), naturalWidth(text) + 2 * text.margin());
        EXPECT_TRUE(withinScreen(box));
    });
}

TEST(CommandBoxTest, ALineWiderThanTheBoxWrapsBetweenArgumentsAndNeverAtAQuotedBlank) {
    CommandLine command{"/opt/Korvalen/Pellomar/pellomar",
                        {"-l", "/home/t/my tools/pellomar.txt", "-s", "-o",
                         "/home/t/out/" + std::string(300, 'x') + "/out.pdf"}};
    for (int i = 0; i < 12; ++i) {
        command.add("-f", "/home/t/in put/form-" + std::to_string(i) + ".txt");
    }
    const std::string shown = command.text(linuxConventions());
    whileShown(shown, [&](CommandBox& box) {
        EXPECT_TRUE(withinScreen(box));
        const CommandText& text = *box.commandText();
        EXPECT_GT(text.lines().size(), 3u) << "the line did not wrap";
        EXPECT_GE(box.width(), box.screen()->availableGeometry().width() * 2 / 3 - 40)
            << "a box narrower than its lines need";
        const QString line = text.commandLine();
        for (const std::string& shownLine : shownLines(text)) {
            // A line begins with an argument, or with the long name's x's or its last part.
            const bool inTheLongName =
                shownLine.starts_with("xxx") || shownLine.starts_with("out.pdf");
            EXPECT_TRUE(inTheLongName || shownLine.starts_with('/') || shownLine.starts_with('-') ||
                        shownLine.starts_with('\''))
                << "a line breaks inside an argument: " << shownLine;
            EXPECT_FALSE(shownLine.starts_with(' ') || shownLine.ends_with(' '))
                << "a line breaks at a blank: " << shownLine;
        }
        EXPECT_TRUE(endIsReachable(*box.commandText()));
    });
}

TEST(CommandBoxTest, ResizingTheBoxLaysTheLineOutAnew) {
    whileShown(commandOfWidth(0.5), [&](CommandBox& box) {
        const CommandText& text = *box.commandText();
        ASSERT_EQ(text.lines().size(), 1u);
        box.resize(box.width() / 2, box.height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return text.lines().size() > 1; }, 5000))
            << "no new lines at half the width";
        for (const TextLine& line : text.lines()) {
            EXPECT_LE(line.right() + 2 * text.margin(), text.viewport()->width() + 0.5);
        }
        box.resize(box.width() * 3, box.height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return text.lines().size() == 1; }, 5000))
            << "still wrapped when wide again";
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
        EXPECT_EQ(box.commandText()->commandLine().toStdString(), command.text(linuxConventions()));
    });
}

TEST(CommandBoxTest, ACommandOf3000CharactersStaysWithinTheScreenAndScrollsToItsEnd) {
    const std::string shown = longCommand(3000);
    whileShown(shown, [&](CommandBox& box) {
        EXPECT_TRUE(withinScreen(box))
            << box.frameGeometry().width() << "x" << box.frameGeometry().height();
        EXPECT_TRUE(endIsReachable(*box.commandText()));
        QTest::keyClick(box.commandText(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box.commandText(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown);
    });
}

}  // namespace
}  // namespace pellomar
