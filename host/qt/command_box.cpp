/*
 * Builds the dialog that shows a whole command line and lets the user select and copy it. The line
 * is split into words, each wrapped in invisible direction and no-break marks, and that marked
 * text fills a read-only editor. Copying takes the same marks out again, so they never reach the
 * clipboard. The dialog then measures the laid out text to fix the editor's size, which therefore
 * has to be filled before it is measured.
 */
#include "host/qt/command_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

#include "core/command_line_words.h"

namespace pellomar {

namespace {

constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar popDirectionalIsolate(0x2069);
constexpr QChar wordJoiner(0x2060);

// The word with a joiner between each two of its graphemes: a combining mark stays on its letter.
QString joined(const QString& word) {
    QString result;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    qsizetype from = 0;
    // The finder starts at 0, so the first boundary is the end of the first grapheme, and -1 ends
    // the loop. "abc" gives a, joiner, b, joiner, c; an empty word stays empty.
    for (qsizetype at = graphemes.toNextBoundary(); at != -1; at = graphemes.toNextBoundary()) {
        if (from > 0) {
            result += wordJoiner;
        }
        result += word.mid(from, at - from);
        from = at;
    }
    return result;
}

// The part of the screen the box may take: the screen of its owner, or the primary one.
QRect availableArea(QWidget* owner) {
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QString laidOutCommandLine(const QString& commandLine) {
    const std::string text = commandLine.toStdString();
    QString laidOut;
    for (const std::string_view word : shownWords(text, Platform::Linux)) {
        // The space stays outside the isolates and has no joiner beside it, so a line can break
        // here. Even an empty word adds its two isolates, so only the first word goes without a
        // space.
        if (!laidOut.isEmpty()) {
            laidOut += QLatin1Char(' ');
        }
        laidOut += leftToRightIsolate;
        laidOut += joined(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
        laidOut += popDirectionalIsolate;
    }
    return laidOut;
}

// Each mark is removed on its own, not in pairs, so a selection that starts or ends inside a word
// comes out right too.
QString withoutLayoutMarks(QString laidOut) {
    laidOut.remove(leftToRightIsolate);
    laidOut.remove(popDirectionalIsolate);
    laidOut.remove(wordJoiner);
    return laidOut;
}

CommandText::CommandText(const QString& commandLine, QWidget* parent)
    : QTextEdit(parent), commandLine_(commandLine) {
    setObjectName(QStringLiteral("commandText"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // The joiners forbid a break inside an argument; one wider than the view must still break
    // somewhere, as there is no horizontal scroll bar to reach its end.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The whole line reads left to right, whatever script a name is in.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    viewport()->setAutoFillBackground(false);
    setPlainText(laidOutCommandLine(commandLine));
}

// Only plain text is offered, as a rich-text form would carry the marks along. The caller takes
// ownership of the result.
QMimeData* CommandText::createMimeDataFromSelection() const {
    auto* copied = new QMimeData;
    copied->setText(withoutLayoutMarks(textCursor().selection().toPlainText()));
    return copied;
}

CommandBox::CommandBox(const QString& commandLine, const QString& caption, QWidget* owner)
    : QDialog(owner), text_(new CommandText(commandLine, this)) {
    setObjectName(QStringLiteral("commandBox"));
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);

    // As wide as the line needs, within two thirds of the screen and no narrower than a box
    // usually is; as high as its wrapped lines, within two thirds of the screen, then scrolled.
    const QRect area = availableArea(owner);
    const QMargins margins = layout->contentsMargins();
    const int frame =
        margins.left() + margins.right() + text_->verticalScrollBar()->sizeHint().width();
    const int widest = std::max(area.width() * 2 / 3 - frame, 200);
    QTextDocument* document = text_->document();
    // Without a width the text does not wrap, so idealWidth gives the length of the unbroken line.
    document->setTextWidth(-1);
    const int natural = static_cast<int>(document->idealWidth() + 2 * document->documentMargin());
    // The inner min keeps the lower bound from passing the upper, which clamp requires. With
    // widest 640, a natural width of 200 gives 360 and one of 900 gives 640; with widest 200, both
    // give 200.
    const int width = std::clamp(natural, std::min(360, widest), widest);
    // The height read below depends on this width.
    document->setTextWidth(width);
    const int highest = std::max(area.height() * 2 / 3 - buttons->sizeHint().height() -
                                     margins.top() - margins.bottom() - layout->spacing(),
                                 80);
    const int height = std::min(static_cast<int>(document->size().height()) + 2, highest);
    // The scroll bar's width is added whether or not it shows, so its appearance does not narrow
    // the text and wrap it anew.
    text_->setFixedSize(width + text_->verticalScrollBar()->sizeHint().width(), height);
    text_->setFocus();
}

}  // namespace pellomar
