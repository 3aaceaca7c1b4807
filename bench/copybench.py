"""Shared machinery of the copy benchmarks: a generated tree reached through
Z:, a prefix of the benchmark's own, and our copy against Wine's own
xcopy /E /I /Y, the two alternating on fresh destinations with a warm server.
The destination is removed outside the measurement; medians are reported."""
import os
import shutil
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
PEER = "xcopy /E /I /Y"


def to_wine(path):
    return "Z:" + path.replace("/", "\\")


def count_files(folder):
    return sum(len(files) for _, _, files in os.walk(folder))


def write_tree(source, files, file_bytes, special=None):
    """files files in 40 folders two levels deep; special(index, folder) may
    place a file of its own and return True to take that index."""
    payload = os.urandom(file_bytes)
    for index in range(files):
        folder = os.path.join(source, "group %02d" % (index % 8), "set %d" % (index % 5))
        os.makedirs(folder, exist_ok=True)
        if special is not None and special(index, folder):
            continue
        with open(os.path.join(folder, "file %04d.bin" % index), "wb") as out:
            out.write(payload[index % 251:] + payload[:index % 251])


def compare(name, ours, files, make_tree, runs):
    """ours(source, destination) gives our command line; returns the medians
    in ms of ours and of the peer."""
    work = tempfile.mkdtemp(prefix="bx-copybench-")
    # A prefix of its own, so that stopping its server disturbs nobody.
    prefix = os.path.join(work, "prefix")
    templates = [os.path.join(base, "wine", "template") for base in (BUILD, os.path.join(ROOT, "build"))]
    template = next((path for path in templates if os.path.isdir(path)), None)
    if template:
        subprocess.run(["cp", "-a", template, prefix], check=True)
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d")
    source = os.path.join(work, "source")
    destination = os.path.join(work, "destination")

    def run(command):
        shutil.rmtree(destination, ignore_errors=True)
        subprocess.run(["sync"], check=True)
        started = time.perf_counter()
        result = subprocess.run([WINE, *command], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - started
        copied = count_files(destination)
        if result.returncode != 0 or copied != files:
            raise SystemExit("%s failed: exit %d, %d of %d files" % (command[0], result.returncode, copied, files))
        return elapsed

    try:
        make_tree(source)
        subprocess.run([WINESERVER, "-p"], env=env, check=True)
        commands = {
            name: ours(to_wine(source), to_wine(destination)),
            PEER: ["xcopy", "/E", "/I", "/Y", to_wine(source), to_wine(destination)],
        }
        for command in commands.values():
            run(command)  # warms the server, the page cache and both programs
        times = {key: [] for key in commands}
        for _ in range(runs):
            for key, command in commands.items():
                times[key].append(run(command))
        return statistics.median(times[name]) * 1000, statistics.median(times[PEER]) * 1000
    finally:
        subprocess.run([WINESERVER, "-k"], env=env)
        shutil.rmtree(work, ignore_errors=True)
