#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# How long a spectrum takes from landing in a folder that kalvet-fit --watch
# follows to its line: written whole (complete once steady for the settle
# time after its close) or moved in (complete at once), ten files each.
#   watch_latency.py [--windows] KALVET-FIT... SPECTRUM
# KALVET-FIT... is the program with what runs it; with --windows it is
# kalvet-fit.exe under Wine (tests/wine/run_under_wine.sh), the folder given
# as Z:path.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def main():
    args = sys.argv[1:]
    windows = args[:1] == ["--windows"]
    if windows:
        args = args[1:]
    program, spectrum = args[:-1], args[-1]
    data = open(spectrum, "rb").read()
    for how in ("written whole", "moved in"):
        folder = tempfile.mkdtemp(prefix="kalvet-latency-")
        out_path = folder + ".out"
        command = program + ["--header", "--watch", ("Z:" if windows else "") + folder]
        with open(out_path, "w") as out:
            fitter = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL)

        def lines():
            with open(out_path) as f:
                return f.read().count("\n")

        while lines() < 1:
            time.sleep(0.01)
        times = []
        for i in range(10):
            before = lines()
            path = os.path.join(folder, "s%d.txt" % i)
            if how == "written whole":
                with open(path, "wb") as f:
                    f.write(data)
            else:
                with open(os.path.join(folder, ".s%d.part" % i), "wb") as f:
                    f.write(data)
                os.rename(os.path.join(folder, ".s%d.part" % i), path)
            start = time.monotonic()
            while lines() <= before:
                time.sleep(0.002)
            times.append(time.monotonic() - start)
        fitter.send_signal(signal.SIGINT)  # Ctrl+C under Wine too
        fitter.wait()
        shutil.rmtree(folder)
        os.remove(out_path)
        times.sort()
        print("%s: %.3f-%.3f s, median %.3f s" % (how, times[0], times[-1], times[len(times) // 2]))


main()
