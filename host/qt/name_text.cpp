/*
 * Converts file names between raw bytes and Qt's text. nameText takes one character or one stray
 * byte at a time from the front; nameBytes copies the stretches of ordinary text and puts a byte
 * in place of each escape between them.
 */
#include "host/qt/name_text.h"

#include "core/utf8.h"

namespace pellomar {

namespace {

constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;

}  // namespace

QString nameText(std::string_view name) {
    QString text;
    while (!name.empty()) {
        const Utf8Character character = firstUtf8Character(name);
        // A surrogate's bytes are no UTF-8 on Linux, whatever the Windows layer makes of them.
        const bool surrogate = character.code >= 0xD800 && character.code <= 0xDFFF;
        if (character.length == 0 || surrogate) {
            // Byte 0xE9 becomes U+DCE9. One byte is dropped, so decoding resumes at the very next.
            text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(name[0])));
            name.remove_prefix(1);
            continue;
        }
        text += QString::fromUtf8(name.data(), static_cast<qsizetype>(character.length));
        name.remove_prefix(character.length);
    }
    return text;
}

std::string nameBytes(const QString& text) {
    std::string name;
    qsizetype textFrom = 0;
    const auto endText = [&](qsizetype at) {
        name += text.sliced(textFrom, at - textFrom).toStdString();
        textFrom = at + 1;
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        // A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80, and
        // taking its DC80 for an escape would break it.
        const bool pairsWithHigh = at > 0 && text[at - 1].isHighSurrogate();
        if (unit >= firstEscape && unit <= lastEscape && !pairsWithHigh) {
            endText(at);
            name += static_cast<char>(unit - 0xDC00);
        }
    }
    endText(text.size());
    return name;
}

}  // namespace pellomar
