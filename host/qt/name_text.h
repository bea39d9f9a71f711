#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace pellomar {

// Names are bytes on Linux and Qt's text is UTF-16. Each byte that is not part of UTF-8 becomes
// a code unit of its own, U+DC80 to U+DCFF (a lone low surrogate, as Python's surrogate escapes
// do), and comes back as that byte, so a name survives a field's edits byte for byte; through
// QString::fromStdString it would become U+FFFD and name another file.
QString nameText(std::string_view name);
std::string nameBytes(const QString& text);

}  // namespace pellomar
