// How long the Windows command box takes to show a command line with one long name, and to lay
// it out anew when resized: the times of bench/run.sh's command box table.
//   pellomar_command_box_bench.exe                   the table
//   pellomar_command_box_bench.exe show worked|long  the box with the worked example or a long
//                                                    demo line, until it is closed (the pictures)
#include <windows.h>

#include <chrono>
#include <string_view>

#include "bench/command_box_cases.h"
#include "host/win32/command_box.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    Clock::time_point start;
    double openMs = 0;
    double reflowMs = 0;
};
Timing timing;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The box's modal loop tells its owner when it has nothing left to do, painting included.
LRESULT CALLBACK ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
        const auto box = reinterpret_cast<HWND>(lParam);
        timing.openMs = millisecondsSince(timing.start);
        const auto reflow = Clock::now();
        RECT frame{};
        GetWindowRect(box, &frame);
        SetWindowPos(box, nullptr, 0, 0, (frame.right - frame.left) / 2, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        timing.reflowMs = millisecondsSince(reflow);
        EndDialog(box, IDOK);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    // As the program's manifest says: laid out at the monitor's own DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc == 3 && std::string_view(argv[1]) == "show") {
        const pellomar::Conventions conventions = pellomar::windowsConventions();
        pellomar::showCommandBox(
            nullptr, pellomar::bench::demoCommand(conventions, std::string_view(argv[2]) == "long"),
            L"PellomarTester");
        return 0;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ownerProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CommandBoxBench";
    RegisterClassW(&windowClass);
    HWND owner = CreateWindowExW(0, windowClass.lpszClassName, L"Korvalen Pellomar Tester",
                                 WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    pellomar::bench::printBoxHeading("Wine");
    for (const pellomar::bench::BoxCase& row :
         pellomar::bench::boxCases(pellomar::windowsConventions())) {
        const int units = MultiByteToWideChar(CP_UTF8, 0, row.shown.data(),
                                              static_cast<int>(row.shown.size()), nullptr, 0);
        timing = Timing{Clock::now()};
        pellomar::showCommandBox(owner, row.shown, L"PellomarTester");
        pellomar::bench::printBoxRow(row, static_cast<std::size_t>(units), timing.openMs,
                                     timing.reflowMs);
    }
    DestroyWindow(owner);
    return 0;
}
