/*
 * Cuts a shown command line back into its words, returned as views into the same text, which must
 * outlive them. shownWords asks the platform's scanner where each word ends and resumes one
 * character past that blank. The scanners keep no state between calls, so each call must start
 * outside quotes, at the first character of a word.
 */
#include "core/command_line_words.h"

namespace pellomar {

namespace {

// Where the word that begins at `from` ends: the first blank outside quotes, or the end.
std::size_t endOfPosixWord(std::string_view text, std::size_t from) {
    enum class Quotes { None, Single, Dollar } quotes = Quotes::None;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        switch (quotes) {
            case Quotes::None:
                if (c == ' ') {
                    return i;
                }
                if (c == '\'') {
                    quotes = Quotes::Single;
                } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '\'') {
                    quotes = Quotes::Dollar;
                    // Steps over the opening quote, which the next pass would otherwise take as
                    // the closing one.
                    ++i;
                } else if (c == '\\') {
                    // The escaped character is passed over unread, so in 'it'\''s' the middle
                    // quote opens nothing and the word runs on.
                    ++i;
                }
                break;
            case Quotes::Single:
                if (c == '\'') {
                    quotes = Quotes::None;
                }
                break;
            case Quotes::Dollar:
                if (c == '\\') {
                    ++i;
                } else if (c == '\'') {
                    quotes = Quotes::None;
                }
                break;
        }
    }
    return text.size();
}

std::size_t endOfWindowsWord(std::string_view text, std::size_t from) {
    bool quoted = false;
    std::size_t backslashes = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // After an odd run of backslashes the quote is literal: \" leaves the state alone, \\"
        // flips it.
        if (c == '"' && backslashes % 2 == 0) {
            quoted = !quoted;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            return i;
        }
        backslashes = 0;
    }
    return text.size();
}

}  // namespace

std::vector<std::string_view> shownWords(std::string_view shownText, Platform platform) {
    std::vector<std::string_view> words;
    std::size_t from = 0;
    // With <=, a trailing blank still yields its empty last word: "a " has size 2 and from reaches
    // 2. Empty text gives one empty word.
    while (from <= shownText.size()) {
        const std::size_t end = platform == Platform::Windows ? endOfWindowsWord(shownText, from)
                                                              : endOfPosixWord(shownText, from);
        words.push_back(shownText.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

}  // namespace pellomar
