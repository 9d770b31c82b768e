#!/usr/bin/env python3
"""Writes the icons of a test program and the resource script that puts them into it, in
this order, so that icon n of the program has the colour icon_set_colour(n).

    write_icon_set.py OUTPUT_FOLDER
"""

import os
import sys

from wine_session import ico_bytes

ICON_COUNT = 20


def icon_set_colour(number):
    """A colour of its own for each icon, none of them the strip's grey or its frame's red."""
    return (10 + 12 * number, 250 - 11 * number, 40 + 9 * (number % 7))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines = []
    for number in range(ICON_COUNT):
        path = os.path.join(folder, f"icon_{number}.ico")
        with open(path, "wb") as file:
            file.write(ico_bytes(icon_set_colour(number)))
        lines.append(f'{number + 1} ICON "{path}"')
    with open(os.path.join(folder, "icon_set.rc"), "w") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
