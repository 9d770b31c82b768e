#!/usr/bin/env python3
"""End to end under Openbox: the keyboard in the two dialogs. Enter presses the button
that has the focus, or OK from a text field; Escape cancels. What a dialog stored shows
in the settings file that the exit hint's left click then writes.

    dialog_keyboard_e2e.py PATH_TO_TAVILUNE TEST_NAME
"""


from bar_settings_e2e import BUTTON_SIZE_SCROLL_BAR, click_in_dialog
from xsession import BUTTON_0, DEFAULT_LAYOUT, NAME_FIELD, Bar, Display, check, run_named_test, saved_lines, \
    settings_text, wait_for

# Tab follows the order in which the controls are made: in "Application Property"
# Change Icon..., Name, Command, Browse..., Applications..., Optional Argument, Start in,
# OK, Cancel; in the bar settings Color, OK, Cancel, the scroll bars taking no focus. The
# bar settings open with the focus on their default button, OK.
TABS_FROM_NAME_TO_OK = 6
TABS_FROM_OPENING_TO_OK = 0


def keys_to(tabs, key):
    return ["Tab"] * tabs + [key]


def test_properties_dialog(program):
    """The Name field is edited, then the keys given close the dialog."""
    cases = [
        ("Enter on the focused Cancel", keys_to(TABS_FROM_NAME_TO_OK + 1, "Return"), b"name 0"),
        ("Enter on the focused OK", keys_to(TABS_FROM_NAME_TO_OK, "Return"), b"Renamed"),
        ("Enter in the Name field", ["Return"], b"Renamed"),
        ("Escape", ["Escape"], b"name 0"),
    ]
    with Display(openbox=True) as display:
        for what, keys, saved_name in cases:
            with Bar(display, program, settings_text(1500, 3000)) as bar:
                left, top, _, _ = bar.geometry()
                display.click(left + BUTTON_0[0], top + BUTTON_0[1], 3)
                dialog = display.find_windows("--name", "^Application Property$")[0]
                display.focus(dialog)
                click_in_dialog(display, dialog, *NAME_FIELD)
                display.xdotool("key", "ctrl+a")
                display.xdotool("type", "--delay", "20", "Renamed")
                display.xdotool("key", "--delay", "100", *keys)
                wait_for(lambda: dialog not in display.visible_windows(), f"{what}: the dialog to close")

                bar.click_exit_hint(1)
                check(bar.ended() == 0, f"{what}: the bar should end normally")
                name = saved_lines(bar.ini)[1]
                check(name == saved_name, f"{what}: the first slot's saved name is {name!r}, not {saved_name!r}")


def test_bar_settings_dialog(program):
    """The button size is raised by two steps, then the keys given close the dialog."""
    larger = (57,) + DEFAULT_LAYOUT[1:]
    cases = [
        ("Enter on the focused Cancel", keys_to(TABS_FROM_OPENING_TO_OK + 1, "Return"), DEFAULT_LAYOUT),
        ("Enter on the focused OK", keys_to(TABS_FROM_OPENING_TO_OK, "Return"), larger),
        ("Escape", ["Escape"], DEFAULT_LAYOUT),
    ]
    with Display(openbox=True) as display:
        for what, keys, saved_layout in cases:
            with Bar(display, program, settings_text(1500, 3000)) as bar:
                bar.click_customize_hint()
                dialog = bar.find_dialog("the bar-settings dialog")
                display.focus(dialog)
                x, y, width, height = BUTTON_SIZE_SCROLL_BAR
                for _ in range(2):  # each click on the right arrow adds 2: 53, 55, 57
                    click_in_dialog(display, dialog, x + width - 5, y + height // 2)
                display.xdotool("key", "--delay", "100", *keys)
                wait_for(lambda: dialog not in display.visible_windows(), f"{what}: the dialog to close")

                bar.click_exit_hint(1)
                check(bar.ended() == 0, f"{what}: the bar should end normally")
                layout = tuple(int(value) for value in saved_lines(bar.ini)[63:67])
                check(layout == saved_layout, f"{what}: saved layout {layout}, expected {saved_layout}")


if __name__ == "__main__":
    run_named_test(globals())
