#!/usr/bin/env python3
"""End-to-end tests of the bar-settings dialog of tavilune.exe under Wine, opened from the
bar's customize hint as a user opens it, driven by xdotool and read by dialog_controls.exe.

    bar_settings_dialog_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_DIALOG_CONTROLS_EXE TEST_NAME
"""

import os
import subprocess

from wine_session import Dialogs, WindowsBar, WineDisplay, screen_pixels, system_colour
from xsession import FRAME, check, read, run_named_test, saved_lines, settings_text, wait_for

FACE = system_colour(15)
# No title bar shows it; a screen reader reads it.
READER_NAME = "Customize"
SCROLL_BAR = "ScrollBar"
ARROW = 16  # a scroll bar's arrow button at 96 dpi: as wide as the bar is high

# The dialog's controls in twips, in its client area: the labels' captions, the value labels'
# places, then OK, Cancel and "Color" by their texts.
LABELS = {"Button Size:": (1620, 180, 1425, 195), "Button Spacing:": (1620, 480, 1425, 195),
          "Vertical Border:": (1620, 810, 1425, 195), "Horizontal Border:": (1620, 1110, 1425, 195)}
SCROLL_BARS = [(3090, 150, 1005, 240), (3090, 465, 1005, 240), (3090, 780, 1005, 240), (3090, 1095, 1005, 240)]
VALUES = [(4155, 180, 555, 195), (4155, 480, 555, 195), (4155, 810, 555, 195), (4155, 1110, 555, 195)]
BUTTONS = {"Color": (180, 180, 1155, 1155), "OK": (5025, 180, 870, 375), "Cancel": (5025, 900, 870, 375)}
CLIENT = (6105, 1545)
SIZE, SPACING, VERTICAL, HORIZONTAL = range(4)


def pixels(twips):
    return [round(value / 15) for value in twips]


def bar_outer_size(layout):
    """The bar window's size in pixels for a layout (size, spacing, vertical, horizontal)."""
    size, spacing, vertical, horizontal = layout
    return (2 * vertical + 10 * (size + 1) + 9 * spacing + 2 * FRAME, 2 * horizontal + size + 1 + 2 * FRAME)


def layout_lines(path):
    """The colour text and the four layout values of a settings (or recovery) file."""
    lines = saved_lines(path)
    return [line.decode() for line in lines[62:67]]


class SettingsDialog:
    """The bar and its settings dialog, opened from the customize hint."""

    def __init__(self, display, bar, tool):
        self.display, self.bar, self.dialogs = display, bar, Dialogs(display, tool)

    def open(self):
        self.bar.click_customize_hint()
        self.dialog = self.dialogs.wait(READER_NAME, "the bar-settings dialog")
        return self.dialog

    def scroll_bar(self, index, dialog=None):
        return self.dialogs.control(dialog or self.read(), kind=SCROLL_BAR, index=index)

    def read(self):
        self.dialog = self.dialogs.wait(READER_NAME, "the bar-settings dialog")
        return self.dialog

    def values(self):
        dialog = self.read()
        return [self.scroll_bar(i, dialog)["value"] for i in range(4)]

    def value_labels(self):
        """What the labels right of the scroll bars say, from the top."""
        labels = [c for c in self.read()["controls"] if c["class"] == "Static" and c["text"].endswith(" px")]
        return [c["text"] for c in sorted(labels, key=lambda c: c["rect"][1])]

    def click_scroll_bar(self, index, x):
        """Clicks scroll bar `index` at x from its left end (negative: from its right end)."""
        bar = self.scroll_bar(index)
        self.dialogs.click(self.dialog, bar, x if x >= 0 else bar["rect"][2] + x)

    def wait_for_values(self, expected, what):
        wait_for(lambda: self.values() == expected, f"{what}: the scroll bars to hold {expected}, not {self.values()}")

    def press(self, text):
        self.dialogs.click(self.read(), self.dialogs.control(self.dialog, text=text))

    def close_with(self, text):
        self.press(text)
        self.dialogs.wait_closed(READER_NAME)

    def key(self, *keys):
        self.display.xdotool("key", "--delay", "50", *keys)

    def client_pixel(self, x, y):
        left, top = self.dialog["client"][:2]
        return screen_pixels(self.display, left + x, top + y, 1, 1)[0][0]

    def background(self):
        """A pixel of the dialog's own background: between "Color" and the labels."""
        return self.client_pixel(98, 50)


def bar_background(bar):
    """A pixel of the bar's own background, left of its first button."""
    left, top, _, _ = bar.geometry()
    return screen_pixels(bar.display, left + FRAME + 4, top + FRAME + 40, 1, 1)[0][0]


def test_opens_beside_the_bar_showing_the_layout_in_the_shared_places(program, tool):
    """The customize hint opens the dialog without a title bar beside the bar, its controls
    where the shared table puts them and in the bar's colour; an even size shows as the next
    odd one and a value beyond a range as its end. "OK" at once stores what it shows, and
    the default colour "&H8000000F" as "-2147483633"."""
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000, (52, 6, 12, 500))) as bar:
        settings = SettingsDialog(display, bar, tool)
        dialog = settings.open()
        check(dialog["caption"] == READER_NAME, f"the dialog's window text is {dialog['caption']!r}")
        window, client = dialog["window"], dialog["client"]
        border = client[0] - window[0]
        check(client[1] - window[1] == border and window[3] - client[3] == 2 * border,
              f"a title bar: the window {window}, its client area {client}")
        check(client[2:] == pixels(CLIENT), f"the client area is {client[2:]}, not {pixels(CLIENT)}")
        left, top, width, height = bar.geometry()
        beside = window[1] + window[3] <= top or window[1] >= top + height
        check(beside and window[0] < left + width and left < window[0] + window[2],
              f"the dialog at {window} is not above or below the bar at {bar.geometry()}")

        places = [(c["text"], c["rect"]) for c in dialog["controls"]]
        expected = [(text, pixels(twips)) for text, twips in BUTTONS.items()]
        expected += [(text, pixels(twips)) for text, twips in LABELS.items()]
        expected += [("", pixels(twips)) for twips in SCROLL_BARS]
        expected += [(text, pixels(twips)) for text, twips in zip(("53 px", "6 px", "12 px", "200 px"), VALUES)]
        for text, rect in expected:
            found = [place for shown, place in places
                     if shown == text and all(abs(a - b) <= 2 for a, b in zip(place, rect))]
            check(found, f"no control {text!r} at {rect} (within 2 pixels): {places}")
        tab_order = [(c["class"], c["text"]) for c in dialog["controls"] if c["class"] != "Static"]
        check(tab_order == [("Button", "Color")] + [(SCROLL_BAR, "")] * 4 + [("Button", "OK"), ("Button", "Cancel")],
              f"the Tab order is {tab_order}")
        ranges = [(c["minimum"], c["maximum"]) for c in dialog["controls"] if c["class"] == SCROLL_BAR]
        check(ranges == [(35, 61), (0, 30), (0, 120), (0, 200)], f"the scroll bars' ranges are {ranges}")
        check(settings.values() == [53, 6, 12, 200], f"the scroll bars show {settings.values()}")
        check(settings.background() == FACE, f"the dialog's background is {settings.background()}, not the bar's")

        screenshot = os.path.join(display.scratch, "bar-settings-dialog.png")
        shot = display.run("import", "-window", "root", "-crop", "{2}x{3}+{0}+{1}".format(*window), "+repage", screenshot)
        check(shot.returncode == 0 and os.path.getsize(screenshot) > 0, f"no screenshot: {shot.stderr}")
        print(f"screenshot: {screenshot}")

        settings.close_with("OK")
        wait_for(lambda: bar.geometry()[2:] == bar_outer_size((53, 6, 12, 200)), "the bar to take the size OK gave")
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check(layout_lines(bar.ini) == ["-2147483633", "53", "6", "12", "200"],
              f"the saved layout is {layout_lines(bar.ini)}")


def test_scroll_bars_step_and_ok_sizes_and_records_the_bar(program, tool):
    """Arrows and the track change the values by their steps, the keyboard and the thumb
    too, the size staying odd; "OK" sizes and repaints the bar, writes Tavilune.recover, and
    the exit hint's left click saves the values."""
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000, (53, 15, 60, 100))) as bar:
        settings = SettingsDialog(display, bar, tool)
        settings.open()
        settings.click_scroll_bar(SIZE, -ARROW // 2)
        settings.wait_for_values([55, 15, 60, 100], "the size's right arrow")
        settings.click_scroll_bar(SPACING, -ARROW - 2)
        settings.wait_for_values([55, 17, 60, 100], "the spacing's track right of the thumb")
        settings.click_scroll_bar(VERTICAL, ARROW // 2)
        settings.wait_for_values([55, 17, 59, 100], "the vertical border's left arrow")
        settings.click_scroll_bar(HORIZONTAL, ARROW + 2)
        settings.wait_for_values([55, 17, 59, 98], "the horizontal border's track left of the thumb")
        settings.click_scroll_bar(SIZE, ARROW // 2)
        settings.wait_for_values([53, 17, 59, 98], "the size's left arrow")

        # The click left the focus on the size's scroll bar.
        settings.key("Home", "Right")
        settings.wait_for_values([37, 17, 59, 98], "Home and Right on the size")
        settings.key("End", "Left", "Left", "Page_Down")
        settings.wait_for_values([61, 17, 59, 98], "End, Left twice and a page right on the size")
        settings.key("Tab", "End", "Left")
        settings.wait_for_values([61, 29, 59, 98], "Tab to the spacing, End and Left")

        # The thumb is dragged along the scroll bar: far off it, it goes back to where it was.
        vertical = settings.scroll_bar(VERTICAL)
        thumb_x = ARROW + (vertical["rect"][2] - 2 * ARROW) * 59 // 120
        px, py = settings.dialogs.point(settings.dialog, vertical, thumb_x)
        end, _ = settings.dialogs.point(settings.dialog, vertical, vertical["rect"][2] - 1)
        display.xdotool("mousemove", "--sync", str(px), str(py), "mousedown", "1")
        for step in (1, 2, 3, 4):
            display.pointer_to(px + step * (end - px) // 4, py)
        display.xdotool("mouseup", "1")
        settings.wait_for_values([61, 29, 120, 98], "the vertical border's thumb dragged to the right end")

        chosen = (61, 29, 120, 98)
        check(not os.path.exists(bar.recover), "Tavilune.recover written before OK")
        wait_for(lambda: bar.geometry()[2:] == bar_outer_size(chosen),
                 f"the bar to try the size {bar_outer_size(chosen)} before OK, not {bar.geometry()[2:]}")
        check(settings.value_labels() == ["61 px", "29 px", "120 px", "98 px"],
              f"the values shown are {settings.value_labels()}")
        settings.close_with("OK")
        wait_for(lambda: bar.geometry()[2:] == bar_outer_size(chosen),
                 f"the bar to take the size {bar_outer_size(chosen)}, not {bar.geometry()[2:]}")
        wait_for(bar.painted, "the bar to be painted anew")
        check(bar_background(bar) == FACE, f"the bar's background is {bar_background(bar)}")
        wait_for(lambda: os.path.exists(bar.recover), "Tavilune.recover")
        check(layout_lines(bar.recover) == ["-2147483633", "61", "29", "120", "98"],
              f"Tavilune.recover holds {layout_lines(bar.recover)}")
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check(layout_lines(bar.ini) == ["-2147483633", "61", "29", "120", "98"],
              f"the saved layout is {layout_lines(bar.ini)}")


def test_cancel_and_escape_leave_the_bar_and_its_files_alone(program, tool):
    """The bar tries changed values at once; "Cancel", or Escape, shows it as it was, changes no
    file and gives the bar the keyboard back; the next opening shows the bar's layout again."""
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000)) as bar:
        settings = SettingsDialog(display, bar, tool)
        geometry, files = bar.geometry(), bar.files()
        for leave in ("Cancel", "Escape"):
            settings.open()
            check(settings.values() == [53, 6, 12, 18], f"before {leave}, the dialog shows {settings.values()}")
            settings.click_scroll_bar(SIZE, -ARROW // 2)
            settings.click_scroll_bar(SPACING, -ARROW // 2)
            settings.wait_for_values([55, 7, 12, 18], f"the arrows before {leave}")
            wait_for(lambda: bar.geometry()[2:] == bar_outer_size((55, 7, 12, 18)), f"the bar to try the values before {leave}")
            if leave == "Escape":
                settings.key("Escape")
                settings.dialogs.wait_closed(READER_NAME)
            else:
                settings.close_with(leave)
            settings.dialogs.wait_for_the_bar_to_have_the_keyboard()
            check(bar.geometry() == geometry, f"after {leave} the bar is at {bar.geometry()}, not {geometry}")
            check(bar_background(bar) == FACE, f"after {leave} the bar's background is {bar_background(bar)}")
            check(bar.files() == files and not os.path.exists(bar.recover), f"{leave} touched a file")
        check(bar.process.poll() is None, "the bar ended")


def test_keys_try_each_value_on_the_bar_cancel_takes_it_back_and_ok_keeps_it(program, tool):
    """The keyboard on a scroll bar changes the value beside it and the bar's size at once,
    the bar staying where it is; "Cancel" shows the bar as it was; after the same change "OK"
    keeps it, and the exit hint's left click saves it."""
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000)) as bar:
        settings = SettingsDialog(display, bar, tool)
        start = bar.geometry()
        for leave in ("Cancel", "OK"):
            settings.open()
            check(settings.value_labels() == ["53 px", "6 px", "12 px", "18 px"],
                  f"before {leave} the values shown are {settings.value_labels()}")
            settings.key("Tab", "Right", "Right")  # from "Color" to the size
            settings.wait_for_values([57, 6, 12, 18], f"Right twice on the size before {leave}")
            wait_for(lambda: bar.geometry()[2:] == bar_outer_size((57, 6, 12, 18)),
                     f"the bar to try the size before {leave}, not {bar.geometry()}")
            check(bar.geometry()[:2] == start[:2], f"the bar moved to {bar.geometry()} from {start}")
            check(settings.value_labels()[0] == "57 px", f"the values shown are {settings.value_labels()}")
            settings.key("Tab", "Left")  # the spacing
            wait_for(lambda: bar.geometry()[2:] == bar_outer_size((57, 5, 12, 18)),
                     f"the bar to try the spacing before {leave}, not {bar.geometry()}")
            settings.close_with(leave)
            if leave == "Cancel":
                wait_for(lambda: bar.geometry() == start, f"Cancel to show the bar as it was, not at {bar.geometry()}")
        wait_for(lambda: bar.geometry()[2:] == bar_outer_size((57, 5, 12, 18)), "the bar to keep what OK gave")
        check(bar.geometry()[:2] == start[:2], f"the bar moved to {bar.geometry()} from {start}")
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check(layout_lines(bar.ini) == ["-2147483633", "57", "5", "12", "18"],
              f"the saved layout is {layout_lines(bar.ini)}")


def choose_swatch(settings, row, column):
    """Opens the colour chooser from "Color", clicks a basic colour's swatch and returns its
    colour on the screen; the chooser stays open."""
    settings.press("Color")
    chooser = settings.dialogs.wait("Color", "the colour chooser")
    swatches = settings.dialogs.control(chooser, text="", kind="Static")
    x = swatches["rect"][2] * (2 * column + 1) // 16
    y = swatches["rect"][3] * (2 * row + 1) // 12
    px, py = settings.dialogs.point(chooser, swatches, x, y)
    colour = screen_pixels(settings.display, px, py, 1, 1)[0][0]
    settings.dialogs.click(chooser, swatches, x, y)
    return chooser, colour


def test_color_chooses_the_dialogs_colour_and_ok_gives_it_to_the_bar(program, tool):
    """"Color" opens the system's colour chooser; a basic colour chosen there turns the
    dialog and the bar at once; a dismissed chooser changes nothing; "OK" keeps it. The
    settings file then holds the colour as decimal text."""
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000)) as bar:
        settings = SettingsDialog(display, bar, tool)
        settings.open()
        chooser, red = choose_swatch(settings, 1, 0)
        check(red == (255, 0, 0), f"the second row's first swatch shows {red}, not red")
        settings.dialogs.click(chooser, settings.dialogs.control(chooser, text="OK"))
        settings.dialogs.wait_closed("Color")
        wait_for(lambda: settings.background() == red, f"the dialog to turn red, not {settings.background()}")
        for caption in LABELS:
            label = settings.dialogs.control(settings.dialog, text=caption)
            beside_caption = settings.client_pixel(label["rect"][0] + 1, label["rect"][1] + 1)
            check(beside_caption == red, f"the label {caption!r} shows {beside_caption} beside its caption")
        wait_for(lambda: bar_background(bar) == red, f"the bar to try red, not {bar_background(bar)}")

        chooser, blue = choose_swatch(settings, 3, 4)
        check(blue != red, "the second swatch looks like the first")
        settings.dialogs.click(chooser, settings.dialogs.control(chooser, text="Cancel"))
        settings.dialogs.wait_closed("Color")
        check(settings.background() == red, f"a dismissed chooser turned the dialog {settings.background()}")

        check(bar_background(bar) == red, f"a dismissed chooser turned the bar {bar_background(bar)}")
        settings.close_with("OK")
        wait_for(lambda: bar_background(bar) == red, f"the bar to stay red, not {bar_background(bar)}")
        check(bar.geometry()[2:] == bar_outer_size((53, 6, 12, 18)), "OK changed the bar's size")
        bar.click_exit_hint(1)
        check(bar.ended() == 0, "the bar should end normally")
        check(layout_lines(bar.ini) == ["255", "53", "6", "12", "18"],
              f"the saved layout is {layout_lines(bar.ini)}")


def main():
    run_named_test(globals(), "PATH_TO_TAVILUNE_EXE", "PATH_TO_DIALOG_CONTROLS_EXE")


if __name__ == "__main__":
    main()
