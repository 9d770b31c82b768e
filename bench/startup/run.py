#!/usr/bin/env python3
"""Start-up and idle cost of the bar, against an empty Qt window, under a private Xvfb.

    bench/startup/run.py [BUILD_DIR] [--runs N] [--idle SECONDS]

For each run and each program (a copy of the bar in a fresh program directory, without a
settings file and then with ten configured buttons, and the empty window): the time from exec to the first painted frame, the CPU time used by then,
the CPU time and wakeups (context switches of all threads) over the idle period that
follows a one-second settle, and the peak RSS at the end. Prints the medians and the
bar / empty ratios.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import Display, ProgramDirectory, settings_text, slot_record  # noqa: E402

SETTLE = 1.0
# Commands for the ten buttons of the first row, so that start-up resolves ten icons.
BUTTON_COMMANDS = ["python3", "Xvfb", "xdotool", "cmake", "ninja", "git", "gcc", "bash", "sh", "ls"]


def ten_button_settings():
    row = [slot_record(shutil.which(command) or command, command) for command in BUTTON_COMMANDS]
    return settings_text(135, 2400, slots=row)


def threads(pid):
    return os.listdir(f"/proc/{pid}/task")


def cpu_ns(pid):
    """CPU time of every thread, from the scheduler's nanosecond counters."""
    total = 0
    for tid in threads(pid):
        with open(f"/proc/{pid}/task/{tid}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total


def wakeups(pid):
    total = 0
    for tid in threads(pid):
        with open(f"/proc/{pid}/task/{tid}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(display, program, watcher, idle, settings=None):
    with ProgramDirectory(program, settings, prefix="tavilune-bench-") as copy:
        env = dict(display.env, XDG_RUNTIME_DIR=copy.directory)
        watch = subprocess.Popen([watcher], env=env, stdout=subprocess.PIPE, text=True)
        if watch.stdout.readline().strip() != "ready":
            raise RuntimeError("the frame watcher could not connect")
        started = time.monotonic_ns()
        process = subprocess.Popen([copy.program], cwd=copy.directory, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            seen = watch.stdout.readline().split()
            if watch.wait(35) != 0 or not seen:
                raise RuntimeError(f"no frame from {program}")
            first_frame_ms = (int(seen[0]) - started) / 1e6
            startup_cpu_ms = cpu_ns(process.pid) / 1e6
            time.sleep(SETTLE)
            cpu_before, wakeups_before = cpu_ns(process.pid), wakeups(process.pid)
            time.sleep(idle)
            idle_cpu_ms = (cpu_ns(process.pid) - cpu_before) / 1e6
            idle_wakeups = wakeups(process.pid) - wakeups_before
            return {
                "first frame (ms)": first_frame_ms,
                "CPU to first frame (ms)": startup_cpu_ms,
                "peak RSS (MiB)": peak_rss_kib(process.pid) / 1024,
                f"idle CPU over {idle:g} s (ms)": idle_cpu_ms,
                f"idle wakeups over {idle:g} s": idle_wakeups,
                "threads": len(threads(process.pid)),
            }
        finally:
            process.kill()
            process.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    bar = os.path.join(build, "src", "app", "tavilune")
    programs = {
        "bar": (bar, None),
        "bar, 10 buttons": (bar, ten_button_settings()),
        "empty": (os.path.join(build, "bench", "startup", "tavilune_empty_window"), None),
    }
    watcher = os.path.join(build, "bench", "startup", "tavilune_first_frame_watch")

    results = {name: [] for name in programs}
    with Display() as display:
        for run in range(arguments.runs):
            for name, (program, settings) in programs.items():
                results[name].append(measure(display, program, watcher, arguments.idle, settings))
            print(f"run {run + 1}/{arguments.runs} done", flush=True)

    medians = {name: {metric: statistics.median(r[metric] for r in runs) for metric in runs[0]}
               for name, runs in results.items()}
    print(f"\nmedians of {arguments.runs} runs; ratios to the empty window")
    print(f"{'':32}{'bar':>9}{'ratio':>7}{'10 buttons':>12}{'ratio':>7}{'empty':>9}")
    for metric, empty in medians["empty"].items():
        row = f"{metric:32}"
        for name, width in (("bar", 9), ("bar, 10 buttons", 12)):
            value = medians[name][metric]
            row += f"{value:{width}.1f}" + (f"{value / empty:7.2f}" if empty else f"{'-':>7}")
        print(row + f"{empty:9.1f}")


if __name__ == "__main__":
    main()
