#include "window/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace pellomar {

// FcInit is safe to race with Qt's own first use: whichever finishes second drops its copy.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    thread_.join();
}

}  // namespace pellomar
