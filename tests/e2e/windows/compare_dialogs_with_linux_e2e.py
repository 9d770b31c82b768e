#!/usr/bin/env python3
"""Each Windows dialog under Wine is laid out as the Linux one: opened from the bar at 96 dpi,
its controls are where the Linux build puts the same controls, within a few pixels, and its
picture is kept beside the test's output.

    compare_dialogs_with_linux_e2e.py PATH_TO_TAVILUNE_EXE PATH_TO_DIALOG_CONTROLS_EXE LINUX_BUILD_FOLDER DIALOG

DIALOG is "properties", "icon picker" or "bar settings". LINUX_BUILD_FOLDER holds
tests/ui/qt/qt_dialog_layout, which prints the Linux dialogs' layouts; without it the test is
skipped (status 77).
"""

import json
import os
import subprocess
import sys

from wine_session import Dialogs, WindowsBar, WineDisplay
from xsession import FAILURE_FOLDER, FRAME, check, run_test, settings_text

SKIPPED = 77
TOLERANCE = 3  # pixels: the two desktops round twips to pixels alike, their fonts differ

# Linux has controls of its own that the Windows dialogs leave out.
LINUX_ONLY = {"path_field"}
# Where the Linux layout gives a control another edge for a control of its own: the icon
# picker's file list starts under the path field; its other edges are the shared ones.
EDGES_SHARED = {("icon picker", "file_list"): ("left", "width", "bottom")}

# The icon picker's strip has a window text only for a screen reader.
WINDOWS_KINDS = {"Button": "button", "Edit": "field", "ScrollBar": "scroll bar", "ListBox": "list",
                 "ComboBox": "drive list", "TavilunePictureBox": "picture"}

BUTTON_CENTRE = (FRAME + 12 + 26, FRAME + 18 + 26)  # the default layout's first button


def windows_kind(control):
    kind = WINDOWS_KINDS.get(control["class"])
    if kind:
        return kind
    return "label" if control["text"] else "picture"


def edges(rect):
    left, top, width, height = rect
    return {"left": left, "top": top, "width": width, "height": height, "right": left + width,
            "bottom": top + height}


def compared_edges(dialog, linux_control):
    shared = EDGES_SHARED.get((dialog, linux_control["name"]))
    if shared:
        return shared
    # A label is as wide as its caption in the desktop's font: its aligned edge and its top
    # are the layout's. The icon picker's labels are aligned left, the others right.
    if linux_control["kind"] == "label":
        return ("top", "left") if dialog == "icon picker" else ("top", "right")
    return ("left", "top", "width", "height")


CAPTIONED = ("button", "label")


def by_place(control):
    return (control["rect"][1] // 8, control["rect"][0])


def pairs(windows_controls, linux_controls):
    """Each Linux control with the Windows control that stands for it: a button or a label
    by its caption; any other control, whose text is its content, by its kind and its
    order from the top left among the controls of that kind."""
    shown = [c for c in windows_controls if c["visible"]]
    found = []
    for linux_control in linux_controls:
        kind, text = linux_control["kind"], linux_control["text"].replace("&", "")
        if kind in CAPTIONED:
            same = [c for c in shown if windows_kind(c) == kind and c["text"].replace("&", "") == text]
            check(same, f"no Windows {kind} {text!r} for the Linux {linux_control['name']}")
            found.append((linux_control, same[0]))
    for kind in {c["kind"] for c in linux_controls} - set(CAPTIONED):
        theirs = sorted((c for c in linux_controls if c["kind"] == kind), key=by_place)
        ours = sorted((c for c in shown if windows_kind(c) == kind), key=by_place)
        check(len(ours) == len(theirs), f"{len(ours)} Windows controls of kind {kind}, on Linux {len(theirs)}")
        found += zip(theirs, ours)
    return found


def open_dialog(bar, dialogs, which):
    """Opens the dialog from the bar as a user does; the dialog as dialog_controls reads it."""
    left, top, _, _ = bar.geometry()
    if which == "bar settings":
        bar.click_customize_hint()
        return dialogs.wait("Customize")
    bar.display.xdotool("mousemove", "--sync", str(left + BUTTON_CENTRE[0]), str(top + BUTTON_CENTRE[1]))
    bar.display.xdotool("click", "3")
    properties = dialogs.wait("Application Property")
    if which == "properties":
        return properties
    dialogs.click(properties, dialogs.control(properties, "Change Icon..."))
    return dialogs.wait("Select Icon Path")


def keep_picture(display, dialog, which):
    os.makedirs(FAILURE_FOLDER, exist_ok=True)
    path = os.path.abspath(os.path.join(FAILURE_FOLDER, f"windows-{which.replace(' ', '-')}-dialog.png"))
    left, top, width, height = dialog["window"]
    display.run("import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage", "png:" + path)
    print(f"the Windows dialog: {path}")


def test(program, tool, linux_layout_tool, which):
    linux = json.loads(subprocess.run([linux_layout_tool], capture_output=True, text=True, check=True,
                                      env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout)[which]
    with WineDisplay() as display, WindowsBar(display, program, settings_text(1500, 3000)) as bar:
        dialogs = Dialogs(display, tool)
        dialog = open_dialog(bar, dialogs, which)
        keep_picture(display, dialog, which)
        check(dialog["dpi"] == 96, f"the dialog runs at {dialog['dpi']} dpi")
        # A dialog without a title bar has no caption but a name for a screen reader.
        check(dialog["caption"] == linux["name"], f"window text {dialog['caption']!r}, on Linux named {linux['name']!r}")
        linux_controls = [c for c in linux["controls"] if c["name"] not in LINUX_ONLY]
        # The Linux dialog without a title bar paints its own frame inside; the Windows one
        # has the system's border outside. Both lay their controls out from one corner.
        offset = (0, 0)
        matched = pairs(dialog["controls"], linux_controls)
        if which == "bar settings":
            linux_first, windows_first = matched[0]
            offset = (windows_first["rect"][0] - linux_first["rect"][0], windows_first["rect"][1] - linux_first["rect"][1])
        differences = []
        for linux_control, windows_control in matched:
            ours = edges(windows_control["rect"])
            theirs = edges([linux_control["rect"][0] + offset[0], linux_control["rect"][1] + offset[1],
                            *linux_control["rect"][2:]])
            for edge in compared_edges(which, linux_control):
                if abs(ours[edge] - theirs[edge]) > TOLERANCE:
                    differences.append(f"{linux_control['name']} {edge}: Windows {ours[edge]}, Linux {theirs[edge]}")
        check(not differences, f"the {which} dialog differs from the Linux one: " + "; ".join(differences))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    program, tool, linux_build, which = sys.argv[1:]
    linux_layout_tool = os.path.join(linux_build, "tests", "ui", "qt", "qt_dialog_layout")
    if not os.access(linux_layout_tool, os.X_OK):
        print(f"skipped: no Linux dialog layouts at {linux_layout_tool}")
        sys.exit(SKIPPED)
    run_test(f"the {which} dialog is laid out as on Linux", test, program, tool, linux_layout_tool, which)


if __name__ == "__main__":
    main()
