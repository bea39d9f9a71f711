#!/usr/bin/python3
"""The installed window as a screen reader meets it, over the real accessibility bus (AT-SPI).

Usage: screen_reader_test.py PROGRAM   (on a session bus of its own: see atspi_session.py)
The start-up's boxes are answered through the bus as a blind user would; then the window must be a
frame, the stamp options radio buttons with one checked, each "..." named for its field, and a
path written into Input PDF through the bus must be the field's description and the path Open
Input PDF hands the opener (a stand-in on PATH).
Every wait has a deadline and fails naming what it waited for.
"""
import os
import shutil
import subprocess
import tempfile
import time

import pyatspi
from atspi_session import DEADLINE, application, check, passed, press, run, showing, walk, \
    wait_for


def main(program):
    scratch = tempfile.mkdtemp(prefix="pellomar-screen-reader.")
    try:
        stubs = os.path.join(scratch, "stubs")
        os.mkdir(stubs)
        opened = os.path.join(scratch, "opened.txt")
        with open(os.path.join(stubs, "xdg-open"), "w") as opener:
            opener.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >"{opened}.new" && mv "{opened}.new" "{opened}"\n')
        os.chmod(os.path.join(stubs, "xdg-open"), 0o755)
        spoken = os.path.join(scratch, "spoken by voice.pdf")
        open(spoken, "w").close()
        environment = dict(os.environ, PATH=stubs + ":" + os.environ["PATH"],
                           QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           HOME=scratch, XDG_CONFIG_HOME=scratch)
        tester = subprocess.Popen([program], cwd=scratch, env=environment)
        try:
            app = wait_for("application of the tester on the bus",
                           lambda: application(tester.pid))
            # Whether the machine holds the tool or not, the window comes: boxes are answered.
            window = None
            end = time.monotonic() + DEADLINE
            while window is None and time.monotonic() < end:
                window = showing(app, "Korvalen Pellomar Tester")
                for box, answer in (("PellomarTester Error", "OK"), ("Open", "Cancel")):
                    found = showing(app, box)
                    if found:
                        press(found, answer)
                time.sleep(0.2)
            if window is None:
                raise SystemExit("the window did not show")
            nodes = list(walk(window))
            check(window.getRoleName() == "frame", f"the window a frame, not {window.getRoleName()}")

            options = [n for n in nodes if n.getRoleName() == "radio button"]
            check(len(options) == 5, f"five radio buttons, not {len(options)}")
            check(not [n for n in nodes if n.getRoleName() == "check box" and "Stamp" in n.name],
                  "no stamp option announced as a check box")
            chosen = [n.name for n in options if n.getState().contains(pyatspi.STATE_CHECKED)]
            check(chosen == ["No Stamp"], f"No Stamp alone checked, not {chosen}")

            buttons = [n.name for n in nodes if n.getRoleName() == "push button"]
            for field in ("Pellomar", "Input PDF", "Input FDF", "Form Info File", "Output PDF"):
                check("Browse for " + field in buttons, f'a button "Browse for {field}"')
            check("..." not in buttons, 'no button named only "..."')

            fields = [n for n in nodes if n.getRoleName() == "text" and n.name == "Input PDF:"]
            check(len(fields) == 1, 'one field named "Input PDF:"')
            fields[0].queryEditableText().setTextContents(spoken)
            wait_for("the path set by voice as the field's description",
                     lambda: fields[0].description == spoken)
            check(press(window, "Open Input PDF"), 'a button "Open Input PDF"')
            wait_for("file opened by Open Input PDF", lambda: os.path.exists(opened))
            with open(opened) as record:
                given = record.read().rstrip("\n")
            check(given == spoken, f"Open Input PDF opens the path set by voice, not {given!r}")
        finally:
            tester.kill()
            tester.wait(timeout=DEADLINE)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    passed("the screen reader met a frame, radio buttons, named browse buttons, and the path it set "
           "described and opened")


if __name__ == "__main__":
    run(main)
