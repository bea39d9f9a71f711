#include "core/command_text_lines.h"

#include <optional>

namespace pellomar {

namespace {

// The characters of `run` from its start that fit into `room`, by the sum of their widths: the
// end of the last that fits, the end of the last path separator among them, and the last end
// that has no blank on either side.
struct Fitting {
    std::size_t end = 0;
    std::optional<std::size_t> afterSeparator;
    std::optional<std::size_t> awayFromBlanks;
};

Fitting fittingPart(TextSpan run, double room, TextMeasure& measure) {
    Fitting fitting{run.from, std::nullopt, std::nullopt};
    double used = 0;
    while (fitting.end < run.to) {
        const std::size_t end = measure.characterEnd(fitting.end);
        used += measure.widthOf({fitting.end, end});
        if (used > room) {
            break;
        }
        if (measure.isPathSeparator(fitting.end)) {
            fitting.afterSeparator = end;
        }
        if (!measure.isBlank(fitting.end) && (end == run.to || !measure.isBlank(end))) {
            fitting.awayFromBlanks = end;
        }
        fitting.end = end;
    }
    return fitting;
}

// Where a line cuts the over-long run, given how much of it fits: after its last separator,
// else after its last character that fits and stands next to no blank (a cut at a quoted blank
// would read as two arguments), at least after one character. Drawn together, characters can
// take more room than each alone (kerning, joining scripts), so a cut that is still too wide is
// tried again with less room. Gives the piece with its drawn width.
LinePiece cutOf(TextSpan run, double width, Fitting fitting, TextMeasure& measure) {
    double room = width;
    LinePiece piece{{run.from, run.from}, 0, 0};
    for (int attempt = 0; attempt < 3; ++attempt) {
        piece.span.to =
            fitting.afterSeparator.value_or(fitting.awayFromBlanks.value_or(fitting.end));
        if (piece.span.to == run.from) {
            piece.span.to = measure.characterEnd(run.from);
            piece.width = measure.widthOf(piece.span);
            return piece;
        }
        piece.width = measure.widthOf(piece.span);
        if (piece.width <= width) {
            return piece;
        }
        room -= piece.width - width;
        fitting = fittingPart(run, room, measure);
    }
    return piece;
}

// The whole word's drawn width when it fits into the room its characters fit in.
std::optional<double> widthIfAllFits(TextSpan word, double room, const Fitting& fitting,
                                     TextMeasure& measure) {
    if (fitting.end != word.to) {
        return std::nullopt;
    }
    const double drawn = measure.widthOf(word);
    return drawn <= room ? std::optional(drawn) : std::nullopt;
}

}  // namespace

std::vector<TextLine> commandTextLines(const std::vector<TextSpan>& words, double width,
                                       TextMeasure& measure) {
    std::vector<TextLine> lines(1);
    const double blank = measure.blankWidth();
    for (TextSpan word : words) {
        TextLine* line = &lines.back();
        if (!line->pieces.empty()) {
            // Measured by its characters first, so a long word is never measured whole.
            const double left = line->right() + blank;
            const double room = width - left;
            if (room > 0) {
                if (const auto drawn =
                        widthIfAllFits(word, room, fittingPart(word, room, measure), measure)) {
                    line->pieces.push_back({word, left, *drawn});
                    continue;
                }
            }
            line = &lines.emplace_back();
        }
        // On a line of its own: whole if it fits, else line by line, its last part left on the
        // line for the words after it.
        while (true) {
            const Fitting fitting = fittingPart(word, width, measure);
            if (const auto drawn = widthIfAllFits(word, width, fitting, measure)) {
                line->pieces.push_back({word, 0, *drawn});
                break;
            }
            const LinePiece piece = cutOf(word, width, fitting, measure);
            line->pieces.push_back(piece);
            if (piece.span.to == word.to) {
                break;
            }
            word.from = piece.span.to;
            line = &lines.emplace_back();
        }
    }
    return lines;
}

}  // namespace pellomar
