#!/usr/bin/python3
"""Zip expansion through the tools component's archive service under Wine
against Linux unzip on the same archive, in the same run.

The archive is generated once per run under the build folder: 2,000 entries,
100 MB expanded (deflated; each file part repeated text, part random bytes),
in 40 folders two levels deep. The two alternate on fresh destinations with a
warm server; the destination is removed outside the measurement. Target: the
ratio at most 2.0 (Wine's file calls cost more than native ones).

Usage: bench/unzip.py [runs]   (after the win64 target bx_unzip is built)"""
import os
import shutil
import statistics
import subprocess
import sys
import time
import zipfile

from copybench import BUILD, WINE, WINESERVER, count_files, to_wine

FILES = 2000
FILE_BYTES = 50 * 1000
TARGET = 2.0


def write_archive(path):
    random_part = os.urandom(FILE_BYTES)
    text = (b"Cantora media library entry, track and album data. " * (FILE_BYTES // 50 + 1))[:FILE_BYTES]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        for index in range(FILES):
            folder = "group %02d/set %d/" % (index % 8, index % 5)
            half = FILE_BYTES // 2
            rotate = index % 251
            data = text[:half] + (random_part[rotate:] + random_part[:rotate])[:FILE_BYTES - half]
            archive.writestr(folder + "file %04d.bin" % index, data)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    program = os.path.join(BUILD, "win64", "e2e", "programs", "bx_unzip.exe")
    if not os.path.isfile(program):
        raise SystemExit("unzip: build the win64 target bx_unzip first")
    if shutil.which("unzip") is None:
        raise SystemExit("unzip: Linux unzip is missing (scripts/setup.sh installs it)")
    work = os.path.join(BUILD, "bench-unzip")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # A prefix of its own, so that stopping its server disturbs nobody.
    prefix = os.path.join(work, "prefix")
    template = os.path.join(BUILD, "wine", "template")
    if os.path.isdir(template):
        subprocess.run(["cp", "-a", template, prefix], check=True)
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d")
    archive = os.path.join(work, "payload.zip")
    destination = os.path.join(work, "destination")
    errors = os.path.join(work, "errors.txt")

    def run(command, wine):
        shutil.rmtree(destination, ignore_errors=True)
        subprocess.run(["sync"], check=True)
        started = time.perf_counter()
        # A file, not a pipe: Wine's service processes inherit it and outlive the run.
        with open(errors, "wb") as error_file:
            result = subprocess.run(([WINE] if wine else []) + command, env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=error_file)
        elapsed = time.perf_counter() - started
        expanded = count_files(destination)
        if result.returncode != 0 or expanded != FILES:
            with open(errors, "rb") as error_file:
                text = error_file.read().decode(errors="replace")[-300:]
            raise SystemExit("%s failed: exit %d, %d of %d files: %s"
                             % (command[0], result.returncode, expanded, FILES, text))
        return elapsed

    try:
        write_archive(archive)
        subprocess.run([WINESERVER, "-p"], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        commands = {
            "ours": ([program, to_wine(archive), to_wine(destination)], True),
            "unzip": (["unzip", "-q", "-o", archive, "-d", destination], False),
        }
        for command, wine in commands.values():
            run(command, wine)  # warms the server, the page cache and both programs
        times = {key: [] for key in commands}
        for _ in range(runs):
            for key, (command, wine) in commands.items():
                times[key].append(run(command, wine))
        ours = statistics.median(times["ours"]) * 1000
        peer = statistics.median(times["unzip"]) * 1000
        print("unzip of %d entries (%d MB expanded, %.1f MB archive) median of %d runs (warm server):"
              % (FILES, FILES * FILE_BYTES // 1000000, os.path.getsize(archive) / 1e6, runs))
        print("  bx_unzip.exe under Wine (archive service)  %8.1f ms" % ours)
        print("  Linux unzip -q -o (peer)                   %8.1f ms" % peer)
        ratio = ours / peer
        print("  ratio ours / unzip                         %8.2f  (target <= %.1f: %s)"
              % (ratio, TARGET, "met" if ratio <= TARGET else "MISSED"))
    finally:
        subprocess.run([WINESERVER, "-k"], env=env)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
