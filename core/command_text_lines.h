#pragma once

#include <cstddef>
#include <vector>

namespace pellomar {

// A stretch of a shown command line's text, as positions of its code units.
struct TextSpan {
    std::size_t from = 0;
    std::size_t to = 0;
};

// A run that a box draws on its own, so no right-to-left name reads across another: a whole
// argument, or the part of an over-long one that a line holds.
struct LinePiece {
    TextSpan span;
    double left = 0;
    double width = 0;
};

struct TextLine {
    std::vector<LinePiece> pieces;

    double right() const { return pieces.empty() ? 0 : pieces.back().left + pieces.back().width; }
};

// What a box knows of the text it lays out: how wide a run is when drawn on its own, where the
// character at a position ends (a letter with its combining marks is one), which characters
// part a path and which are blanks.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual double widthOf(TextSpan run) = 0;
    virtual std::size_t characterEnd(std::size_t at) = 0;
    virtual bool isPathSeparator(std::size_t at) = 0;
    virtual bool isBlank(std::size_t at) = 0;
    virtual double blankWidth() = 0;
};

// The words of a command line in lines no wider than `width`, each word drawn apart: lines break
// only between words. A word longer than a line begins a line of its own and is broken after
// the last path separator that still fits, or, where the line holds none, after the last
// character that fits and stands next to no blank; every line holds at least one character. Each
// word is measured as far as a line reaches, so the time grows with the text, however long one word
// is.
std::vector<TextLine> commandTextLines(const std::vector<TextSpan>& words, double width,
                                       TextMeasure& measure);

}  // namespace pellomar
