#!/usr/bin/python3
"""The command box as a screen reader meets it, over the real accessibility bus (AT-SPI).

Usage: command_box_reader_test.py SHOW_COMMAND_BOX   (on a session bus of its own: see
atspi_session.py)
The box's text must be named "Command line" and read exactly the command line, character for
character, as Ctrl+C copies it; OK pressed through the bus closes it. Every wait has a
deadline and fails naming what it waited for.
"""
import os
import subprocess

import pyatspi
from atspi_session import DEADLINE, application, check, do_press, passed, push_buttons, run, \
    showing, walk, wait_for

# Hebrew names, a quote written the shell's way, a combining mark, an emoji and a hidden
# character written by its code: nothing of the layout may reach the reader.
LINE = ("/opt/Korvalen/Pellomar/pellomar -o '/t/\u05d0 \u05d1.pdf' /t/\u05d2.fdf 'it'\\''s' "
        "'Cafe\u0301 \U0001f642.pdf' $'demo\\xE2\\x80\\xAEfdf.txt'")


def main(program):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    box_program = subprocess.Popen([program, LINE], env=environment)
    try:
        app = wait_for("application of the box on the bus", lambda: application(box_program.pid))
        box = wait_for("command box", lambda: showing(app, "PellomarTester"))
        nodes = list(walk(box))
        texts = [n for n in nodes if n.name == "Command line"]
        check(len(texts) == 1, f'one node named "Command line", not {len(texts)}')
        if texts:
            text = texts[0].queryText()
            read = text.getText(0, -1)
            check(read == LINE, f"the reader reads the line, not {read!r}")
            check(text.characterCount == len(LINE.encode("utf-16-le")) // 2 or
                  text.characterCount == len(LINE),
                  f"as many characters as the line, not {text.characterCount}")
            check(texts[0].getState().contains(pyatspi.STATE_FOCUSED), "the text has the focus")
        oks = push_buttons(box, "OK")
        check(len(oks) == 1, "one OK button")
        if oks:
            do_press(oks[0])
            wait_for("box closed by OK", lambda: box_program.poll() is not None)
    finally:
        box_program.kill()
        box_program.wait(timeout=DEADLINE)
    passed("the screen reader read the command line as it is, under its name")


if __name__ == "__main__":
    run(main)
