#include "host/qt/command_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/command_line_words.h"
#include "core/messages.h"

namespace pellomar {

namespace {

// The words of the command line as spans of its UTF-16 text.
std::vector<TextSpan> wordsOf(const QString& commandLine) {
    const std::string text = commandLine.toStdString();
    std::vector<TextSpan> words;
    std::size_t byte = 0;
    std::size_t unit = 0;
    const auto advanceTo = [&](std::size_t end) {
        for (; byte < end; ++byte) {
            const auto c = static_cast<unsigned char>(text[byte]);
            if ((c & 0xC0) != 0x80) {
                unit += c >= 0xF0 ? 2 : 1;
            }
        }
    };
    for (const std::string_view word : shownWords(text, Platform::Linux)) {
        advanceTo(static_cast<std::size_t>(word.data() - text.data()));
        const std::size_t from = unit;
        advanceTo(byte + word.size());
        words.push_back({from, unit});
    }
    return words;
}

// Where each character (a grapheme: a letter with its marks, a surrogate pair) begins.
std::vector<bool> characterStartsOf(const QString& text) {
    std::vector<bool> starts(static_cast<std::size_t>(text.size()) + 1, false);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at != -1; at = graphemes.toNextBoundary()) {
        starts[static_cast<std::size_t>(at)] = true;
    }
    starts.back() = true;
    return starts;
}

// Widths as the font draws a run on its own; a character's width is kept, since long
// arguments repeat few.
class FontMeasure final : public TextMeasure {
  public:
    FontMeasure(const QString& text, const std::vector<bool>& starts, const QFont& font)
        : text_(text), starts_(starts), metrics_(font) {}

    double widthOf(TextSpan run) override {
        if (run.to == run.from + 1) {
            qreal& known = units_[text_[static_cast<qsizetype>(run.from)].unicode()];
            if (known < 0) {
                known = metrics_.horizontalAdvance(text_[static_cast<qsizetype>(run.from)]);
            }
            return known;
        }
        const QString part =
            text_.mid(static_cast<qsizetype>(run.from), static_cast<qsizetype>(run.to - run.from));
        if (characterEnd(run.from) != run.to) {
            return metrics_.horizontalAdvance(part);
        }
        const auto known = characters_.constFind(part);
        if (known != characters_.constEnd()) {
            return *known;
        }
        return *characters_.insert(part, metrics_.horizontalAdvance(part));
    }
    std::size_t characterEnd(std::size_t at) override {
        std::size_t end = at + 1;
        while (!starts_[end]) {
            ++end;
        }
        return end;
    }
    bool isPathSeparator(std::size_t at) override {
        return text_[static_cast<qsizetype>(at)] == QLatin1Char('/');
    }
    bool isBlank(std::size_t at) override {
        return text_[static_cast<qsizetype>(at)] == QLatin1Char(' ');
    }
    double blankWidth() override { return metrics_.horizontalAdvance(QLatin1Char(' ')); }

  private:
    const QString& text_;
    const std::vector<bool>& starts_;
    QFontMetricsF metrics_;
    std::vector<qreal> units_ = std::vector<qreal>(0x10000, -1);
    QHash<QString, qreal> characters_;
};

// ---- What assistive technology reads ------------------------------------------------------

// The text as a read-only multi-line text with the command line as its content, named for
// what it is.
class CommandTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit CommandTextAccessible(CommandText* text)
        : QAccessibleWidget(text, QAccessible::EditableText, QString()) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return QString::fromUtf8(commandTextName);
            case QAccessible::Value:
                return line();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && selectionCount() == 1) {
            *start = static_cast<int>(box()->selectionStart());
            *end = static_cast<int>(box()->selectionEnd());
        }
    }
    int selectionCount() const override {
        return box()->selectionStart() != box()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int start, int end) override { box()->select(start, end); }
    void removeSelection(int) override {
        box()->select(box()->cursorPosition(), box()->cursorPosition());
    }
    void setSelection(int, int start, int end) override { box()->select(start, end); }
    int cursorPosition() const override { return static_cast<int>(box()->cursorPosition()); }
    void setCursorPosition(int position) override { box()->select(position, position); }
    QString text(int start, int end) const override { return line().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(line().size()); }
    QRect characterRect(int offset) const override {
        const QRectF inViewport = box()->characterRect(offset);
        return QRect(box()->viewport()->mapToGlobal(inViewport.topLeft().toPoint()),
                     inViewport.size().toSize());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return static_cast<int>(box()->positionAt(box()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int) override { box()->scrollToPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return QString();
    }

  private:
    CommandText* box() const { return static_cast<CommandText*>(widget()); }
    const QString& line() const { return box()->commandLine(); }
};

QAccessibleInterface* commandTextInterface(const QString&, QObject* object) {
    if (auto* text = dynamic_cast<CommandText*>(object)) {
        return new CommandTextAccessible(text);
    }
    return nullptr;
}

void installCommandTextAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(commandTextInterface);
        return true;
    }();
    (void)installed;
}

// The part of the screen the box may take: the screen of its owner, or the primary one.
QRect availableArea(QWidget* owner) {
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// ---- The text ------------------------------------------------------------------------------

CommandText::CommandText(const QString& commandLine, QWidget* parent)
    : QAbstractScrollArea(parent),
      commandLine_(commandLine),
      words_(wordsOf(commandLine)),
      characterStarts_(characterStartsOf(commandLine)) {
    installCommandTextAccessibility();
    setObjectName(QStringLiteral("commandText"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    lineHeight_ = std::max(1, QFontMetrics(font()).lineSpacing());
}

CommandText::~CommandText() = default;

void CommandText::layOut(int width) {
    drawn_.clear();
    laidOutWidth_ = width;
    lineHeight_ = std::max(1, QFontMetrics(font()).lineSpacing());
    FontMeasure measure(commandLine_, characterStarts_, font());
    lines_ = commandTextLines(words_, std::max(1, width - 2 * margin_), measure);
    double widest = 0;
    for (const TextLine& line : lines_) {
        widest = std::max(widest, line.right());
    }
    widestLine_ = static_cast<int>(std::ceil(widest)) + 2 * margin_;
}

void CommandText::updateScrollBar() {
    verticalScrollBar()->setSingleStep(lineHeight_);
    verticalScrollBar()->setPageStep(std::max(lineHeight_, viewport()->height() - lineHeight_));
    verticalScrollBar()->setRange(0, std::max(0, heightOfLines() - viewport()->height()));
}

int CommandText::widthWithin(int width) {
    layOut(width);
    return widestLine_;
}

int CommandText::heightOfLines() const {
    return static_cast<int>(lines_.size()) * lineHeight_ + 2 * margin_;
}

QSize CommandText::sizeHint() const {
    return {laidOutWidth_ > 0 ? laidOutWidth_ : 400, heightOfLines()};
}

void CommandText::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The whole width when the lines fit the height there, else beside the scroll bar; the
    // first line shown stays in view.
    const qsizetype shown = lines_.empty() ? 0 : positionAt(QPointF(margin_, margin_));
    const int full = contentsRect().width();
    fitTo(full);
    if (heightOfLines() > contentsRect().height()) {
        fitTo(full - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    }
    updateScrollBar();
    scrollToPosition(shown);
}

void CommandText::fitTo(int width) {
    // Lines cut for one width are the lines of every width down to their widest.
    if (width < widestLine_ || width > laidOutWidth_) {
        layOut(width);
    }
}

void CommandText::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layOut(viewport()->width());
        updateScrollBar();
        viewport()->update();
    }
}

QTextLayout& CommandText::drawnPiece(const LinePiece& piece) const {
    auto& layout = drawn_[piece.span.from];
    if (!layout) {
        const auto length = static_cast<int>(piece.span.to - piece.span.from);
        layout = std::make_unique<QTextLayout>(
            commandLine_.mid(static_cast<qsizetype>(piece.span.from), length), font());
        // Each piece a paragraph of its own that reads left to right: no right-to-left name
        // moves across another argument.
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setNumColumns(length);
        line.setPosition({0, 0});
        layout->endLayout();
    }
    return *layout;
}

QPointF CommandText::topLeftOf(std::size_t line, const LinePiece& piece) const {
    return {margin_ + piece.left,
            static_cast<qreal>(margin_ + static_cast<int>(line) * lineHeight_ -
                               verticalScrollBar()->value())};
}

CommandText::Place CommandText::placeOf(qsizetype position) const {
    const auto at = static_cast<std::size_t>(position);
    // The first line whose last piece ends at or after the position.
    const auto line = std::partition_point(lines_.begin(), lines_.end(), [&](const TextLine& l) {
        return !l.pieces.empty() && l.pieces.back().span.to < at;
    });
    if (line == lines_.end()) {
        return {lines_.size() - 1, lines_.back().pieces.size() - 1};
    }
    const auto piece = std::partition_point(line->pieces.begin(), line->pieces.end(),
                                            [&](const LinePiece& p) { return p.span.to < at; });
    return {
        static_cast<std::size_t>(line - lines_.begin()),
        static_cast<std::size_t>(std::min(piece, line->pieces.end() - 1) - line->pieces.begin())};
}

QRectF CommandText::characterRect(qsizetype position) const {
    if (lines_.empty() || lines_.back().pieces.empty()) {
        return {};
    }
    const Place place = placeOf(position);
    const LinePiece& piece = lines_[place.line].pieces[place.piece];
    const QPointF topLeft = topLeftOf(place.line, piece);
    const QTextLine line = drawnPiece(piece).lineAt(0);
    const auto inPiece = static_cast<int>(
        std::clamp<qsizetype>(position - static_cast<qsizetype>(piece.span.from), 0,
                              static_cast<qsizetype>(piece.span.to - piece.span.from)));
    const qreal left = line.cursorToX(inPiece);
    const qreal right = inPiece < line.textLength() ? line.cursorToX(inPiece + 1) : left;
    return {topLeft.x() + std::min(left, right), topLeft.y(), std::abs(right - left),
            static_cast<qreal>(lineHeight_)};
}

qsizetype CommandText::positionAt(QPointF point) const {
    if (lines_.empty() || lines_.back().pieces.empty()) {
        return 0;
    }
    const int y = static_cast<int>(point.y()) - margin_ + verticalScrollBar()->value();
    const auto line = static_cast<std::size_t>(
        std::clamp(y / lineHeight_, 0, static_cast<int>(lines_.size()) - 1));
    const std::vector<LinePiece>& pieces = lines_[line].pieces;
    const qreal x = point.x() - margin_;
    // The piece under the point, or the last before it; in the blank after a piece, its end.
    auto piece = std::partition_point(pieces.begin(), pieces.end(),
                                      [&](const LinePiece& p) { return p.left <= x; });
    if (piece != pieces.begin()) {
        --piece;
    }
    if (x > piece->left + piece->width) {
        return static_cast<qsizetype>(piece->span.to);
    }
    const int inPiece = drawnPiece(*piece).lineAt(0).xToCursor(x - piece->left);
    return static_cast<qsizetype>(piece->span.from) + inPiece;
}

void CommandText::scrollToPosition(qsizetype position) {
    if (lines_.empty() || lines_.back().pieces.empty()) {
        return;
    }
    const int top = margin_ + static_cast<int>(placeOf(position).line) * lineHeight_;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value()) {
        bar->setValue(top - margin_);
    } else if (top + lineHeight_ > bar->value() + viewport()->height()) {
        bar->setValue(top + lineHeight_ + margin_ - viewport()->height());
    }
}

void CommandText::select(qsizetype anchor, qsizetype cursor) {
    const qsizetype length = commandLine_.size();
    anchor_ = std::clamp<qsizetype>(anchor, 0, length);
    cursor_ = std::clamp<qsizetype>(cursor, 0, length);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent selected(this, static_cast<int>(selectionStart()),
                                               static_cast<int>(selectionEnd()));
        QAccessible::updateAccessibility(&selected);
        QAccessibleTextCursorEvent moved(this, static_cast<int>(cursor_));
        QAccessible::updateAccessibility(&moved);
    }
}

void CommandText::copy() const {
    if (selectionStart() != selectionEnd()) {
        QGuiApplication::clipboard()->setText(
            commandLine_.mid(selectionStart(), selectionEnd() - selectionStart()));
    }
}

// ---- Drawing and input ----------------------------------------------------------------------

void CommandText::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int scrolled = verticalScrollBar()->value();
    const int first = std::max(0, (scrolled - margin_) / lineHeight_);
    const int last = (scrolled + viewport()->height()) / lineHeight_;
    const auto from = static_cast<std::size_t>(selectionStart());
    const auto to = static_cast<std::size_t>(selectionEnd());
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    for (auto i = static_cast<std::size_t>(first);
         i < lines_.size() && i <= static_cast<std::size_t>(last); ++i) {
        const std::vector<LinePiece>& pieces = lines_[i].pieces;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const LinePiece& piece = pieces[p];
            const QPointF topLeft = topLeftOf(i, piece);
            QList<QTextLayout::FormatRange> selections;
            if (from < piece.span.to && to > piece.span.from) {
                const std::size_t start = std::max(from, piece.span.from);
                selections.append({static_cast<int>(start - piece.span.from),
                                   static_cast<int>(std::min(to, piece.span.to) - start),
                                   selected});
            }
            // The blank after a piece, when the selection holds it.
            if (p + 1 < pieces.size() && from <= piece.span.to && to > piece.span.to) {
                painter.fillRect(QRectF(topLeft.x() + piece.width, topLeft.y(),
                                        pieces[p + 1].left - piece.left - piece.width, lineHeight_),
                                 palette().brush(QPalette::Highlight));
            }
            drawnPiece(piece).draw(&painter, topLeft, selections);
        }
    }
    if (hasFocus() && !lines_.empty() && !lines_.back().pieces.empty()) {
        const Place place = placeOf(cursor_);
        const LinePiece& piece = lines_[place.line].pieces[place.piece];
        drawnPiece(piece).drawCursor(&painter, topLeftOf(place.line, piece),
                                     static_cast<int>(std::clamp<qsizetype>(
                                         cursor_ - static_cast<qsizetype>(piece.span.from), 0,
                                         static_cast<qsizetype>(piece.span.to - piece.span.from))));
    }
}

void CommandText::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::SelectAll) {
        select(0, commandLine_.size());
        return;
    }
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    const auto moveTo = [&](qsizetype position) {
        select(extend ? anchor_ : position, position);
        scrollToPosition(position);
    };
    switch (event->key()) {
        case Qt::Key_Left: {
            qsizetype at = std::max<qsizetype>(0, cursor_ - 1);
            while (at > 0 && !characterStarts_[static_cast<std::size_t>(at)]) {
                --at;
            }
            moveTo(at);
            return;
        }
        case Qt::Key_Right: {
            qsizetype at = std::min(commandLine_.size(), cursor_ + 1);
            while (at < commandLine_.size() && !characterStarts_[static_cast<std::size_t>(at)]) {
                ++at;
            }
            moveTo(at);
            return;
        }
        case Qt::Key_Home:
            moveTo((event->modifiers() & Qt::ControlModifier) != 0
                       ? 0
                       : static_cast<qsizetype>(
                             lines_[placeOf(cursor_).line].pieces.front().span.from));
            return;
        case Qt::Key_End:
            moveTo(
                (event->modifiers() & Qt::ControlModifier) != 0
                    ? commandLine_.size()
                    : static_cast<qsizetype>(lines_[placeOf(cursor_).line].pieces.back().span.to));
            return;
        default:
            // Enter and Esc go on to the box; the arrows up and down and the page keys scroll.
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void CommandText::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const qsizetype at = positionAt(event->position());
        select((event->modifiers() & Qt::ShiftModifier) != 0 ? anchor_ : at, at);
    }
}

void CommandText::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0) {
        const qsizetype at = positionAt(event->position());
        select(anchor_, at);
        scrollToPosition(at);
    }
}

void CommandText::mouseDoubleClickEvent(QMouseEvent* event) {
    // The argument under the pointer, as the shell reads it.
    const auto at = static_cast<std::size_t>(positionAt(event->position()));
    for (const TextSpan& word : words_) {
        if (word.from <= at && at <= word.to) {
            select(static_cast<qsizetype>(word.from), static_cast<qsizetype>(word.to));
            return;
        }
    }
}

void CommandText::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CommandText::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- The box ------------------------------------------------------------------------------

CommandBox::CommandBox(const QString& commandLine, const QString& caption, QWidget* owner)
    : QDialog(owner), text_(new CommandText(commandLine, this)) {
    setObjectName(QStringLiteral("commandBox"));
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);

    // The text sized by the command box's rule, the margins and OK around it; at least 360
    // pixels wide, as a box usually is, where there is room.
    const QRect area = availableArea(owner);
    const QMargins margins = layout->contentsMargins();
    const int besideText = margins.left() + margins.right();
    const int aboveAndBelowText =
        buttons->sizeHint().height() + margins.top() + margins.bottom() + layout->spacing();
    const TextSize size =
        commandTextSize({area.width(), area.height(), besideText, aboveAndBelowText,
                         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text_),
                         text_->lineHeight(), 200, 360},
                        *text_);
    text_->setMinimumSize(4 * text_->lineHeight(), text_->lineHeight() + 2 * text_->margin());
    resize(size.width + besideText, size.height + aboveAndBelowText);
    text_->setFocus();
}

}  // namespace pellomar
