#!/usr/bin/env python3
"""What an installation holds, checked from a built tree:

    install_check.py tree BUILD_DIR      cmake --install into a scratch prefix: every file in place
    install_check.py package BUILD_DIR   the Debian package that CPack makes of it: lintian finds
                                         no error or warning in it, its changelog names its
                                         version, and unpacked into a scratch root, tavilune
                                         --version runs from there and the menu entry validates
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile

WAIT = 300  # seconds: packaging strips and inspects the program on a loaded machine

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
INSTALLED = ["bin/tavilune",
             "share/applications/tavilune.desktop",
             "share/icons/hicolor/scalable/apps/tavilune.svg",
             "share/man/man1/tavilune.1.gz",
             "share/doc/tavilune/copyright",
             "share/doc/tavilune/changelog.gz",
             "share/tavilune/installed"] + \
            [f"share/icons/hicolor/{size}x{size}/apps/tavilune.png" for size in ICON_SIZES]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*command, **options):
    done = subprocess.run(command, capture_output=True, text=True, timeout=WAIT, **options)
    check(done.returncode == 0, f"{' '.join(command)} failed ({done.returncode}): {done.stdout}{done.stderr}")
    return done.stdout


def without_display():
    """The environment of a login shell with no desktop: --version needs none."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def check_prefix(prefix):
    """Every file in place under the prefix, the program runs, the menu entry validates."""
    for relative in INSTALLED:
        path = os.path.join(prefix, relative)
        check(os.path.isfile(path), f"missing after install: {relative}")
    check(os.access(os.path.join(prefix, "bin/tavilune"), os.X_OK), "bin/tavilune is not executable")
    for size in ICON_SIZES:
        with open(os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/tavilune.png"), "rb") as png:
            header = png.read(24)
        check(header.startswith(PNG_SIGNATURE), f"the {size} px icon is no PNG")
        width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
        check((width, height) == (size, size), f"the {size} px icon is {width} x {height}")
    with gzip.open(os.path.join(prefix, "share/man/man1/tavilune.1.gz"), "rb") as page, \
            open(os.path.join(SOURCE, "resources/tavilune.1"), "rb") as source:
        check(page.read() == source.read(), "the installed manual page is not resources/tavilune.1")
    version = run(os.path.join(prefix, "bin/tavilune"), "--version", env=without_display())
    check(version.startswith("Tavilune "), f"--version printed {version!r}")
    entry = os.path.join(prefix, "share/applications/tavilune.desktop")
    run("desktop-file-validate", entry)
    with open(entry) as file:
        check("Exec=tavilune\n" in file.read(), "the menu entry does not run tavilune")


def tree(build, scratch):
    prefix = os.path.join(scratch, "prefix")
    run("cmake", "--install", build, "--prefix", prefix)
    check_prefix(prefix)


def package(build, scratch):
    run("cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", scratch)
    packages = [name for name in os.listdir(scratch) if name.endswith(".deb")]
    check(len(packages) == 1, f"expected one package, found {packages}")
    deb = os.path.join(scratch, packages[0])
    depends = run("dpkg-deb", "--field", deb, "Depends")
    check("libqt6widgets6" in depends, f"the package's dependencies were not computed: {depends!r}")
    # As dpkg-buildpackage would have it checked.
    lint = subprocess.run(["lintian", "--fail-on", "error,warning", "--no-tag-display-limit", deb],
                          capture_output=True, text=True, timeout=WAIT)
    check(lint.returncode == 0, f"lintian finds errors or warnings:\n{lint.stdout}{lint.stderr}")
    root = os.path.join(scratch, "root")
    run("dpkg-deb", "-x", deb, root)
    check_prefix(os.path.join(root, "usr"))
    package_version = run("dpkg-deb", "--field", deb, "Version").strip()
    changelog = os.path.join(root, "usr/share/doc/tavilune/changelog.gz")
    changelog_version = run("dpkg-parsechangelog", "--file", changelog, "--show-field", "Version").strip()
    check(changelog_version == package_version,
          f"the changelog's latest version is {changelog_version}, the package's {package_version}")


def main(mode, build):
    scratch = tempfile.mkdtemp(prefix="tavilune-install-")
    try:
        {"tree": tree, "package": package}[mode](build, scratch)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED {mode}: {failure}")
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"passed {mode}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
