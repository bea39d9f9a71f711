#include "host/qt/name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {
namespace {

TEST(NameTextTest, EveryNameComesBackByteForByteAndUtf8ReadsAsItself) {
    struct Row {
        const char* name;
        std::string bytes;
        QString text;
    };
    // A byte that is not UTF-8 stands as the lone surrogate 0xDC00 + byte.
    const auto units = [](std::u16string_view text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    };
    const std::vector<Row> rows{
        {"plain", "/data/in.pdf", QStringLiteral("/data/in.pdf")},
        {"outside ASCII", "/d/Ž 日本 🙂", QStringLiteral("/d/Ž 日本 🙂")},
        {"a Latin-1 byte", "caf\xe9", units(u"caf\xDCE9")},
        {"0xFF after a four-byte character", "\xf0\x9f\x99\x82\xff", units(u"🙂\xDCFF")},
        {"a surrogate's bytes", "\xed\xa0\x80", units(u"\xDCED\xDCA0\xDC80")},
        {"an overlong slash", "\xc0\xaf", units(u"\xDCC0\xDCAF")},
        {"a cut sequence at the end", "x\xe2\x80", units(u"x\xDCE2\xDC80")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(nameText(row.bytes), row.text) << row.name;
        EXPECT_EQ(nameBytes(nameText(row.bytes)), row.bytes) << row.name;
    }
}

}  // namespace
}  // namespace pellomar
