#pragma once

#include <QFont>

#include "window/layout_scale.h"

class QStyle;

namespace pellomar {

// The table in the window's font: the scale of its twips, and the title's font grown with it.
struct FontLayout {
    LayoutScale scale;
    QFont title;
};

FontLayout fontLayout(const QFont& font, const QStyle* style);

}  // namespace pellomar
