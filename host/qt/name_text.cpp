#include "host/qt/name_text.h"

#include "core/hidden_characters.h"

namespace pellomar {

namespace {

constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;

}  // namespace

QString nameText(std::string_view name) {
    QString text;
    for (const TextRun& run : hiddenCharacterRuns(name)) {
        if (run.kind == RunKind::NotUtf8) {
            text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(run.text[0])));
        } else {
            text += QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
        }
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
