#!/usr/bin/python3
"""Download throughput: a 100 MB file from the loopback server of
e2e/download_server.py through BXReader.dll and CFileLoader under Wine
(e2e_download.exe), against curl on the Linux side, in the same run from the
same server; and the cost of pumping messages before every 4 KB read (the
same load with pumping switched off).

Times: the loader's own (measured inside the driver, so Wine's start-up does
not count) against curl's time_total; medians of alternating runs.
Usage: bench/download.py [runs]   (after the win64 tree of BX_BUILD is built)"""
import hashlib
import os
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "e2e"))
from download_server import DownloadServer, expected  # noqa: E402

BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SIZE = 100 * 1024 * 1024
READS = SIZE // 4096


def to_wine(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    driver = os.path.join(BUILD, "win64", "e2e", "programs", "e2e_download.exe")
    reader = os.path.join(BUILD, "win64", "platform", "product", "core", "BXReader.dll")
    template = os.path.join(BUILD, "wine", "template")
    for path in (driver, reader, os.path.join(template, ".bx-ready")):
        if not os.path.exists(path):
            raise SystemExit("download bench: %s is missing (build win64, run scripts/wine-prefix.sh)" % path)
    if shutil.which("curl") is None:
        raise SystemExit("download bench: curl is missing (scripts/setup.sh installs it)")

    work = os.path.join(BUILD, "bench-download")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cp", "-a", template, prefix], check=True)
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d")
    ours_target = os.path.join(prefix, "drive_c", "bench.bin")
    curl_target = os.path.join(work, "curl.bin")
    output_path = os.path.join(work, "driver-output.txt")
    server = DownloadServer().start()
    url = server.url("/file/%d/bench.bin" % SIZE)

    def ours(*options):
        if os.path.exists(ours_target):
            os.remove(ours_target)
        # Output through a file: services Wine starts would hold a pipe open.
        with open(output_path, "wb") as output:
            subprocess.run([WINE, driver, "load", to_wine(reader), url, "C:\\bench.bin", "0", *options], env=env,
                           stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT, timeout=600)
        with open(output_path, encoding="utf-8", errors="replace") as output:
            out = output.read()
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        if values.get("result") != "1" or os.path.getsize(ours_target) != SIZE:
            raise SystemExit("download bench: our load failed:\n" + out)
        return int(values["elapsed_us"]) / 1e6

    def curl():
        if os.path.exists(curl_target):
            os.remove(curl_target)
        out = subprocess.run(["curl", "-s", "-o", curl_target, "-w", "%{time_total}", url], capture_output=True,
                             text=True, timeout=600, check=True).stdout
        if os.path.getsize(curl_target) != SIZE:
            raise SystemExit("download bench: curl did not get the whole file")
        return float(out)

    try:
        subprocess.run([WINESERVER, "-p"], env=env, check=True)
        ours()
        curl()
        digest = hashlib.sha256(expected(SIZE)).hexdigest()
        for path in (ours_target, curl_target):
            with open(path, "rb") as f:
                if hashlib.sha256(f.read()).hexdigest() != digest:
                    raise SystemExit("download bench: %s differs from the served bytes" % path)
        times = {"ours": [], "nopump": [], "curl": []}
        for _ in range(runs):
            times["ours"].append(ours())
            times["nopump"].append(ours("--no-pump"))
            times["curl"].append(curl())
    finally:
        server.stop()
        subprocess.run([WINESERVER, "-k"], env=env)
        shutil.rmtree(work, ignore_errors=True)

    median = {key: statistics.median(values) for key, values in times.items()}
    megabytes = SIZE / (1024 * 1024)
    print("download of %d MB from the loopback server, median of %d runs:" % (megabytes, runs))
    print("  BXReader.dll + CFileLoader under Wine  %8.0f ms  %7.1f MB/s" % (median["ours"] * 1000,
                                                                           megabytes / median["ours"]))
    print("  the same without pumping               %8.0f ms  %7.1f MB/s" % (median["nopump"] * 1000,
                                                                           megabytes / median["nopump"]))
    print("  curl (peer, Linux side)                %8.0f ms  %7.1f MB/s" % (median["curl"] * 1000,
                                                                           megabytes / median["curl"]))
    print("  ratio ours / curl (time)               %8.2f" % (median["ours"] / median["curl"]))
    pump_cost = (median["ours"] - median["nopump"]) / READS
    print("  pumping: %d pumps, %+.2f us each, %+.1f%% of the load" % (READS, pump_cost * 1e6,
                                                                      100 * (median["ours"] / median["nopump"] - 1)))


if __name__ == "__main__":
    main()
