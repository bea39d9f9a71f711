// Stands in for the Pellomar tool: records the arguments it was started with, beside itself.
// wmain, so that names outside the ANSI code page arrive intact.
#include "tests/support/argument_record_win32.h"

int wmain(int argc, wchar_t** argv) {
    return pellomar::testing::recordArgumentsBesideSelf(argc, argv) ? 0 : 1;
}
