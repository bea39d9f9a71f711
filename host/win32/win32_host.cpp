#include "host/win32/win32_host.h"

#include <cderr.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/messages.h"
#include "host/win32/command_box.h"
#include "host/win32/shell_document.h"
#include "host/win32/text_prompt.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win_util.h"

namespace pellomar {

namespace {

// Long enough for any path the API can give back, "\\?\" paths included.
constexpr DWORD longestPath = 32768;

// Drops the trailing backslash, except at a drive's root ("C:\").
std::wstring withoutTrailingSeparator(std::wstring folder) {
    if (folder.size() > 3 && folder.back() == L'\\') {
        folder.pop_back();
    }
    return folder;
}

const wchar_t* optionalText(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

Win32Host::~Win32Host() {
    releaseProgram();
    if (inComApartment_) {
        CoUninitialize();
    }
}

void Win32Host::enterComApartment() {
    if (!inComApartment_) {
        inComApartment_ =
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
}

const Conventions& Win32Host::conventions() const {
    return windowsConventions();
}

// ---- Files and folders ------------------------------------------------------------------------

namespace {

// "CON", "NUL", "COM1" or "C:\T\NUL.pdf" name a device, which answers to GetFileAttributesW as
// a file does. Opened for no access at all (no sharing check, no effect on the device), a file
// on a disk says so.
bool isDiskFile(const std::wstring& path) {
    const ScopedHandle file(CreateFileW(path.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && GetFileType(file.get()) == FILE_TYPE_DISK;
}

}  // namespace

bool Win32Host::fileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const std::wstring wide = toWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           isDiskFile(wide);
}

std::string Win32Host::absolutePath(const std::string& path) {
    if (path.empty()) {
        return currentDirectory();
    }
    const std::wstring wide = toWide(path);
    std::wstring full(longestPath, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), longestPath, full.data(), nullptr);
    if (length == 0 || length >= longestPath) {
        return path;
    }
    full.resize(length);
    return toUtf8(full);
}

std::string Win32Host::currentDirectory() {
    std::wstring folder(longestPath, L'\0');
    const DWORD length = GetCurrentDirectoryW(longestPath, folder.data());
    folder.resize(length < longestPath ? length : 0);
    return toUtf8(withoutTrailingSeparator(std::move(folder)));
}

std::string Win32Host::applicationDirectory() {
    std::wstring program(longestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), longestPath);
    program.resize(length < longestPath ? length : 0);
    const std::size_t separator = program.find_last_of(L'\\');
    if (separator == std::wstring::npos) {
        return {};
    }
    // "C:\PellomarTester.exe" lives in "C:\", keeping the root's backslash.
    program.resize(separator == 2 ? separator + 1 : separator);
    return toUtf8(program);
}

bool Win32Host::folderIsWritable(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    std::wstring wide = toWide(folder);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    if (wide.back() != L'\\') {
        wide += L'\\';
    }
    // Only a file actually created answers for every case alike: the folder's access list under
    // UAC (our manifest asks for no virtualization), a read-only medium, Wine's Unix rights. The
    // file goes again when its handle closes.
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        const std::wstring probe = wide + L"~pellomar-" + std::to_wstring(GetCurrentProcessId()) +
                                   L"-" + std::to_wstring(attempt) + L".tmp";
        const HANDLE file = CreateFileW(
            probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return false;
        }
    }
    return false;
}

// ---- Boxes and prompts ------------------------------------------------------------------------

// Not a message box: the command line may be longer than one shows, and a message box wraps a
// long name into a box wider than the screen.
void Win32Host::showCommandBox(const std::string& commandLine) {
    pellomar::showCommandBox(owner_, commandLine, toWide(programTitle));
}

MessageAnswer Win32Host::showBox(const std::string& text, MessageButtons buttons,
                                 const std::string& caption) {
    const bool threeButtons = buttons == MessageButtons::AbortRetryIgnore;
    const UINT type = threeButtons ? MB_ABORTRETRYIGNORE : MB_OK;
    const int answer = MessageBoxW(owner_, toWide(text).c_str(), toWide(caption).c_str(), type);
    switch (answer) {
        case IDABORT:
            return MessageAnswer::Abort;
        case IDRETRY:
            return MessageAnswer::Retry;
        case IDIGNORE:
            return MessageAnswer::Ignore;
        default:
            // A box that could not be shown stops a run rather than letting it overwrite.
            return threeButtons ? MessageAnswer::Abort : MessageAnswer::Ok;
    }
}

std::string Win32Host::askText(const std::string& prompt, const std::string& caption,
                               const std::string& defaultText) {
    return toUtf8(askTextModal(owner_, toWide(prompt), toWide(caption), toWide(defaultText)));
}

// ---- Programs and documents -------------------------------------------------------------------

namespace {

// CreateProcessW takes 32,767 characters with the terminating NUL. Wine does not refuse a
// longer one but cuts it, so the tool would start with other arguments than those shown.
constexpr std::size_t longestCommandLine = 32766;

// CreateProcessW runs a .bat or .cmd file through cmd.exe, which reads "&", "|", "^" and "%" in
// the arguments' file names as its own grammar, and cmd.exe given the shown line tries the
// executable extensions on a name without one. Only a program file is started. Windows decides
// by the extension of the full path, whose trailing dots and blanks it drops first, so the same
// is looked at here.
bool isProgramFile(const std::wstring& program) {
    std::wstring full(longestPath, L'\0');
    const DWORD length = GetFullPathNameW(program.c_str(), longestPath, full.data(), nullptr);
    if (length == 0 || length >= longestPath) {
        return false;
    }
    full.resize(length);
    const std::size_t dot = full.find_last_of(L".\\");
    if (dot == std::wstring::npos || full[dot] != L'.') {
        return false;
    }
    const std::wstring_view extension = std::wstring_view(full).substr(dot);
    for (const wchar_t* startable : {L".exe", L".com"}) {
        if (CompareStringOrdinal(extension.data(), static_cast<int>(extension.size()), startable,
                                 -1, TRUE) == CSTR_EQUAL) {
            return true;
        }
    }
    return false;
}

// Wine now and then loses a new process inside its own start-up, before any of the program's
// code runs (about one start in 5,000 on a busy machine, held or not), and reports
// ERROR_INTERNAL_ERROR. Nothing of the tool has run then, so it is started once more.
bool createSuspendedProcess(const std::wstring& application, const std::wstring& commandLine,
                            STARTUPINFOW& startup, PROCESS_INFORMATION& process) {
    constexpr int attempts = 2;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // CreateProcessW may write into the command line, so each attempt gets its own copy.
        std::wstring writable = commandLine;
        if (CreateProcessW(application.c_str(), writable.data(), nullptr, nullptr, FALSE,
                           CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
            return true;
        }
        if (GetLastError() != ERROR_INTERNAL_ERROR) {
            return false;
        }
    }
    return false;
}

bool sameFile(HANDLE one, HANDLE other) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(one, &first) && GetFileInformationByHandle(other, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The held file cannot change, but the folders on its path can be renamed and others put in
// their place, so the name may lead to another program by the time it starts. The system's
// name of the image it mapped, looked up at once, must be the held file.
bool startsHeldFile(HANDLE process, HANDLE heldProgram) {
    std::wstring image(longestPath, L'\0');
    DWORD length = longestPath;
    if (!QueryFullProcessImageNameW(process, 0, image.data(), &length)) {
        return false;
    }
    image.resize(length);
    const ScopedHandle started(CreateFileW(image.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return started.valid() && sameFile(started.get(), heldProgram);
}

}  // namespace

bool Win32Host::holdProgram(const std::string& path) {
    releaseProgram();
    if (!fileExists(path)) {
        return false;
    }
    // Read by us and by the start, but neither written, renamed over nor deleted meanwhile.
    // A file someone holds open for writing cannot be held, and is then not started.
    heldProgram_ = CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    holdRefused_ = heldProgram_ == INVALID_HANDLE_VALUE;
    return true;
}

void Win32Host::releaseProgram() {
    if (heldProgram_ != INVALID_HANDLE_VALUE) {
        CloseHandle(heldProgram_);
        heldProgram_ = INVALID_HANDLE_VALUE;
    }
    holdRefused_ = false;
}

StartResult Win32Host::startProgram(const CommandLine& command, ProgramWindow) {
    // A caller that held nothing has the program held from here on.
    if (heldProgram_ == INVALID_HANDLE_VALUE && !holdRefused_) {
        holdProgram(command.program);
    }
    const StartResult result = startHeldProgram(command);
    releaseProgram();
    return result;
}

StartResult Win32Host::startHeldProgram(const CommandLine& command) {
    // Whoever could write it between the check and the start would choose what runs.
    if (heldProgram_ == INVALID_HANDLE_VALUE) {
        return StartResult::Failed;
    }
    // The program is also the application name, so "C:\Program Files\..." can never start
    // "C:\Program.exe"; the command line is still parsed by the tool's runtime.
    const std::wstring application = toWide(command.program);
    if (!isProgramFile(application)) {
        return StartResult::Failed;
    }
    const std::wstring commandLine = toWide(command.windowsText());
    if (commandLine.size() > longestCommandLine) {
        return StartResult::Failed;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // Minimized, but never active: a console tool's window comes up while the report of its
    // start is open, and activated it would take the keyboard from the report, so that Enter
    // went to the tool's hidden console instead of the OK button.
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION process{};
    if (!createSuspendedProcess(application, commandLine, startup, process)) {
        return StartResult::Failed;
    }
    // Neither waited for nor watched.
    const ScopedHandle thread(process.hThread);
    const ScopedHandle processHandle(process.hProcess);
    // Nothing of the program has run yet: another file than the one held ends unstarted.
    const bool started = startsHeldFile(process.hProcess, heldProgram_) &&
                         ResumeThread(process.hThread) != static_cast<DWORD>(-1);
    if (!started) {
        TerminateProcess(process.hProcess, ERROR_FILE_NOT_FOUND);
    }
    return started ? StartResult::Started : StartResult::Failed;
}

std::int32_t Win32Host::shellOpen(const std::string& verb, const std::string& file,
                                  const std::string& parameters, const std::string& folder,
                                  int show) {
    // For a name it cannot find, the shell tries the executable extensions: "report" would run
    // "report.exe". It is handed only a file that exists, else fails as for a missing file.
    // A relative name is searched for with those extensions too, so the shell gets the full
    // path of the file found.
    if (!fileExists(file)) {
        return ERROR_FILE_NOT_FOUND;
    }
    // An open button shows documents: a program, script or shortcut handed over would run.
    const std::wstring fullPath = toWide(absolutePath(file));
    if (!isShellDocument(fullPath)) {
        return SE_ERR_ACCESSDENIED;
    }
    enterComApartment();
    // The Unicode call, so a name outside the ANSI code page opens too.
    const std::wstring wideParameters = toWide(parameters);
    const std::wstring wideFolder = toWide(folder);
    const HINSTANCE result =
        ShellExecuteW(owner_, toWide(verb).c_str(), fullPath.c_str(), optionalText(wideParameters),
                      optionalText(wideFolder), show);
    // Not a real instance handle: an INT_PTR, greater than 32 on success.
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    return static_cast<std::int32_t>(std::clamp<INT_PTR>(code, 0, INT32_MAX));
}

// ---- The Open dialog --------------------------------------------------------------------------

namespace {

// "desc|pattern|..." becomes "desc\0pattern\0...\0\0".
std::wstring nulSeparatedFilter(const std::string& filterList) {
    std::wstring filter = toWide(filterList);
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.push_back(L'\0');
    return filter;
}

}  // namespace

std::optional<std::string> Win32Host::chooseFileToOpen(const std::string& initialName,
                                                       const std::string& filterList,
                                                       int filterIndex) {
    enterComApartment();
    const std::wstring filter = nulSeparatedFilter(filterList);
    std::wstring initial = toWide(initialName);
    if (initial.size() >= longestPath) {
        initial.clear();
    }

    std::vector<wchar_t> name(longestPath, L'\0');
    std::copy(initial.begin(), initial.end(), name.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(filterIndex);
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = longestPath;

    BOOL chosen = GetOpenFileNameW(&dialog);
    if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        // An initial name the dialog refuses (a wildcard, a bad character): open without it.
        std::fill(name.begin(), name.end(), L'\0');
        chosen = GetOpenFileNameW(&dialog);
    }
    if (chosen) {
        return toUtf8(name.data());
    }
    if (CommDlgExtendedError() != 0) {
        return std::nullopt;
    }
    return initialName;  // cancelled
}

}  // namespace pellomar
