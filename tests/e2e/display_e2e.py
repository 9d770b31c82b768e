#!/usr/bin/env python3
"""The harness's bare display serves every client, however they come and go: two loops of
short clients run side by side on it, each an xprop call that connects, asks one thing
and leaves, as a test's polls run beside the programs it starts. Every call must reach
the server.

    display_e2e.py CALLS
"""

import subprocess
import sys
import threading

from xsession import Display, check, run_test


def short_clients_are_all_served(calls):
    failures = []
    with Display() as display:
        def loop():
            for _ in range(calls // 2):
                try:
                    done = display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
                    if done.returncode != 0:
                        failures.append(done.stderr.strip())
                except subprocess.TimeoutExpired as timeout:
                    failures.append(str(timeout))

        loops = [threading.Thread(target=loop) for _ in range(2)]
        for thread in loops:
            thread.start()
        for thread in loops:
            thread.join()
        check(not failures, f"{len(failures)} of {calls} short clients failed, the first with {failures[:1]}")


if __name__ == "__main__":
    run_test("display_serves_every_client", short_clients_are_all_served, int(sys.argv[1]))
