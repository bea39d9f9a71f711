#pragma once

#include <windows.h>

#include <chrono>
#include <string_view>
#include <vector>

namespace pellomar::testing {

// The executable name a scratch folder gives the tool it places (LongPathFolder::tool).
inline constexpr std::wstring_view toolExecutable = L"pellomar.exe";

// The processes of one executable name this test program started that are still running.
// Counted by name: Wine starts programs of its own as children of the program that needs them
// (explorer.exe for the desktop, services.exe and the like), and they are no tools.
std::vector<DWORD> runningChildren(std::wstring_view executableName);

// Waits until every tool this program started has ended; false when some still run after the
// timeout.
bool waitForToolsToEnd(std::chrono::milliseconds timeout = std::chrono::seconds(20));
// The same for the programs started of that executable name, such as a planted "report.exe".
bool waitForProgramsToEnd(std::wstring_view executable,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The handles this process holds. Wine's GetProcessHandleCount answers zero, so there the
// system's handle table is counted instead.
DWORD openHandleCount();

// A child still running, to look at and to end when the test is done.
class RunningProcess {
  public:
    explicit RunningProcess(DWORD id);
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    bool stillRunning() const;
    // Ends it and waits until it has gone.
    void end();

  private:
    HANDLE process_ = nullptr;
};

}  // namespace pellomar::testing
