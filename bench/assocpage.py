#!/usr/bin/python3
"""The file associations page with a large file type database under Wine:
the page change that creates the page (list filled with every category and
entry, laid out and first painted), against a plain page change of the same
wizard (welcome to setup type) measured in the same process, and the list's
refill and repaint on their own. The database is synthetic: the entries are
spread over the five categories the demo product offers, all supported.

Usage: bench/assocpage.py [entries] [runs]   (after build/win64 and
                                              build/package are made)"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"


def main():
    if not os.environ.get("DISPLAY"):
        os.execv("/bin/sh", ["sh", os.path.join(ROOT, "scripts", "with-display.sh"), sys.executable,
                             os.path.abspath(__file__), *sys.argv[1:]])
    entries = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    work = tempfile.mkdtemp(prefix="bx-assocpage-", dir=BUILD)
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cp", "-a", os.path.join(BUILD, "wine", "template"), prefix], check=True)
    package = os.path.join(prefix, "drive_c", "Package")
    shutil.copytree(os.path.join(BUILD, "package"), package)
    program = os.path.join(package, "bx_assocpage.exe")
    shutil.copy(os.path.join(BUILD, "win64", "e2e", "programs", "bx_assocpage.exe"), program)
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d")
    try:
        subprocess.run([WINESERVER, "-p"], env=env, check=True)
        done = subprocess.run([WINE, program, "C:\\BenchData", str(entries), str(runs + 1)], env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              timeout=600)
        rows = []
        for line in done.stdout.decode("utf-8", "replace").splitlines():
            fields = line.split()
            if len(fields) >= 12 and fields[0] == "plain":
                rows.append({fields[i]: float(fields[i + 1]) for i in range(0, 12, 2)})
        if done.returncode != 0 or len(rows) != runs + 1:
            sys.exit("assocpage: the driver ended with %d after %d of %d runs" % (done.returncode, len(rows),
                                                                                runs + 1))
        rows = rows[1:]  # the first run loads code and the skin's images
        median = {key: statistics.median(row[key] for row in rows) for key in ("plain", "assoc", "fill", "paint", "unqueried")}
        print("file associations page, %d entries (%d list items), median of %d runs under Wine:" %
              (entries, int(rows[0]["items"]), runs))
        print("  plain page change (welcome to setup type, painted)  %8.1f ms" % median["plain"])
        print("  associations page change (filled, first paint)     %8.1f ms" % median["assoc"])
        print("    list refill alone                                 %8.1f ms" % median["fill"])
        print("    repaint alone                                     %8.1f ms" % median["paint"])
        print("    refill without the association queries            %8.1f ms" % median["unqueried"])
        print("  ratio associations / plain page change              %8.2f" % (median["assoc"] / max(median["plain"],
                                                                                                     0.001)))
    finally:
        subprocess.run([WINESERVER, "-k"], env=env)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
