/*
 * Finds the child processes of this test program, waits for them to end or ends them, and counts
 * the handles the program holds. Waiting is done by taking a new process snapshot until no child
 * of the given name is left. The handle count asks the system directly first and falls back to
 * going through the table of all processes' handles.
 */
#include "tests/host/win32/processes.h"

#include <tlhelp32.h>

#include <cstdint>
#include <thread>

namespace pellomar::testing {

namespace {

// The two halves are joined so that times compare as one number: high 2 and low 5 give 8589934597.
// A time that cannot be read is 0, which makes a child look older than this program, so it is not
// counted.
std::uint64_t creationTimeOf(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return 0;
    }
    return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// Process ids are reused, under Wine soon: a process left by an earlier test program whose id
// was this one's is no child of ours. A child is younger than its parent.
bool startedAfterUs(DWORD id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    // A process that has gone since the snapshot, or may not be opened, is not counted.
    if (process == nullptr) {
        return false;
    }
    const bool younger = creationTimeOf(process) >= creationTimeOf(GetCurrentProcess());
    CloseHandle(process);
    return younger;
}

}  // namespace

// The name must match exactly, case included. A failed snapshot gives an empty list, the same as
// no children.
std::vector<DWORD> runningChildren(std::wstring_view executableName) {
    std::vector<DWORD> children;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return children;
    }
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == GetCurrentProcessId() &&
            executableName == entry.szExeFile && startedAfterUs(entry.th32ProcessID)) {
            children.push_back(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return children;
}

bool waitForToolsToEnd(std::chrono::milliseconds timeout) {
    return waitForProgramsToEnd(toolExecutable, timeout);
}

bool waitForProgramsToEnd(std::wstring_view executable, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The children are looked for before the clock is read, so even a timeout of zero gets one
    // look.
    while (!runningChildren(executable).empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

// SYSTEM_HANDLE_TABLE_ENTRY_INFO_EX and SYSTEM_HANDLE_INFORMATION_EX, which the headers lack.
struct HandleEntry {
    // The buffer the system fills is read in place, so the order and widths of these fields must
    // stay as they are.
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectType;
    ULONG attributes;
    ULONG reserved;
};
// Two pointer-sized fields: the entries begin at byte 16 in a 64-bit build and at byte 8 in a
// 32-bit one.
struct HandleTableHead {
    ULONG_PTR count;
    ULONG_PTR reserved;
};  // the entries follow
constexpr ULONG systemExtendedHandleInformation = 64;
constexpr LONG statusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

DWORD countInTheSystemTable() {
    const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) {
        return 0;
    }
    std::vector<unsigned char> buffer(1 << 20);
    LONG status = statusInfoLengthMismatch;
    // The table covers the whole system and may grow between two calls, so the buffer is doubled,
    // from 1 MiB to 2 MiB and on, until it fits. Any other status ends the loop, and a failure
    // counts as 0.
    while (status == statusInfoLengthMismatch) {
        ULONG needed = 0;
        status = query(systemExtendedHandleInformation, buffer.data(),
                       static_cast<ULONG>(buffer.size()), &needed);
        if (status == statusInfoLengthMismatch) {
            buffer.resize(buffer.size() * 2);
        }
    }
    if (status != 0) {
        return 0;
    }
    const auto* head = reinterpret_cast<const HandleTableHead*>(buffer.data());
    const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof *head);
    DWORD ours = 0;
    for (ULONG_PTR i = 0; i < head->count; ++i) {
        if (entries[i].processId == GetCurrentProcessId()) {
            ++ours;
        }
    }
    return ours;
}

}  // namespace

DWORD openHandleCount() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0) {
        return count;
    }
    // Zero from here means that neither way gave a count.
    return countInTheSystemTable();
}

// The open handle keeps the process object, so a reused id cannot make this end another process.
// If opening fails, the handle is null: stillRunning() is false and end() does nothing.
RunningProcess::RunningProcess(DWORD id)
    : process_(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id)) {}

RunningProcess::~RunningProcess() {
    end();
}

bool RunningProcess::stillRunning() const {
    // A wait of zero returns at once; a timeout means the process has not ended.
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void RunningProcess::end() {
    if (process_ == nullptr) {
        return;
    }
    TerminateProcess(process_, 1);
    // TerminateProcess only starts the ending, so its files may stay in use until this wait
    // returns, after 10 s at most.
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
    // Makes a second call harmless, such as the destructor's after an explicit end().
    process_ = nullptr;
}

}  // namespace pellomar::testing
