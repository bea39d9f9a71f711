// A tool that misbehaves once started: it records its arguments beside itself, as the stand-in
// does, then never ends (PELLOMAR_TOOL_NEVER_ENDS) or crashes at once.
#include "tests/support/argument_record_win32.h"

int wmain(int argc, wchar_t** argv) {
    pellomar::testing::recordArgumentsBesideSelf(argc, argv);
#ifdef PELLOMAR_TOOL_NEVER_ENDS
    for (;;) {
        Sleep(INFINITE);
    }
#else
    // The crash ends the process with its exception code, as on Windows without a debugger:
    // Wine would otherwise start winedbg and wait for it.
    SetUnhandledExceptionFilter(
        [](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
#endif
}
