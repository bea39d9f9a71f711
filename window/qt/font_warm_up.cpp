/*
 * Runs FcInit on a thread and joins it once, however often finish is called.
 */
#include "window/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace pellomar {

FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    finish();
}

void FontWarmUp::finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace pellomar
