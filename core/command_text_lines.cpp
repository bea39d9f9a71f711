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

// Where a line cuts the over-long run: after its last separator, else after its last character
// that fits and stands next to no blank (a cut at a quoted blank would read as two arguments),
// at least after one character. Drawn together, characters can take more room than each alone
// (kerning, joining scripts), so a cut that is still too wide is tried again with less.
std::size_t cutOf(TextSpan run, double width, TextMeasure& measure) {
    double room = width;
    std::size_t cut = run.from;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Fitting fitting = fittingPart(run, room, measure);
        cut = fitting.afterSeparator.value_or(fitting.awayFromBlanks.value_or(fitting.end));
        if (cut == run.from) {
            return measure.characterEnd(run.from);
        }
        const double drawn = measure.widthOf({run.from, cut});
        if (drawn <= width) {
            return cut;
        }
        room -= drawn - width;
    }
    return cut;
}

// Whether the whole word fits into `room`: measured by its characters first, so a long word is
// never measured whole.
std::optional<double> widthIfItFits(TextSpan word, double room, TextMeasure& measure) {
    if (room < 0 || fittingPart(word, room, measure).end != word.to) {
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
            const double left = line->right() + blank;
            if (const auto drawn = widthIfItFits(word, width - left, measure)) {
                line->pieces.push_back({word, left, *drawn});
                continue;
            }
            line = &lines.emplace_back();
        }
        // On a line of its own: whole if it fits, else line by line, its last part left on the
        // line for the words after it.
        while (true) {
            if (const auto drawn = widthIfItFits(word, width, measure)) {
                line->pieces.push_back({word, 0, *drawn});
                break;
            }
            const std::size_t cut = cutOf(word, width, measure);
            line->pieces.push_back({{word.from, cut}, 0, measure.widthOf({word.from, cut})});
            if (cut == word.to) {
                break;
            }
            word.from = cut;
            line = &lines.emplace_back();
        }
    }
    return lines;
}

}  // namespace pellomar
