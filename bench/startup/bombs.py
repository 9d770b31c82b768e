#!/usr/bin/env python3
"""Start-up with ten slots whose icons are decompression bombs, against ten empty slots.

    bench/startup/bombs.py [BUILD_DIR] [--runs N]

Five slots name an .ico whose 256 directory entries all point at one small PNG that
claims 4096 x 4096 pixels (64 MiB once inflated); five name desktop entries whose Icon= is
an .svgz that inflates to 256 MiB. The bar must refuse both before inflating them, so its
last paint comes about as soon as with ten empty slots. Prints the medians of the time
from exec to the last paint and their difference.
"""

import argparse
import os
import statistics
import struct
import sys
import tempfile
import zlib

from run import measure

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import Display, settings_text, slot_record  # noqa: E402

PNG_SIDE = 4096
SVG_INFLATED = 256 * 1024 * 1024


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_bomb():
    """A PNG of PNG_SIDE x PNG_SIDE black RGBA pixels, a few tens of KiB compressed."""
    compressor = zlib.compressobj(9)
    row = b"\0" * (1 + 4 * PNG_SIDE)
    data = b"".join(compressor.compress(row) for _ in range(PNG_SIDE)) + compressor.flush()
    header = struct.pack(">IIBBBBB", PNG_SIDE, PNG_SIDE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


def ico_bomb():
    png = png_bomb()
    count = 256
    entries = b"".join(struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), 6 + 16 * count) for _ in range(count))
    return struct.pack("<HHH", 0, 1, count) + entries + png


def svgz_bomb(path):
    compressor = zlib.compressobj(9, zlib.DEFLATED, 31)
    with open(path, "wb") as file:
        file.write(compressor.compress(b'<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">'))
        block = b" " * (1024 * 1024)
        for _ in range(SVG_INFLATED // len(block)):
            file.write(compressor.compress(block))
        file.write(compressor.compress(b"</svg>") + compressor.flush())


def bomb_settings(folder):
    ico = os.path.join(folder, "bomb.ico")
    with open(ico, "wb") as file:
        file.write(ico_bomb())
    svgz = os.path.join(folder, "bomb.svgz")
    svgz_bomb(svgz)
    row = []
    for slot in range(10):
        if slot < 5:
            row.append(("/bin/true", f"ico bomb {slot}", ico, "0", "", ""))
        else:
            entry = os.path.join(folder, f"bomb{slot}.desktop")
            with open(entry, "w") as file:
                file.write(f"[Desktop Entry]\nType=Application\nName=svgz bomb\nExec=true\nIcon={svgz}\n")
            row.append(slot_record(entry, f"svgz bomb {slot}"))
    return settings_text(135, 2400, slots=row)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    bar = os.path.join(build, "tavilune")
    watcher = os.path.join(build, "bench", "startup", "tavilune_first_frame_watch")

    with tempfile.TemporaryDirectory(prefix="tavilune-bombs-") as folder:
        cases = {
            "ten empty slots": settings_text(135, 2400, slots=[slot_record("", "") for _ in range(10)]),
            "ten bomb slots": bomb_settings(folder),
        }
        frames = {name: [] for name in cases}
        with Display() as display:
            for run in range(arguments.runs):
                for name, settings in cases.items():
                    # An empty icon cache each time: the bombs themselves are refused, not their cached outcome.
                    cache_home = tempfile.mkdtemp(dir=folder)
                    frames[name].append(measure(display, bar, watcher, 0.1, settings, cache_home)["last paint (ms)"])
                print(f"run {run + 1}/{arguments.runs} done", flush=True)

    medians = {name: statistics.median(values) for name, values in frames.items()}
    for name, median in medians.items():
        print(f"{name:16} last paint {median:8.1f} ms (median of {arguments.runs}; "
              f"min {min(frames[name]):.1f}, max {max(frames[name]):.1f})")
    print(f"difference       {medians['ten bomb slots'] - medians['ten empty slots']:8.1f} ms")


if __name__ == "__main__":
    main()
