#pragma once

#include <QFont>

class QStyle;

namespace pellomar {

// The table was laid out for a smaller system font than most Linux desktops use: the window's
// font, shrunk in half points until every one-line caption of the table fits its control.
QFont fittingFont(QFont font, int dpi, const QStyle* style);

}  // namespace pellomar
