#!/usr/bin/env python3
"""End to end as a keyboard and screen-reader user meets the bar, under Openbox: the tree
that AT-SPI shows, the buttons' actions, a second start that hands the bar the keyboard
(also on a bare display), and the properties dialog's fields. Run in a D-Bus session of its own, whose AT-SPI registry
this script starts by asking for it; the bar hears that a screen reader is on as Orca tells
it, through the bus's org.a11y.Status.

    accessibility_e2e.py PATH_TO_TAVILUNE TEST_NAME

The interpreter must be the system's, which has python3-pyatspi. The script runs itself
again in a session of its own, under dbus-run-session. A failure prints what the screen
reader sees besides the display's usual report.
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

SESSION_OF_ITS_OWN = "TAVILUNE_E2E_ACCESSIBILITY_SESSION"


def in_a_session_of_its_own():
    """Runs the script again in a D-Bus session of its own, with a runtime folder of its own:
    the accessibility bus puts its socket there, and sessions side by side that fell back on
    the shared ~/.cache/at-spi/bus would take each other's bus, or lose it when one ends."""
    runtime = tempfile.mkdtemp(prefix="tavilune-e2e-accessibility-")
    try:
        environment = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{SESSION_OF_ITS_OWN: "1"})
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__" and SESSION_OF_ITS_OWN not in os.environ:
    sys.exit(in_a_session_of_its_own())

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import WAIT, Bar, Display, Failure, check, poll, run_named_test, settings_text, slot_record  # noqa: E402

# Button 1 named; button 2 a program without a name; button 3 the recording program, unnamed
# too; the rest empty, one of them with a name only.
RECORDER = "record.sh"


def row(directory):
    recorder = os.path.join(directory, RECORDER)
    slots = [slot_record("/usr/bin/xclock", "Digital clock"), slot_record("/usr/bin/xterm", ""),
             slot_record(recorder, "")]
    slots += [slot_record("", "Later" if slot == 5 else "") for slot in range(3, 10)]
    return slots


EXPECTED_NAMES = ["Digital clock", "xterm", RECORDER, "Empty button 4", "Empty button 5", "Later",
                  "Empty button 7", "Empty button 8", "Empty button 9", "Empty button 10"]


def screen_reader_on():
    """What Orca does on starting: the session's accessibility bus says a screen reader is
    on. Asking for the bus also starts it, and the registry with it."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, WAIT * 1000, None)
    pyatspi.Registry.getDesktop(0)


def pump():
    """Hands the events that AT-SPI has sent to the listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what):
    def pumped():
        pump()
        return condition()

    if not poll(pumped):
        raise Failure(f"timed out waiting for {what}")


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def children(accessible):
    return [accessible.getChildAtIndex(index) for index in range(accessible.childCount)]


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def do_action(accessible, name):
    action = accessible.queryAction()
    names = actions(accessible)
    check(name in names, f"{accessible.name!r} has no action {name!r}, only {names}")
    action.doAction(names.index(name))


def describe(accessible, depth=0):
    """The accessible and all beneath it, one a line: role, name, description, actions and
    the states a screen reader reads."""
    spoken = sorted(states(accessible) & {"focusable", "focused", "showing", "selectable", "selected", "active"})
    line = f"{'  ' * depth}[{accessible.getRoleName()}] {accessible.name!r}"
    if accessible.description:
        line += f" description {accessible.description!r}"
    if actions(accessible):
        line += f" actions {actions(accessible)}"
    lines = [line + f" ({', '.join(spoken)})"]
    for child in children(accessible):
        lines += describe(child, depth + 1)
    return lines


def application(process):
    """The bar's application in AT-SPI, once the registry knows it."""
    found = []

    def known():
        found[:] = [app for app in pyatspi.Registry.getDesktop(0)
                    if app is not None and app.get_process_id() == process.pid]
        return found

    wait_for(known, "the bar to appear in the accessibility tree")
    return found[0]


def window_named(app, name):
    found = []

    def shown():
        found[:] = [window for window in children(app) if window.name == name and "showing" in states(window)]
        return found

    wait_for(shown, f"the window {name!r} in the accessibility tree")
    return found[0]


def tool_bar(app):
    found = []

    def there():
        found[:] = [window for window in children(app) if window.getRoleName() == "tool bar"]
        return found

    wait_for(there, "the bar's tool bar in the accessibility tree")
    return found[0]


class ScreenReaderBar(Bar):
    """The bar with its recording program, and what AT-SPI shows of it; a failure prints the
    tree of the bar's application too."""

    def __init__(self, display, program):
        screen_reader_on()
        super().__init__(display, program)
        self.marker = os.path.join(self.directory, "recorded")
        script = os.path.join(self.directory, RECORDER)
        with open(script, "w") as file:
            file.write(f"#!/bin/sh\necho \"$0\" >> '{self.marker}'\n")
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
        with open(self.ini, "wb") as file:
            file.write(settings_text(1500, 3000, slots=row(self.directory)))

    def __enter__(self):
        super().__enter__()
        self.app = application(self.process)
        return self

    def __exit__(self, exc_type, exc, traceback):
        if exc_type is not None:
            try:
                print("--- what AT-SPI shows of the bar's application:\n" + "\n".join(describe(self.app)))
            except Exception as failure:  # noqa: BLE001: the report must not hide the failure
                print(f"--- no accessibility tree: {failure}")
        super().__exit__(exc_type, exc, traceback)

    def recorded(self):
        return open(self.marker).read().split("\n")[:-1] if os.path.exists(self.marker) else []

    def summon(self):
        """A second start, as a key bound to the program does."""
        second = self.start()
        check(second.wait(WAIT) == 0, "the second start should end with 0")
        wait_for(lambda: self.display.xdotool("getwindowfocus") == [self.window], "the bar to have the focus")


def test_tree_shows_the_named_buttons_and_press_launches(program):
    with Display(openbox=True) as display, ScreenReaderBar(display, program) as bar:
        bar_access = tool_bar(bar.app)
        print("\n".join(describe(bar.app)))
        check(bar_access.name == "Tavilune, row 1", f"the bar is named {bar_access.name!r}")
        parts = children(bar_access)
        buttons = parts[:10]
        check([button.getRoleName() for button in buttons] == ["push button"] * 10,
              f"roles {[button.getRoleName() for button in buttons]}")
        check([button.name for button in buttons] == EXPECTED_NAMES, f"names {[button.name for button in buttons]}")
        check(buttons[1].description == "/usr/bin/xterm", f"button 2 is described as {buttons[1].description!r}")
        check(actions(buttons[0]) == ["Press", "ShowMenu"], f"a button's actions are {actions(buttons[0])}")
        check([part.name for part in parts[10:]] == ["Move the bar", "Exit", "Customize"],
              f"the other parts are {[part.name for part in parts[10:]]}")
        check("showing" not in states(parts[11]), "the exit hint shows for a screen reader while hidden")

        do_action(buttons[2], "Press")
        wait_for(lambda: bar.recorded(), "the press action of button 3 to run its program")
        check(len(bar.recorded()) == 1, f"the program ran {len(bar.recorded())} times")

        do_action(buttons[0], "ShowMenu")
        dialog = window_named(bar.app, "Application Property")
        name = [child for child in children(dialog) if child.getRoleName() == "text"][0].queryText()
        check(name.getText(0, -1) == "Digital clock", f"the dialog opened on the name {name.getText(0, -1)!r}")
        display.xdotool("key", "Escape")
        wait_for(lambda: "showing" not in states(dialog), "the dialog to close")


def test_a_second_start_hands_the_bar_the_keyboard(program):
    second_start_hands_the_bar_the_keyboard(program, openbox=True)


# Without a window manager the bar takes and gives back the focus itself.
def test_a_second_start_hands_the_bare_bar_the_keyboard(program):
    second_start_hands_the_bar_the_keyboard(program, openbox=False)


def second_start_hands_the_bar_the_keyboard(program, openbox):
    with Display(openbox=openbox) as display, ScreenReaderBar(display, program) as bar:
        focused = []
        pyatspi.Registry.registerEventListener(
            lambda event: focused.append(event.source.name) if event.detail1 else None,
            "object:state-changed:focused")
        other = subprocess.Popen(["xmessage", "-geometry", "300x80+700+600", "elsewhere"], env=display.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            elsewhere = display.find_windows("--class", "^Xmessage$")[0]
            display.focus(elsewhere)
            keys_on_the_bar(display, bar, focused)
            display.xdotool("key", "Escape")
            wait_for(lambda: display.xdotool("getwindowfocus") == [elsewhere], "Escape to give the focus back")
        finally:
            other.kill()
            other.wait()


def keys_on_the_bar(display, bar, focused):
    """Summons the bar, moves to button 3 and presses Return, then shows row 2."""
    bar.summon()
    buttons = children(tool_bar(bar.app))[:10]
    wait_for(lambda: "focused" in states(buttons[0]), "the first button to be focused")

    display.xdotool("key", "--delay", "100", "Right", "Right")
    wait_for(lambda: "focused" in states(buttons[2]), "the third button to be focused")
    wait_for(lambda: focused and focused[-1] == RECORDER, f"the focus news of button 3, heard {focused}")
    check("focused" not in states(buttons[0]), "the first button is still focused")
    display.xdotool("key", "Return")
    wait_for(lambda: bar.recorded(), "Return to run button 3's program")

    display.xdotool("key", "Next")
    wait_for(lambda: tool_bar(bar.app).name == "Tavilune, row 2", "the bar to say it shows row 2")
    check(buttons[0].name == "Empty button 1", f"row 2's first button is named {buttons[0].name!r}")


def test_properties_dialog_fields_are_named_and_take_a_typed_name(program):
    with Display(openbox=True) as display, ScreenReaderBar(display, program) as bar:
        bar.summon()
        display.xdotool("key", "shift+F10")
        dialog = window_named(bar.app, "Application Property")
        print("\n".join(describe(dialog)))
        fields = [child for child in children(dialog) if child.getRoleName() == "text"]
        check([field.name for field in fields] == ["Name:", "Command:", "Optional Argument:", "Start in:"],
              f"the fields are named {[field.name for field in fields]}")
        wait_for(lambda: "focused" in states(fields[0]), "the Name field to have the focus")

        display.xdotool("type", "--delay", "50", "Digital clock")
        name = fields[0].queryText()
        wait_for(lambda: name.getText(0, -1) == "Digital clock", f"the typed name, not {name.getText(0, -1)!r}")
        time.sleep(0.5)  # a space that pressed OK would have closed the dialog by now
        check("showing" in states(dialog), "typing the name closed the dialog")
        check(display.visible_windows("^Application Property$"), "the dialog is no longer on the display")


if __name__ == "__main__":
    run_named_test(globals())
