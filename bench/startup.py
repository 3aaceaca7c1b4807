#!/usr/bin/python3
"""Start-up cost of InstallWizard.exe under Wine, against a trivial Win32
program that creates one window, measured in the same run and prefix.

Both measure in process, from the creation of the process to the moment its
first window has been painted: the installer logs it for the welcome page
("First page painted"), the peer (one_window.exe /paint) prints it. Both run
alternately with a warm wine server; the median of each is reported, with
the target ratio of at most 1.5, the installer's own stages (its "Start-up:
... done" lines, then the wizard up to the painted page) and the machine's
load before and after: on a loaded machine both figures move a lot, so
compare ratios of runs made together.

Usage: bench/startup.py [runs]     (after make test or make demo has built
                                    build/win64 and build/package)"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    work = tempfile.mkdtemp(prefix="bx-startup-")
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cp", "-a", os.path.join(BUILD, "wine", "template"), prefix], check=True)
    package = os.path.join(prefix, "drive_c", "Package")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d",
               BXTOOLS_ANSWERS="")
    peer = os.path.join(BUILD, "win64", "e2e", "programs", "one_window.exe")
    installer = os.path.join(package, "InstallWizard.exe")
    launcher = os.path.join(package, "System", "Always Overwrite")

    users = os.path.join(prefix, "drive_c", "users")
    user = next(u for u in sorted(os.listdir(users)) if u != "Public")
    log = os.path.join(users, user, "Temp", "Install Wizard.log")

    def run(program, *args):
        started = time.perf_counter()
        done = subprocess.run([WINE, program, *args], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True)
        return time.perf_counter() - started, done.stdout.decode("utf-8", "replace")

    def installer_times():
        """The last run's first paint, and each stage's own milliseconds."""
        with open(log, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        text = text[text.rfind("Start-up: process start-up"):]
        found = re.search(r"First page painted (\d+) ms", text)
        assert found, "the installer logged no painted page"
        painted = int(found.group(1))
        stages, before = {}, 0
        for name, ms in re.findall(r"Start-up: (.*?) done (\d+) ms", text):
            stages[name], before = int(ms) - before, int(ms)
        stages["wizard up to the painted page"] = painted - before
        return painted, stages

    def load():
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])

    try:
        subprocess.run([WINESERVER, "-p"], env=env, check=True)
        run(peer)  # boots the prefix's services outside the measurement
        paint = {"installer": [], "one_window": []}
        whole = {"installer": [], "one_window": []}
        stages = {}
        load_before = load()
        for _ in range(runs):
            # A fresh package each time: start-up renames the launcher in it.
            shutil.rmtree(package, ignore_errors=True)
            shutil.copytree(os.path.join(BUILD, "package"), package)
            assert os.path.exists(os.path.join(launcher, "Coravel Launcher.exe"))
            seconds, _ = run(installer, "/Silent")
            whole["installer"].append(seconds * 1000)
            painted, run_stages = installer_times()
            paint["installer"].append(painted)
            for name, ms in run_stages.items():
                stages.setdefault(name, []).append(ms)
            seconds, output = run(peer, "/paint")
            whole["one_window"].append(seconds * 1000)
            paint["one_window"].append(int(re.search(r"painted (\d+)", output).group(1)))
        installer_ms = statistics.median(paint["installer"])
        peer_ms = statistics.median(paint["one_window"])
        print("start-up to the first painted window, median of %d runs under Wine (warm server):" % runs)
        print("  InstallWizard.exe /Silent  %7.1f ms  (whole run %7.1f ms)" %
              (installer_ms, statistics.median(whole["installer"])))
        print("  one_window.exe (peer)      %7.1f ms  (whole run %7.1f ms)" %
              (peer_ms, statistics.median(whole["one_window"])))
        print("  ratio installer / peer     %7.2f  (target at most 1.5)" % (installer_ms / max(peer_ms, 1)))
        # Each installer run and the peer run right after it share the machine's load of the moment.
        pairs = [i / max(p, 1) for i, p in zip(paint["installer"], paint["one_window"])]
        print("  median of the runs' ratios %7.2f" % statistics.median(pairs))
        print("installer stages, median ms of each stage's own time:")
        for name, values in stages.items():
            print("  %-40s %5.0f" % (name, statistics.median(values)))
        print("load average before %s, after %s" % (load_before, load()))
    finally:
        subprocess.run([WINESERVER, "-k"], env=env)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
