"""What a screen reader's test stands on: the accessibility bus (AT-SPI) on a session bus of the
test's own, which ends with it, and the reader's ways to find, press and wait.

A test ends with run(main): outside its bus the test runs itself once more under dbus-run-session
on the session's display ($DISPLAY); where no display is given (a bare ctest on a machine without
one) on an Xvfb display of its own, which ends with it. Inside, main(*arguments) runs; a
SystemExit with a message fails the test. Every wait has a deadline and fails naming what it
waited for.
"""
import os
import select
import subprocess
import sys
import time

import pyatspi

DEADLINE = 20.0
INSIDE = "PELLOMAR_ATSPI_SESSION"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, file=sys.stderr)


def passed(summary):
    if failures:
        raise SystemExit(f"{len(failures)} checks failed")
    print(summary)


def wait_for(what, probe):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"no {what} within {DEADLINE:.0f} s")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing(app, name):
    for window in app:
        if window is not None and window.name == name and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def push_buttons(window, button_name):
    return [node for node in walk(window) if node.getRoleName() == "push button" and
            node.name.replace("&", "") == button_name]


def do_press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def press(window, button_name):
    """Presses the button; False while the window does not (or no longer) hold it."""
    try:
        for button in push_buttons(window, button_name):
            do_press(button)
            return True
    except Exception:  # the box closed while it was read
        pass
    return False


def own_display():
    """An Xvfb display that picks a free number itself: (server, its DISPLAY)."""
    ready, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-dpi", "96",
         "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(ready) as numbers:
        if not select.select([numbers], [], [], DEADLINE)[0]:
            server.kill()
            server.wait()
            raise SystemExit(f"no Xvfb display within {DEADLINE:.0f} s")
        number = numbers.readline().strip()
    if not number:
        server.wait()
        raise SystemExit("Xvfb could not start a display")
    return server, ":" + number


def run(main):
    if os.environ.get(INSIDE):
        main(*sys.argv[1:])
        return
    environment = dict(os.environ, **{INSIDE: "1"})
    server = None
    if not environment.get("DISPLAY"):
        server, environment["DISPLAY"] = own_display()
        print(f"no DISPLAY given: on an Xvfb display of the test's own, {environment['DISPLAY']}")
    try:
        status = subprocess.run(["dbus-run-session", "--", sys.executable,
                                 os.path.abspath(sys.argv[0]), *sys.argv[1:]],
                                env=environment).returncode
    finally:
        if server:
            server.terminate()
            server.wait(timeout=DEADLINE)
    sys.exit(status)
