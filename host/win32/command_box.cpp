/*
 * Shows a command line in a modal, resizable box whose text is wrapped and drawn here, with
 * selection, copying and answers for assistive tools. showCommandBox keeps the text object on its
 * stack and hands it through the dialog to the child window, whose procedure finds it again for
 * its messages. The font comes first, then the box is sized from the text's layout, then the text
 * takes the focus. Painting, hit testing, keys and scrolling read the lines of the last layout.
 * Positions are UTF-16 offsets into the whole command line, however it is wrapped.
 */
#include "host/win32/command_box.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/command_box_size.h"
#include "core/command_line_words.h"
#include "core/command_text_lines.h"
#include "core/messages.h"
#include "host/win32/dialog_template.h"
#include "host/win32/named_text_accessible.h"
#include "platform/win32/wide_text.h"

namespace pellomar {

namespace {

constexpr wchar_t commandTextClass[] = L"PellomarCommandText";

// The words of the shown line as spans of its UTF-16 text.
std::vector<TextSpan> wordsOf(const std::string& commandLine) {
    std::vector<TextSpan> words;
    // The words are views into commandLine, so a pointer difference gives a word's byte offset.
    // They must come in ascending order, as both counters move forward.
    std::size_t byte = 0;
    std::size_t unit = 0;
    const auto advanceTo = [&](std::size_t end) {
        // Converts the bytes since the last stop and counts the units: in "é x" the é is two bytes
        // but one unit, so x lies at byte 3 and unit 2.
        unit += toWide(std::string_view(commandLine).substr(byte, end - byte)).size();
        byte = end;
    };
    for (const std::string_view word : shownWords(commandLine, Platform::Windows)) {
        advanceTo(static_cast<std::size_t>(word.data() - commandLine.data()));
        const std::size_t from = unit;
        advanceTo(byte + word.size());
        words.push_back({from, unit});
    }
    return words;
}

// Where each character begins: never inside a surrogate pair, nor before a combining mark.
std::vector<bool> characterStartsOf(const std::wstring& text) {
    std::vector<WORD> types(text.size());
    if (!text.empty()) {
        GetStringTypeW(CT_CTYPE3, text.data(), static_cast<int>(text.size()), types.data());
    }
    // One entry more than the text has units, true for its end, so a search for the next start
    // stops there. An e, a combining acute and an x give true, false, true and true.
    std::vector<bool> starts(text.size() + 1, true);
    for (std::size_t i = 1; i < text.size(); ++i) {
        starts[i] = !IS_LOW_SURROGATE(text[i]) && (types[i] & C3_NONSPACING) == 0;
    }
    return starts;
}

// ---- The text: the command line, laid out and drawn by us -------------------------------------

class CommandText : public CommandTextLayout {
  public:
    // characterStarts_ reads line_, so line_ must stay declared before it: members are initialised
    // in the order of their declaration.
    CommandText(const std::string& commandLine)
        : line_(toWide(commandLine)),
          words_(wordsOf(commandLine)),
          characterStarts_(characterStartsOf(line_)) {}

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The width its widest line takes when laid out within `width`, margins included, and the
    // height of its lines then.
    int widthWithin(int width) override;
    int heightOfLines() const override {
        return static_cast<int>(lines_.size()) * lineHeight_ + 2 * margin_;
    }
    int lineHeight() const { return lineHeight_; }

  private:
    struct Place {
        std::size_t line = 0;
        std::size_t piece = 0;
    };

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void layOut(int width);
    void fitTo(int width);
    void updateScrollBar();
    void scrollTo(int top);
    void paint();
    void select(std::size_t anchor, std::size_t cursor);
    void copy() const;
    void placeCaret() const;
    void keyDown(WPARAM key);
    Place placeOf(std::size_t position) const;
    POINT pointOf(std::size_t position) const;
    std::size_t positionAt(POINT point) const;
    void scrollIntoView(std::size_t position);
    int visibleLines() const;
    std::wstring_view textOf(TextSpan span) const {
        return std::wstring_view(line_).substr(span.from, span.to - span.from);
    }

    HWND window_ = nullptr;
    // Borrowed from the sender of WM_SETFONT and not deleted here; while it is null, the stock GUI
    // font is measured and drawn instead.
    HFONT font_ = nullptr;
    std::wstring line_;
    std::vector<TextSpan> words_;
    std::vector<bool> characterStarts_;
    std::vector<TextLine> lines_;
    // Negative until the first layout; handle tests it before touching the lines.
    int laidOutWidth_ = -1;
    int widestLine_ = 0;
    int lineHeight_ = 1;
    int margin_ = 2;
    int top_ = 0;  // the first line shown
    // The selection lies between these two, in either order: the anchor stays where it began, the
    // cursor moves and carries the caret. Equal means nothing is selected.
    std::size_t anchor_ = 0;
    std::size_t cursor_ = 0;
};

// Widths as GDI draws a run on its own; a character's width is kept, since long arguments
// repeat few.
class DeviceMeasure final : public TextMeasure {
  public:
    DeviceMeasure(HDC dc, const std::wstring& text, const std::vector<bool>& starts)
        : dc_(dc), text_(text), starts_(starts) {}

    double widthOf(TextSpan run) override {
        const std::wstring_view part = std::wstring_view(text_).substr(run.from, run.to - run.from);
        if (part.size() == 1) {
            double& known = units_[part[0]];
            if (known < 0) {
                known = extentOf(part);
            }
            return known;
        }
        // A run of several characters is measured whole and not kept; in scripts that join letters
        // its width need not be the sum of theirs.
        if (characterEnd(run.from) != run.to) {
            return extentOf(part);
        }
        // Here the run is one character of several units, such as a surrogate pair or a letter
        // with its marks, so its text is the key.
        const auto [known, added] = characters_.try_emplace(std::wstring(part), 0);
        if (added) {
            known->second = extentOf(part);
        }
        return known->second;
    }
    std::size_t characterEnd(std::size_t at) override {
        std::size_t end = at + 1;
        while (!starts_[end]) {
            ++end;
        }
        return end;
    }
    bool isPathSeparator(std::size_t at) override {
        return text_[at] == L'\\' || text_[at] == L'/';
    }
    bool isBlank(std::size_t at) override { return text_[at] == L' '; }
    double blankWidth() override { return extentOf(L" "); }

    int extentOf(std::wstring_view part) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, part.data(), static_cast<int>(part.size()), &size);
        return static_cast<int>(size.cx);
    }

  private:
    HDC dc_;
    const std::wstring& text_;
    const std::vector<bool>& starts_;
    std::vector<double> units_ = std::vector<double>(0x10000, -1);
    std::unordered_map<std::wstring, double> characters_;
};

// A device context of the text's window with its font chosen, for as long as it lives.
class FontDc {
  public:
    FontDc(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
        previous_ = SelectObject(dc_, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~FontDc() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

void CommandText::layOut(int width) {
    laidOutWidth_ = width;
    const FontDc dc(window_, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    lineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    // The margin follows the font, so it is needed before the lines are cut: a width of 400 and an
    // average character of 7 give a margin of 3 and leave 394 for the lines.
    margin_ = std::max(2, static_cast<int>(metrics.tmAveCharWidth) / 2);
    DeviceMeasure measure(dc.get(), line_, characterStarts_);
    lines_ = commandTextLines(words_, std::max(1, width - 2 * margin_), measure);
    double widest = 0;
    for (const TextLine& line : lines_) {
        widest = std::max(widest, line.right());
    }
    widestLine_ = static_cast<int>(widest + 0.5) + 2 * margin_;
}

// Lines cut for one width are the lines of every width down to their widest.
void CommandText::fitTo(int width) {
    // Laid out for 500 with the widest line at 420, a width from 420 to 500 keeps the lines. A
    // narrower one would cut text off, a wider one might let more onto a line.
    if (width < widestLine_ || width > laidOutWidth_) {
        layOut(width);
    }
}

int CommandText::widthWithin(int width) {
    // Lays out even when the width is unchanged and leaves those lines in place, so a call of
    // heightOfLines that follows answers for this width.
    layOut(width);
    return widestLine_;
}

int CommandText::visibleLines() const {
    RECT client{};
    GetClientRect(window_, &client);
    // Whole lines count: 100 pixels with margins of 3 and lines of 16 show 5. At least one, so a
    // page step still moves in a very low window.
    return std::max(1, static_cast<int>(client.bottom - 2 * margin_) / lineHeight_);
}

void CommandText::updateScrollBar() {
    // Fewer lines or a taller window can leave top_ too far down, so it is brought back first.
    // With 10 lines and 4 visible it is at most 6.
    top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(lines_.size()) - visibleLines()));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The last line, not the last top: Windows itself limits the position to nMax - nPage + 1, for
    // 10 lines and 4 visible 9 - 4 + 1 = 6, and hides the bar when one page holds the whole range.
    info.nMax = static_cast<int>(lines_.size()) - 1;
    info.nPage = static_cast<UINT>(visibleLines());
    info.nPos = top_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

// Accepts values out of range, so callers may pass top_ - 1 at the top, or the number of lines for
// the bottom, without a test of their own. When nothing changes, nothing is repainted.
void CommandText::scrollTo(int top) {
    const int last = std::max(0, static_cast<int>(lines_.size()) - visibleLines());
    top = std::clamp(top, 0, last);
    if (top != top_) {
        top_ = top;
        SetScrollPos(window_, SB_VERT, top_, TRUE);
        InvalidateRect(window_, nullptr, TRUE);
        placeCaret();
    }
}

// A binary search over the lines, then over the line's pieces. It relies on both being in text
// order, on at least one line and on a piece in each. Where one line ends at the position the next
// begins, the earlier is chosen; a position past the text gives the last piece.
CommandText::Place CommandText::placeOf(std::size_t position) const {
    // The first line whose last piece ends at or after the position.
    const auto line = std::partition_point(lines_.begin(), lines_.end(), [&](const TextLine& l) {
        return l.pieces.back().span.to < position;
    });
    if (line == lines_.end()) {
        return {lines_.size() - 1, lines_.back().pieces.size() - 1};
    }
    // The search stops short of the last piece, so without an earlier match it gives that piece
    // and not the end iterator. A position inside the gap between two pieces gives the later one.
    const auto piece =
        std::partition_point(line->pieces.begin(), line->pieces.end() - 1,
                             [&](const LinePiece& p) { return p.span.to < position; });
    return {static_cast<std::size_t>(line - lines_.begin()),
            static_cast<std::size_t>(piece - line->pieces.begin())};
}

POINT CommandText::pointOf(std::size_t position) const {
    const Place place = placeOf(position);
    const LinePiece& piece = lines_[place.line].pieces[place.piece];
    const FontDc dc(window_, font_);
    // A position in the gap before the piece moves to its start: with pieces 0 to 5 and 8 to 12,
    // position 6 is shown at 8.
    const std::size_t inPiece = std::clamp(position, piece.span.from, piece.span.to);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), line_.data() + piece.span.from,
                          static_cast<int>(inPiece - piece.span.from), &size);
    return {margin_ + static_cast<int>(piece.left) + static_cast<int>(size.cx),
            margin_ + (static_cast<int>(place.line) - top_) * lineHeight_};
}

std::size_t CommandText::positionAt(POINT point) const {
    const int line = std::clamp(top_ + (static_cast<int>(point.y) - margin_) / lineHeight_, 0,
                                static_cast<int>(lines_.size()) - 1);
    const std::vector<LinePiece>& pieces = lines_[static_cast<std::size_t>(line)].pieces;
    const double x = point.x - margin_;
    auto piece = std::partition_point(pieces.begin(), pieces.end(),
                                      [&](const LinePiece& p) { return p.left <= x; });
    if (piece != pieces.begin()) {
        --piece;
    }
    if (x >= piece->left + piece->width) {
        return piece->span.to;
    }
    // The characters left of the point, then the nearer edge of the one under it.
    const std::wstring_view text = textOf(piece->span);
    const FontDc dc(window_, font_);
    std::vector<int> extents(text.size());
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc.get(), text.data(), static_cast<int>(text.size()),
                          static_cast<int>(x - piece->left), &fit, extents.data(), &size);
    std::size_t at = piece->span.from + static_cast<std::size_t>(std::max(fit, 0));
    if (fit >= 0 && static_cast<std::size_t>(fit) < text.size()) {
        // Extents add up from the piece's start. With 8, 15 and 24 and a point at 20, two
        // characters fit and the middle of the third is at 19.5, so the position goes after it.
        const int left = fit > 0 ? extents[static_cast<std::size_t>(fit) - 1] : 0;
        if (x - piece->left > (left + extents[static_cast<std::size_t>(fit)]) / 2.0) {
            ++at;
        }
    }
    // The nearer edge may lie within a surrogate pair or before a combining mark; moving on to the
    // next start keeps the selection from splitting a character.
    while (at < line_.size() && !characterStarts_[at]) {
        ++at;
    }
    return at;
}

void CommandText::scrollIntoView(std::size_t position) {
    const int line = static_cast<int>(placeOf(position).line);
    if (line < top_) {
        scrollTo(line);
    } else if (line >= top_ + visibleLines()) {
        scrollTo(line - visibleLines() + 1);
    }
}

void CommandText::placeCaret() const {
    if (GetFocus() == window_) {
        const POINT at = pointOf(cursor_);
        SetCaretPos(at.x, at.y);
    }
}

void CommandText::select(std::size_t anchor, std::size_t cursor) {
    // Both ends are set nowhere else, so they stay within the text whatever number EM_SETSEL
    // passes. This does not scroll; callers that want the cursor in view call scrollIntoView
    // afterwards.
    anchor_ = std::min(anchor, line_.size());
    cursor_ = std::min(cursor, line_.size());
    InvalidateRect(window_, nullptr, TRUE);
    placeCaret();
}

void CommandText::copy() const {
    const std::size_t from = std::min(anchor_, cursor_);
    const std::size_t to = std::max(anchor_, cursor_);
    // Tested before the clipboard is opened and emptied, so copying with nothing selected leaves
    // its contents alone.
    if (from == to || !OpenClipboard(window_)) {
        return;
    }
    EmptyClipboard();
    // Taken from the command line and not from the lines as drawn, so wrapping puts no line breaks
    // into the copy.
    const std::wstring_view text = std::wstring_view(line_).substr(from, to - from);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copied = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), copied);
        copied[text.size()] = L'\0';
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds the system owns the memory, so it is freed here after a
        // failure alone.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

// Each piece is drawn by a call of its own, so the system's bidirectional ordering stays within
// it: no right-to-left name moves across another argument. A piece partly selected is drawn in
// its three parts.
void CommandText::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    const HGDIOBJ previous =
        SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, OPAQUE);
    const std::size_t from = std::min(anchor_, cursor_);
    const std::size_t to = std::max(anchor_, cursor_);
    const auto drawRun = [&](int x, int y, TextSpan run, bool selected) {
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // Each character as wide as it was measured: Wine draws some narrower than it measures
        // them, which would leave the pieces of a line unevenly apart.
        const std::wstring_view text = textOf(run);
        std::vector<INT> advances(text.size());
        SIZE size{};
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr,
                              advances.data(), &size);
        // Turns running totals into single widths, from the back because each step still needs the
        // total before it: 8, 15, 24 become 8, 7, 9.
        for (std::size_t i = advances.size(); i-- > 1;) {
            advances[i] -= advances[i - 1];
        }
        ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()),
                    advances.data());
        return x + static_cast<int>(size.cx);
    };
    // The lines that meet the area to repaint: for 40 to 80, a margin of 3 and lines of 16, they
    // run from top_ + 2 to top_ + 4.
    const int first =
        std::max(top_, top_ + (static_cast<int>(paint.rcPaint.top) - margin_) / lineHeight_);
    const int last = top_ + (static_cast<int>(paint.rcPaint.bottom) - margin_) / lineHeight_;
    for (int i = first; i <= last && i < static_cast<int>(lines_.size()); ++i) {
        const int y = margin_ + (i - top_) * lineHeight_;
        const std::vector<LinePiece>& pieces = lines_[static_cast<std::size_t>(i)].pieces;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const TextSpan span = pieces[p].span;
            int x = margin_ + static_cast<int>(pieces[p].left);
            if (from <= span.from && to >= span.to) {
                x = drawRun(x, y, span, from < to);
            } else if (from >= span.to || to <= span.from) {
                x = drawRun(x, y, span, false);
            } else {
                const std::size_t start = std::max(from, span.from);
                const std::size_t end = std::min(to, span.to);
                x = drawRun(x, y, {span.from, start}, false);
                x = drawRun(x, y, {start, end}, true);
                x = drawRun(x, y, {end, span.to}, false);
            }
            // The blank after the piece, when the selection holds it.
            if (p + 1 < pieces.size() && from <= span.to && to > span.to) {
                // No run covers the gap between pieces, so it is filled here: with pieces 0 to 5
                // and 6 to 9, a selection from 3 to 6 fills it and one from 3 to 5 does not.
                const RECT blank{x, y, margin_ + static_cast<int>(pieces[p + 1].left),
                                 y + lineHeight_};
                FillRect(dc, &blank, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
        }
    }
    SelectObject(dc, previous);
    EndPaint(window_, &paint);
}

void CommandText::keyDown(WPARAM key) {
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    // Shift keeps the anchor and so stretches the selection; without it both ends meet at the new
    // position.
    const auto moveTo = [&](std::size_t position) {
        select(extend ? anchor_ : position, position);
        scrollIntoView(position);
    };
    switch (key) {
        case VK_LEFT: {
            // Steps back one unit, then on to a start: behind an e with a combining acute,
            // position 2 goes by way of 1 to 0.
            std::size_t at = cursor_ > 0 ? cursor_ - 1 : 0;
            while (at > 0 && !characterStarts_[at]) {
                --at;
            }
            moveTo(at);
            break;
        }
        case VK_RIGHT: {
            std::size_t at = std::min(line_.size(), cursor_ + 1);
            while (at < line_.size() && !characterStarts_[at]) {
                ++at;
            }
            moveTo(at);
            break;
        }
        case VK_HOME:
            moveTo(control ? 0 : lines_[placeOf(cursor_).line].pieces.front().span.from);
            break;
        case VK_END:
            moveTo(control ? line_.size() : lines_[placeOf(cursor_).line].pieces.back().span.to);
            break;
        case VK_UP:
            scrollTo(top_ - 1);
            break;
        case VK_DOWN:
            scrollTo(top_ + 1);
            break;
        case VK_PRIOR:
            scrollTo(top_ - visibleLines());
            break;
        case VK_NEXT:
            scrollTo(top_ + visibleLines());
            break;
        default:
            break;
    }
}

LRESULT CALLBACK CommandText::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the pointer given to CreateWindowExW. It is kept in the window, which
    // does not own it, so the object must outlive the window.
    if (message == WM_NCCREATE) {
        auto* text =
            static_cast<CommandText*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        text->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(text));
    }
    auto* text = reinterpret_cast<CommandText*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE find no object yet. WM_NCCREATE itself must still
    // reach DefWindowProcW, whose result lets the creation go on.
    if (text == nullptr || message == WM_NCCREATE) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return text->handle(message, wParam, lParam);
}

// The lines may be read only after a layout; placeOf, for one, uses lines_.back(). WM_SETFONT is
// not held back, since the font has to be known before the first layout.
LRESULT CommandText::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Until the box has laid it out, the text has no lines to show, point at or scroll: a width
    // of one pixel would cut every character onto a line of its own.
    if (laidOutWidth_ < 0 &&
        (message == WM_SIZE || message == WM_SETFOCUS || message == WM_PAINT ||
         message == WM_KEYDOWN || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= EM_GETSEL && message <= EM_POSFROMCHAR))) {
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    switch (message) {
        // The text is the command line: a window text of our own, never a server's copy.
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(line_.size());
        case WM_GETTEXT: {
            // wParam counts the terminator too, and 0 - 1 would wrap to a huge count. A buffer of
            // 6 takes 5 units and the null.
            if (wParam == 0) {
                return 0;
            }
            const std::size_t count = std::min(line_.size(), static_cast<std::size_t>(wParam) - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            std::copy_n(line_.data(), count, buffer);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_SETTEXT:
            return FALSE;  // read-only
        case WM_GETOBJECT:
            // A read-only text to assistive technology, read through WM_GETTEXT, named for what
            // it is.
            return namedTextObject(window_, wParam, lParam, toWide(commandTextName));
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            // This calls layOut and not fitTo: the width is the same but the font's measures are
            // not, so the old lines cannot be kept. Before the first layout the font is just
            // stored.
            if (laidOutWidth_ >= 0) {
                layOut(laidOutWidth_);
                updateScrollBar();
            }
            if (LOWORD(lParam) != 0) {
                InvalidateRect(window_, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SIZE: {
            // The whole width when the lines fit the height there, else beside the scroll bar;
            // the first line shown stays in view.
            const std::size_t shown =
                lines_.empty() ? 0 : lines_[static_cast<std::size_t>(top_)].pieces[0].span.from;
            // The window's width, not the client's, which shrinks while the scroll bar shows: with
            // that one, the decision for or against the bar would depend on whether it is there
            // now.
            RECT window{};
            GetWindowRect(window_, &window);
            const int full = window.right - window.left;
            fitTo(full);
            // Lines that fit at the full width need no bar. Otherwise they are cut for what the
            // bar leaves: 400 with a bar of 17 leaves 383.
            if (heightOfLines() > HIWORD(lParam)) {
                fitTo(full - GetSystemMetrics(SM_CXVSCROLL));
            }
            // The new cut may have renumbered the lines, but a position in the text still finds
            // its place. updateScrollBar limits top_, so it has to come after this.
            top_ = static_cast<int>(placeOf(shown).line);
            updateScrollBar();
            InvalidateRect(window_, nullptr, TRUE);
            placeCaret();
            return 0;
        }
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_WINDOW));
            return 1;
        }
        case WM_VSCROLL: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(window_, SB_VERT, &info);
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    scrollTo(top_ - 1);
                    break;
                case SB_LINEDOWN:
                    scrollTo(top_ + 1);
                    break;
                case SB_PAGEUP:
                    scrollTo(top_ - visibleLines());
                    break;
                case SB_PAGEDOWN:
                    scrollTo(top_ + visibleLines());
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    scrollTo(info.nTrackPos);
                    break;
                case SB_TOP:
                    scrollTo(0);
                    break;
                case SB_BOTTOM:
                    scrollTo(static_cast<int>(lines_.size()));
                    break;
                default:
                    break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            scrollTo(top_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
            return 0;
        case WM_GETDLGCODE:
            // Arrows move in the text; Tab, Enter and Esc are the box's.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            keyDown(wParam);
            return 0;
        case WM_CHAR:
            if (wParam == 1) {  // Ctrl+A
                select(0, line_.size());
            } else if (wParam == 3) {  // Ctrl+C
                copy();
            }
            return 0;
        case WM_COPY:
            copy();
            return 0;
        case WM_SETFOCUS:
            // The caret is shared by the thread's windows, so it is made on gaining the focus and
            // destroyed on losing it. It starts hidden and is shown once placed.
            CreateCaret(window_, nullptr, 1, lineHeight_);
            placeCaret();
            ShowCaret(window_);
            return 0;
        case WM_KILLFOCUS:
            DestroyCaret();
            return 0;
        case WM_LBUTTONDOWN: {
            SetFocus(window_);
            // Capture keeps the moves coming when the pointer leaves the window, so a drag can go
            // on outside it; WM_MOUSEMOVE takes the capture as the sign of a drag.
            SetCapture(window_);
            const std::size_t at = positionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            select((wParam & MK_SHIFT) != 0 ? anchor_ : at, at);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (GetCapture() == window_) {
                const std::size_t at = positionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                select(anchor_, at);
                scrollIntoView(at);
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window_) {
                ReleaseCapture();
            }
            return 0;
        case WM_LBUTTONDBLCLK: {
            // The argument under the pointer, as the tool's runtime reads it.
            const std::size_t at = positionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // Both ends count, so a double click in the gap after a word, which positionAt puts at
            // the word's end, selects that word. No capture is taken, so moving before the release
            // leaves the selection as it is.
            for (const TextSpan& word : words_) {
                if (word.from <= at && at <= word.to) {
                    select(word.from, word.to);
                    break;
                }
            }
            return 0;
        }
        // What an edit answers of its lines and selection, for assistive tools.
        case EM_GETSEL:
            if (wParam != 0) {
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(std::min(anchor_, cursor_));
            }
            if (lParam != 0) {
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(std::max(anchor_, cursor_));
            }
            // The result has 16 bits for each end, so larger positions are capped: 70000 comes
            // back as 65535, while the pointers above receive it in full.
            return MAKELRESULT(std::min<std::size_t>(std::min(anchor_, cursor_), 0xFFFF),
                               std::min<std::size_t>(std::max(anchor_, cursor_), 0xFFFF));
        case EM_SETSEL: {
            const auto start = static_cast<INT_PTR>(wParam);
            const auto end = static_cast<INT_PTR>(lParam);
            // As in an edit control, a negative start drops the selection and a negative end means
            // the end of the text, so 0 and -1 select everything.
            if (start < 0) {
                select(cursor_, cursor_);
            } else {
                select(static_cast<std::size_t>(start),
                       end < 0 ? line_.size() : static_cast<std::size_t>(end));
            }
            return 0;
        }
        case EM_SCROLLCARET:
            scrollIntoView(cursor_);
            return TRUE;
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(lines_.size());
        case EM_GETFIRSTVISIBLELINE:
            return top_;
        case EM_LINEINDEX: {
            const auto line = static_cast<INT_PTR>(wParam) < 0 ? placeOf(cursor_).line
                                                               : static_cast<std::size_t>(wParam);
            return line < lines_.size()
                       ? static_cast<LRESULT>(lines_[line].pieces.front().span.from)
                       : -1;
        }
        case EM_LINELENGTH: {
            const TextLine& line = lines_[placeOf(static_cast<std::size_t>(wParam)).line];
            return static_cast<LRESULT>(line.pieces.back().span.to - line.pieces.front().span.from);
        }
        case EM_LINEFROMCHAR:
            return static_cast<LRESULT>(placeOf(static_cast<INT_PTR>(wParam) < 0
                                                    ? cursor_
                                                    : static_cast<std::size_t>(wParam))
                                            .line);
        case EM_POSFROMCHAR: {
            if (static_cast<std::size_t>(wParam) >= line_.size()) {
                return -1;
            }
            const POINT at = pointOf(static_cast<std::size_t>(wParam));
            return MAKELRESULT(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void registerCommandText() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // The box may be opened more than once in a process, and registering the same class again
    // would fail, so an existing registration is kept.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), commandTextClass, &existing)) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Without this style the second click would arrive as a plain WM_LBUTTONDOWN, and a double
    // click would select no word.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = CommandText::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    windowClass.lpszClassName = commandTextClass;
    RegisterClassExW(&windowClass);
}

// ---- The box -------------------------------------------------------------------------------

struct BoxData {
    CommandText& text;
    const std::wstring& caption;
};

struct BoxMetrics {
    int margin = 0;
    int okWidth = 0;
    int okHeight = 0;
};

BoxMetrics metricsOf(HWND box) {
    const HWND ok = GetDlgItem(box, IDOK);
    RECT okRect{};
    GetWindowRect(ok, &okRect);
    // Dialog units become pixels by the box's font. The horizontal result alone is used, so the
    // margins above and below equal those at the sides.
    RECT units{0, 0, 7, 7};
    MapDialogRect(box, &units);
    return {static_cast<int>(units.right), static_cast<int>(okRect.right - okRect.left),
            static_cast<int>(okRect.bottom - okRect.top)};
}

// The text above, OK below it on the right, in the box's client area as it is now.
void arrange(HWND box) {
    const BoxMetrics metrics = metricsOf(box);
    RECT client{};
    GetClientRect(box, &client);
    const int width = std::max(1, static_cast<int>(client.right) - 2 * metrics.margin);
    // One margin above the text, one between it and OK, one below: a client height of 200 with
    // margins of 10 and an OK of 25 leaves 145 for the text, and OK stands from 165 to 190. The
    // bound of 1 keeps a very small box from passing a negative size.
    const int height =
        std::max(1, static_cast<int>(client.bottom) - 3 * metrics.margin - metrics.okHeight);
    SetWindowPos(GetDlgItem(box, commandTextId), nullptr, metrics.margin, metrics.margin, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(box, IDOK), nullptr, client.right - metrics.margin - metrics.okWidth,
                 2 * metrics.margin + height, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The text sized by the command box's rule, the frame, the margins and OK around it; at least as
// wide as a message box usually is where there is room, and never narrower than OK. Centred on
// the work area.
void fitToTheCommandLine(HWND box, CommandText& text) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromWindow(GetParent(box) ? GetParent(box) : box, MONITOR_DEFAULTTONEAREST),
        &monitor);
    const RECT work = monitor.rcWork;
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const BoxMetrics metrics = metricsOf(box);
    // Growing an empty rectangle gives the frame alone: from -8 to 8 across is a frame width of
    // 16.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);

    const int besideText = frameWidth + 2 * metrics.margin;
    const int aboveAndBelowText = frameHeight + 3 * metrics.margin + metrics.okHeight;
    const TextSize size = commandTextSize({workWidth, workHeight, besideText, aboveAndBelowText,
                                           scrollBar, text.lineHeight(), 100, 300},
                                          text);

    const int boxWidth = std::max(size.width, metrics.okWidth) + besideText;
    const int boxHeight = size.height + aboveAndBelowText;
    SetWindowPos(box, nullptr, work.left + (workWidth - boxWidth) / 2,
                 work.top + (workHeight - boxHeight) / 2, boxWidth, boxHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos sends WM_SIZE when the size has changed; this call places the children even if
    // it has not.
    arrange(box);
}

INT_PTR CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* data = reinterpret_cast<BoxData*>(lParam);
            SetWindowTextW(box, data->caption.c_str());
            // First in the tab order, before OK.
            HWND text = CreateWindowExW(
                0, commandTextClass, nullptr,
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL, 0, 0, 1, 1, box,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandTextId)),
                GetModuleHandleW(nullptr), &data->text);
            SetWindowPos(text, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // This has to precede the sizing below, which would otherwise measure with the stock
            // font.
            SendMessageW(text, WM_SETFONT, static_cast<WPARAM>(SendMessageW(box, WM_GETFONT, 0, 0)),
                         FALSE);
            fitToTheCommandLine(box, data->text);
            // This comes after the sizing, because WM_SETFOCUS to a text not yet laid out goes to
            // DefWindowProcW and would make no caret.
            SetFocus(text);
            return FALSE;  // we set the focus ourselves
        }
        case WM_SIZE:
            arrange(box);
            return TRUE;
        case WM_GETMINMAXINFO: {
            // Room for OK and a line of text beside and above it, the frame around.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const BoxMetrics metrics = metricsOf(box);
            // At this size arrange leaves the text one OK's height: with an OK of 75 by 23 and
            // margins of 11 the client area is 225 by 79, and 79 - 33 - 23 = 23.
            RECT frame{0, 0, 3 * metrics.okWidth, 2 * metrics.okHeight + 3 * metrics.margin};
            AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
            limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
            return TRUE;
        }
        case WM_COMMAND:
            // Enter and a click on OK send IDOK, Esc and the caption's close button IDCANCEL. The
            // box has nothing to cancel, so both end it alike.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void showCommandBox(HWND owner, const std::string& commandLine, const std::wstring& caption) {
    registerCommandText();
    // It can live on the stack, since the modal call below returns after the box and its windows
    // are gone.
    CommandText text(commandLine);
    // Sizes are set when the box opens, from the text and the screen.
    DialogTemplate dialog(
        DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 200, 80,
        L"MS Shell Dlg", 8);
    // The size given here lasts, the position does not: metricsOf reads OK's size from its window,
    // and arrange moves it without resizing.
    dialog.addItem(buttonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 146, 59, 47, 14, IDOK,
                   L"OK");
    BoxData data{text, caption};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner, boxProcedure,
                            reinterpret_cast<LPARAM>(&data));
}

}  // namespace pellomar
