// Drives and watches windows on the X display from outside the programs, so no program under
// test carries a probe of its own. Works for Qt's windows and for Wine's alike. Windows come and
// go while it looks (a dialog closing during a walk of the tree): that is never an error here.
//
//   x_watch find  (--title TITLE | --pid PID) [--seconds S]
//       Waits for a viewable window titled exactly TITLE (or of process PID) and prints its id.
//   x_watch press (--title TITLE | --pid PID) KEY [--seconds S]
//       Waits as find does, gives the window the keyboard focus and presses KEY through XTEST:
//       a key name with modifiers before it, as in "Return", "Escape" or "alt+e".
//   x_watch absent --title TITLE
//       Fails when a viewable window titled exactly TITLE is there now.
//   x_watch measure TITLE MARKDIR [PRESS...] -- COMMAND...
//       The benchmark's watch; see measure() below.
//
// Every wait has a deadline (30 s unless told); on expiry it names what it waited for, lists the
// windows there were (id, pid, title) and exits with 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

Display* display;
int damageEvent;
pid_t child = -1;
int inotifyFd = -1;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Windows come and go under us; a request about one already gone is no error here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

int displayLost(Display*) {
    std::fprintf(stderr, "x_watch: lost the X display\n");
    std::_Exit(1);
}

std::string textProperty(Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        data) {
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return text;
}

// The title as a window manager would show it: _NET_WM_NAME (UTF-8) before WM_NAME.
std::string titleOf(Window window) {
    const std::string title = textProperty(window, XInternAtom(display, "_NET_WM_NAME", False));
    return title.empty() ? textProperty(window, XA_WM_NAME) : title;
}

long pidOf(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data) {
        if (format == 32 && items == 1)
            pid = *reinterpret_cast<const long*>(data);
        XFree(data);
    }
    return pid;
}

struct ShownWindow {
    Window id;
    long pid;
    std::string title;
};

// Every viewable window under WINDOW, depth first. One that goes meanwhile answers nothing and
// is left out with what it held.
void collectViewable(Window window, std::vector<ShownWindow>& shown) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    const std::vector<Window> list(children, children + count);
    if (children)
        XFree(children);
    for (const Window below : list) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, below, &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        shown.push_back({below, pidOf(below), titleOf(below)});
        collectViewable(below, shown);
    }
}

std::vector<ShownWindow> viewableWindows() {
    std::vector<ShownWindow> shown;
    collectViewable(DefaultRootWindow(display), shown);
    return shown;
}

void listWindows() {
    int unnamed = 0;
    std::fprintf(stderr, "x_watch: the viewable windows were:\n");
    for (const ShownWindow& window : viewableWindows()) {
        if (window.title.empty() && !window.pid) {
            ++unnamed;
            continue;
        }
        std::fprintf(stderr, "    0x%lx pid %ld \"%s\"\n", window.id, window.pid,
                     window.title.c_str());
    }
    std::fprintf(stderr, "    and %d without title or pid\n", unnamed);
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "x_watch: gave up waiting for %s\n", what.c_str());
    listWindows();
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

struct Watch {
    Window main = 0;
    double mapped = 0;
    double paintedAt = 0;
    std::vector<Window> newlyMapped;  // top-level windows mapped since last asked, main aside
    double markedAt = 0;
    std::set<Window> painted;  // windows with a first damage
    std::set<Window> gone;
};

// Handles what arrived; returns when the deadline passes or something arrived.
void pump(Watch& watch, const std::string& title, double deadline) {
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {inotifyFd, POLLIN, 0}};
    if (!XPending(display)) {
        const int wait = static_cast<int>(deadline - nowMs());
        if (wait > 0) {
            poll(fds, 2, wait);
        }
    }
    char buffer[4096];
    while (read(inotifyFd, buffer, sizeof buffer) > 0) {  // non-blocking
        if (!watch.markedAt)
            watch.markedAt = nowMs();
    }
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        const double at = nowMs();
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) {
            const Window window = event.xmap.window;
            if (!watch.main && titleOf(window) == title) {
                watch.main = window;
                watch.mapped = at;
            } else if (window != watch.main && titleOf(window).rfind("PellomarTester", 0) == 0) {
                // A box of the program's; others (the tool's console) need no answer.
                watch.newlyMapped.push_back(window);
                watch.gone.erase(window);
                if (watch.painted.erase(window)) {  // shown again: damage reports once each
                    XDamageCreate(display, window, XDamageReportNonEmpty);
                }
            }
        } else if (event.type == UnmapNotify || event.type == DestroyNotify) {
            watch.gone.insert(event.type == UnmapNotify ? event.xunmap.window
                                                        : event.xdestroywindow.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
            watch.painted.insert(damage.drawable);
            if (damage.drawable == watch.main && watch.main && !watch.paintedAt) {
                watch.paintedAt = at;
            }
        }
    }
}

template <typename Done>
void waitFor(Watch& watch, const std::string& title, const std::string& what, double seconds,
             Done done) {
    const double deadline = nowMs() + seconds * 1e3;
    while (!done()) {
        if (nowMs() > deadline) {
            fail(what);
        }
        pump(watch, title, deadline);
    }
}

void press(KeySym modifier, KeySym key) {
    const KeyCode mod = modifier ? XKeysymToKeycode(display, modifier) : 0;
    const KeyCode code = XKeysymToKeycode(display, key);
    if (mod)
        XTestFakeKeyEvent(display, mod, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (mod)
        XTestFakeKeyEvent(display, mod, False, CurrentTime);
    XFlush(display);
}

void focus(Window window) {
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XFlush(display);
}

// Answers the next message box with Return and waits for it to go.
void answerBox(Watch& watch, const std::string& title, const std::string& which) {
    waitFor(watch, title, which + " to open", 10, [&] { return !watch.newlyMapped.empty(); });
    const Window box = watch.newlyMapped.front();
    watch.newlyMapped.erase(watch.newlyMapped.begin());
    // A box maps before it is ready for keys; answer once it has painted.
    waitFor(watch, title, which + " to paint", 10, [&] { return watch.painted.count(box) > 0; });
    if (std::getenv("X_WATCH_VERBOSE")) {
        std::fprintf(stderr, "x_watch: %.1f answering \"%s\"\n", nowMs(), titleOf(box).c_str());
    }
    focus(box);
    press(0, XK_Return);
    waitFor(watch, title, which + " to close", 10, [&] { return watch.gone.count(box) > 0; });
    if (std::getenv("X_WATCH_VERBOSE")) {
        std::fprintf(stderr, "x_watch: %.1f closed; tool ran at %.1f\n", nowMs(), watch.markedAt);
    }
}

// Launches COMMAND, waits for a top-level window titled TITLE to be mapped and first painted
// (its first damage), reads the process's peak memory then, and presses Execute once for each
// PRESS, "alt-e", "click:X,Y" (a left click at X,Y within the window) or "click-at:FX,FY" (at
// those fractions of the window's width and height): each box that maps
// meanwhile (a window titled PellomarTester...) is answered with Return, and the press counts as
// done when a file appears in MARKDIR (the stand-in tool ran) and no box came for 300 ms. Then it
// closes the window as a user would and waits for the program to end. Prints one line:
//   mapped_ms painted_ms peak_kib execute_ms...
int measure(int argc, char** argv) {
    int dashes = 2;
    while (dashes < argc && std::strcmp(argv[dashes], "--") != 0)
        ++dashes;
    if (argc < 3 || dashes + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: x_watch measure TITLE MARKDIR [alt-e|click:X,Y|click-at:FX,FY]... -- "
                     "COMMAND...\n");
        return 2;
    }
    const std::string title = argv[0];
    const std::string markDir = argv[1];
    const std::vector<std::string> presses(argv + 2, argv + dashes);
    char** command = argv + dashes + 1;

    int damageError = 0;
    int xtest[4];
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        std::fprintf(stderr, "x_watch: the display lacks DAMAGE or XTEST\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0 || inotify_add_watch(inotifyFd, markDir.c_str(), IN_CREATE) < 0) {
        std::fprintf(stderr, "x_watch: cannot watch %s\n", markDir.c_str());
        return 1;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Watch watch;
    const double launched = nowMs();
    if (posix_spawnp(&child, command[0], &actions, nullptr, command, environ) != 0) {
        std::fprintf(stderr, "x_watch: cannot start %s\n", command[0]);
        return 1;
    }
    waitFor(watch, title, "the window \"" + title + "\" to be mapped and painted", 30,
            [&] { return watch.paintedAt > 0; });
    const long peak = peakKib(child);
    std::printf("%.2f %.2f %ld", watch.mapped - launched, watch.paintedAt - launched, peak);

    // Lets the start-up's tail end before the first press.
    const double settle = nowMs() + 300;
    while (nowMs() < settle)
        pump(watch, title, settle);
    for (const std::string& how : presses) {
        watch.newlyMapped.clear();
        watch.markedAt = 0;
        focus(watch.main);
        int x = 0;
        int y = 0;
        double across = 0;
        double down = 0;
        bool click = std::sscanf(how.c_str(), "click:%d,%d", &x, &y) == 2;
        if (!click && std::sscanf(how.c_str(), "click-at:%lf,%lf", &across, &down) == 2) {
            // A place given as fractions of the window: the layout grows with the font.
            XWindowAttributes size{};
            XGetWindowAttributes(display, watch.main, &size);
            x = static_cast<int>(across * size.width);
            y = static_cast<int>(down * size.height);
            click = true;
        }
        if (click) {
            // Pointer there first: the press counts from the button's release, as a click does.
            XWarpPointer(display, None, watch.main, 0, 0, 0, 0, x, y);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XSync(display, False);
        }
        const double pressed = nowMs();
        if (click) {
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
        } else {
            press(XK_Alt_L, XK_e);
        }
        // Every box answered at once, before the start and after it (a slow start may come
        // after the box reporting it); done once the tool ran and no box came for a while.
        const double toolDeadline = pressed + 20e3;
        double quietUntil = 0;
        int box = 0;
        for (;;) {
            if (watch.markedAt && !quietUntil)
                quietUntil = nowMs() + 300;
            if (!watch.newlyMapped.empty()) {
                answerBox(watch, title, "box " + std::to_string(++box) + " after Execute");
                if (quietUntil)
                    quietUntil = nowMs() + 300;
                continue;
            }
            if (quietUntil && nowMs() >= quietUntil)
                break;
            if (!quietUntil && nowMs() > toolDeadline)
                fail("the tool to run after Execute");
            pump(watch, title, quietUntil ? quietUntil : toolDeadline);
        }
        std::printf(" %.2f", watch.markedAt - pressed);
    }
    std::printf("\n");

    // Closes the window as a user would: the window manager's close request.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = watch.main;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, watch.main, False, NoEventMask, &close);
    XFlush(display);
    const double deadline = nowMs() + 10e3;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            fail("the program to end after its window was closed");
        }
        usleep(2000);
    }
    return 0;
}

// ---- find, press, absent ---------------------------------------------------------------------

struct Wanted {
    std::string title;
    long pid = 0;
    double seconds = 30;
    std::string key;

    bool matches(const ShownWindow& window) const {
        return pid ? window.pid == pid : window.title == title;
    }
    std::string describe() const {
        return pid ? "a viewable window of process " + std::to_string(pid)
                   : "a viewable window titled \"" + title + "\"";
    }
};

// The first viewable window wanted, looked for every 50 ms until the deadline.
Window waitForWindow(const Wanted& wanted) {
    const double deadline = nowMs() + wanted.seconds * 1e3;
    for (;;) {
        for (const ShownWindow& window : viewableWindows()) {
            if (wanted.matches(window))
                return window.id;
        }
        if (nowMs() > deadline) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, " (%g s)", wanted.seconds);
            fail(wanted.describe() + seconds);
        }
        usleep(50 * 1000);
    }
}

bool holdsFocus(Window window) {
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    // The focus may sit on a window inside it (Wine's client window).
    while (focused != None && focused != PointerRoot) {
        if (focused == window)
            return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focused, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        focused = parent;
    }
    return false;
}

void focusOn(Window window, const Wanted& wanted) {
    const double deadline = nowMs() + wanted.seconds * 1e3;
    while (!holdsFocus(window)) {
        if (nowMs() > deadline)
            fail("the keyboard focus on " + wanted.describe());
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        usleep(20 * 1000);
    }
}

// KEY as "Return" or "alt+e": the modifiers held while the last name is pressed.
bool pressKey(const std::string& key) {
    std::vector<KeyCode> codes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = key.find('+', start);
        std::string name = key.substr(start, plus == std::string::npos ? plus : plus - start);
        if (plus != std::string::npos) {
            if (name == "alt")
                name = "Alt_L";
            if (name == "ctrl")
                name = "Control_L";
            if (name == "shift")
                name = "Shift_L";
        }
        const KeySym symbol = XStringToKeysym(name.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (!code)
            return false;
        codes.push_back(code);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (const KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    }
    XSync(display, False);
    return true;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: x_watch find (--title TITLE | --pid PID) [--seconds S]\n"
        "       x_watch press (--title TITLE | --pid PID) KEY [--seconds S]\n"
        "       x_watch absent --title TITLE\n"
        "       x_watch measure TITLE MARKDIR [alt-e|click:X,Y|click-at:FX,FY]... -- COMMAND...\n");
    return 2;
}

bool readWanted(int argc, char** argv, bool withKey, Wanted& wanted) {
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--title" && i + 1 < argc) {
            wanted.title = argv[++i];
        } else if (option == "--pid" && i + 1 < argc) {
            wanted.pid = std::atol(argv[++i]);
        } else if (option == "--seconds" && i + 1 < argc) {
            wanted.seconds = std::atof(argv[++i]);
        } else if (withKey && wanted.key.empty() && option.rfind("--", 0) != 0) {
            wanted.key = option;
        } else {
            return false;
        }
    }
    return (wanted.pid > 0) != !wanted.title.empty() && withKey != wanted.key.empty();
}

bool openDisplay() {
    // A display just started, or one busy with many clients, may refuse a connection for a
    // moment.
    for (int attempt = 0; attempt < 100 && !(display = XOpenDisplay(nullptr)); ++attempt) {
        usleep(50 * 1000);
    }
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "x_watch: no X display %s within 5 s\n", name ? name : "(unset)");
        return false;
    }
    XSetErrorHandler(ignoreErrors);
    XSetIOErrorHandler(displayLost);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    if (mode != "find" && mode != "press" && mode != "absent" && mode != "measure") {
        return usage();
    }
    if (!openDisplay())
        return 1;
    if (mode == "measure")
        return measure(argc - 2, argv + 2);

    Wanted wanted;
    if (!readWanted(argc - 2, argv + 2, mode == "press", wanted))
        return usage();
    if (mode == "absent") {
        for (const ShownWindow& window : viewableWindows()) {
            if (wanted.matches(window)) {
                std::fprintf(stderr, "x_watch: %s is there\n", wanted.describe().c_str());
                return 1;
            }
        }
        return 0;
    }
    const Window window = waitForWindow(wanted);
    if (mode == "press") {
        focusOn(window, wanted);
        if (!pressKey(wanted.key)) {
            std::fprintf(stderr, "x_watch: no key \"%s\" on this display\n", wanted.key.c_str());
            return 2;
        }
        return 0;
    }
    std::printf("0x%lx\n", window);
    return 0;
}
