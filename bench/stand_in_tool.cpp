// The tool as the benchmark sees it: leaves a new file beside itself, so the watcher learns it
// ran, and ends. Small on purpose: its own start is part of both sides of the ratio.
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

int main() {
    char path[4096];
#ifdef _WIN32
    DWORD n = GetModuleFileNameA(NULL, path, sizeof path - 32);
    unsigned long id = GetCurrentProcessId();
#else
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 32);
    unsigned long id = static_cast<unsigned long>(getpid());
#endif
    if (n <= 0)
        return 1;
    path[n] = '\0';
    const char* slash = strrchr(path, '/');
    const char* backslash = strrchr(path, '\\');
    char* end = path + ((slash > backslash ? slash : backslash) - path);
    if (!slash && !backslash)
        return 1;
    std::snprintf(end + 1, 32, "ran.%lu", id);
    // Wine hands out process ids again within a run: an earlier start's mark of that id goes, so
    // this one is created anew and the watcher sees it.
    std::remove(path);
    std::FILE* mark = std::fopen(path, "w");
    return mark && std::fclose(mark) == 0 ? 0 : 1;
}
