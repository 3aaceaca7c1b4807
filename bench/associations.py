#!/usr/bin/python3
"""The full file association pass under Wine: the installed demo product's
finishing program registers every type the product offers
("/RegFileAssociations" with all of them chosen), then unregisters them all
(an empty choice). Reported: registry operations by ntdll function (counted
from Wine's registry trace in a separate run, so tracing does not slow the timed
runs) and the median wall time of each run, beside the same program
answering a request it only records (process start and exit alone).

Usage: bench/associations.py [runs]     (after build/win64 and build/package
                                         are made: scripts/assemble-package.sh)"""
import collections
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
INSTALL = ("Program Files", "Brenix", "Cantora 23")
PROPERTIES = "HKCU\\Software\\Brenix\\Cantora 23\\Properties"
CHOICE = "File Associations - Selected Media Types"
# The ntdll layer: every registry operation reaches the server through it once,
# whichever advapi32 or kernelbase function asked.
TRACE_CALL = re.compile(r"trace:reg:(Nt\w+)")


def every_offered_type():
    """Every extension of every display entry in the demo's database."""
    database = ET.parse(os.path.join(ROOT, "demo", "Vantune", "Default Resources", "FileAssociations.xml"))
    types = []
    for category in database.getroot().find("DescriptionTypes"):
        for entry in (category.text or "").split(";"):
            match = re.search(r"\(([^)]*)\)\s*$", entry)
            for extension in re.split(r"[,;]", match.group(1)) if match else [entry]:
                if extension.strip() and extension.strip() not in types:
                    types.append(extension.strip())
    return types


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    work = tempfile.mkdtemp(prefix="bx-associations-")
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cp", "-a", os.path.join(BUILD, "wine", "template"), prefix], check=True)
    install = os.path.join(prefix, "drive_c", *INSTALL)
    shutil.copytree(os.path.join(BUILD, "package", "Vantune"), install)
    shutil.copy(os.path.join(BUILD, "package", "System", "Always Overwrite", "Coravel Launcher.exe"),
                os.path.join(install, "Cantora Launcher.exe"))
    program = os.path.join(install, "PackageInstaller.exe")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d")
    everything = ";".join(every_offered_type())

    def wine(*args, trace=False):
        run_env = dict(env, WINEDEBUG="+reg") if trace else env
        # A file, not a pipe: services Wine starts for the program inherit the handle.
        output_path = os.path.join(work, "trace.txt")
        with open(output_path, "wb") as output:
            started = time.perf_counter()
            subprocess.run([WINE, *args], env=run_env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=output, check=True, timeout=120)
            elapsed = time.perf_counter() - started
        with open(output_path, "rb") as output:
            return elapsed, output.read().decode("utf-8", "replace")

    def store(choice):
        wine("reg", "add", PROPERTIES, "/v", CHOICE, "/d", choice, "/f")

    def calls(trace):
        counts = collections.Counter(TRACE_CALL.findall(trace))
        return sum(counts.values()), counts

    try:
        subprocess.run([WINESERVER, "-p"], env=env, check=True)
        wine(program, "/Nothing")  # boots the prefix's services outside the measurement
        traced = {}
        for name, choice in (("register all", everything), ("unregister all", "")):
            store(choice)
            traced[name] = calls(wine(program, "/RegFileAssociations", trace=True)[1])
        traced["start and exit"] = calls(wine(program, "/Nothing", trace=True)[1])
        times = {"register all": [], "unregister all": [], "start and exit": []}
        for _ in range(runs):
            for name, choice in (("register all", everything), ("unregister all", "")):
                store(choice)
                times[name].append(wine(program, "/RegFileAssociations")[0])
            times["start and exit"].append(wine(program, "/Nothing")[0])
        print("full file association pass under Wine, %d offered types, median of %d runs (warm server):"
              % (len(everything.split(";")), runs))
        print("  %-16s %10s %10s" % ("run", "reg ops", "ms"))
        for name in ("register all", "unregister all", "start and exit"):
            print("  %-16s %10d %10.1f" % (name, traced[name][0], statistics.median(times[name]) * 1000))
        for name in ("register all", "unregister all"):
            top = ", ".join("%s %d" % item for item in traced[name][1].most_common(6))
            print("  %s, by function: %s" % (name, top))
    finally:
        subprocess.run([WINESERVER, "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
