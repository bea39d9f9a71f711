#pragma once

#include <windows.h>

namespace pellomar {

// The window's font, shrunk a pixel at a time until every one-line caption of the table fits
// its control at that DPI: the table was laid out for fonts a system may not have.
LOGFONTW fittingFont(LOGFONTW font, int dpiX, int dpiY);

}  // namespace pellomar
