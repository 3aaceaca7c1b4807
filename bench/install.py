#!/usr/bin/python3
"""A whole installation under Wine: InstallWizard.exe /Silent from a generated
package against an NSIS installer of the same payload, in the same run.

The package is the assembled demo package (build/package) whose program
files ("Vantune") are filled up to 2,000 files, about 140 MB, in a spread of
plug-in, codec, skin, language, help and data folders, with a few hundred
copies of a registrable no-op library (bx_noop_component.dll) among them; the
slideshow is shortened to its 1000 ms minimum so it does not set the pace.
The 64-bit copies ("Vantune\\x64") are left out: an installer that is not a
32-bit process under WOW64 skips them by rule, so the peer would do more.
The peer is an NSIS installer (makensis, amd64 stub, compression off so it
copies bytes as ours does) that places the same program files, "License.txt",
system files and font, registers the same libraries (RegDLL; like ours, not
the core libraries, which ours places first and never registers) and writes the
same uninstall entry. Both are generated once under build/bench-install and
kept until their inputs change.

One run: a fresh prefix copied from the template with the package in
C:\\Package (outside the timing), its wine server started and warmed by a
trivial program, then the installer timed from its start to its exit, with
the peak resident set of its Windows process as the kernel kept it. Then the
destination must hold every payload file at its size, the uninstall entry
must carry the expected values and the product journal must show each
placed stand-in library registered, or the run is an error. The two alternate;
the medians are reported with the target ratios (time at most 0.8, peak
memory at most 2.0), and the phases of our run are read from its log.

Looking closer (environment): BX_BENCH_LOG=file keeps the log of our last
run (and of a failed one, as file.failed); BX_BENCH_LIMIT=seconds ends a run
that takes longer (600 unless told); BX_BENCH_WINEDEBUG=channels replaces WINEDEBUG=-all and
BX_BENCH_OUTPUT=file keeps what the timed program and Wine printed;
BX_BENCH_WINESERVER=program starts another server, e.g. a script running
"wineserver64 -d1" to count the server requests each thread makes. With
the last three the timings are not comparable with plain runs.

Usage: bench/install.py [runs] [--only nsis|ours]
       (after the win64 tree is built, scripts/assemble-package.sh and
        scripts/wine-prefix.sh; needs makensis and an X display, e.g.
        scripts/with-display.sh /usr/bin/python3 bench/install.py)"""
import collections
import datetime
import hashlib
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))
WINE = "/usr/lib/wine/wine64"
WINESERVER = os.environ.get("BX_BENCH_WINESERVER", "/usr/lib/wine/wineserver")
REG = "C:\\windows\\system32\\reg.exe"

PROGRAM_FILES = 2000
PROGRAM_BYTES = 140 * 1000 * 1000
NOOP_LIBRARIES = 320
TIME_TARGET = 0.8
MEMORY_TARGET = 2.0
PROMO_MILLISECONDS = 1000
# Raise when the generated package or installer changes shape.
GENERATION = 2

DESTINATION = "C:\\Program Files\\Brenix\\Cantora 23\\"
UNINSTALL_KEY = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cantora 23"
REGISTRABLE = (".dll", ".ocx", ".ax")
# The core libraries are placed before everything else and never registered
# by our installer; the peer leaves them unregistered too.
CORE = {"bxcore.dll", "bximage.dll", "bxreader.dll", "bxdisc.dll", "bxplayer.dll", "bxwmfactory.dll",
        "bxtelevision.dll"}
# The product's other stand-in libraries record their registration in the
# product journal: the evidence that an installer registered what it placed.
JOURNALING = {"bxvisualeffects.dll"}

# (folder, files, extension, smallest, largest bytes); "lib" marks copies of the no-op library.
SPREAD = [
    ("Plugins\\Input", 60, "lib", 0, 0),
    ("Plugins\\Output", 30, "lib", 0, 0),
    ("Plugins\\DSP", 50, "lib", 0, 0),
    ("Plugins\\Visualization", 40, "lib", 0, 0),
    ("Plugins\\General", 40, "lib", 0, 0),
    ("Codecs", 70, "lib", 0, 0),
    ("Devices", 30, "lib", 0, 0),
    ("Plugins\\Visualization\\Presets", 180, ".preset", 1000, 6000),
    ("Skins\\Standard View\\%s", 340, ".png", 2000, 90000),
    ("Skins\\Compact View\\%s", 120, ".png", 2000, 60000),
    ("Languages\\%s", 400, ".lang", 8000, 60000),
    ("Help\\%s", 240, ".html", 3000, 30000),
    ("Help\\Images", 120, ".png", 10000, 120000),
    ("Default Art\\Genres", 110, ".jpg", 20000, 160000),
    ("Sounds", 36, ".wav", 200000, 1500000),
    ("Data", 6, ".db", 2000000, 9000000),
    ("Visualizations\\Textures", 64, ".dds", 50000, 700000),
]
SKINS = ["Aurora Dark", "Graphite", "Meadow", "Nightfall", "Ocean", "Paper"]
LANGUAGES = ["de-DE", "es-ES", "fr-FR", "it-IT", "ja-JP", "ko-KR", "nl-NL", "pl-PL", "pt-BR", "ru-RU", "sv-SE",
             "tr-TR", "zh-CN", "zh-TW"]
HELP = ["Library", "Playback", "Devices", "Burning", "Sharing", "Settings", "Troubleshooting"]
WORDS = ["ambient", "bass", "chorus", "delay", "echo", "flanger", "gain", "harmonic", "limiter", "mixer", "normal",
         "phaser", "reverb", "spectrum", "tempo", "vocal", "wave", "xfade", "crossover", "stereo", "surround",
         "replay", "loudness", "tagger", "scrobble", "lyrics", "cover", "podcast", "radio", "rip"]


class NotInstalled(SystemExit):
    pass


def log(text):
    print(text, flush=True)


# The generated package --------------------------------------------------------

def tree_digest(folder):
    """Names, sizes and times of a tree: the generation's input stamp."""
    digest = hashlib.sha256()
    for base, folders, files in os.walk(folder):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            info = os.stat(path)
            digest.update(("%s %d %d\n" % (os.path.relpath(path, folder), info.st_size, info.st_mtime_ns)).encode())
    return digest.hexdigest()


def generated_files(existing_files, existing_bytes, library_bytes):
    """[(relative Windows path, byte count or None for the library)] that bring
    the program files to PROGRAM_FILES files and about PROGRAM_BYTES."""
    rng = random.Random(23)
    plan = []
    for folder, count, extension, smallest, largest in SPREAD:
        for index in range(count):
            if "%s" in folder:
                names = SKINS if folder.startswith("Skins") else LANGUAGES if folder.startswith("Languages") else HELP
                where = folder % names[index % len(names)]
            else:
                where = folder
            if extension == "lib":
                name = "%s_%s%d.dll" % (WORDS[index % len(WORDS)], where.split("\\")[-1].lower()[:3], index)
                plan.append((where + "\\" + name, None))
            else:
                name = "%s %03d%s" % (WORDS[rng.randrange(len(WORDS))], index, extension)
                plan.append((where + "\\" + name, rng.randint(smallest, largest)))
    missing = PROGRAM_FILES - existing_files - len(plan)
    if missing < 0:
        raise SystemExit("install: the demo package has too many program files for the spread")
    for index in range(missing):
        plan.append(("Resources\\resource %04d.bin" % index, rng.randint(4000, 40000)))
    libraries = sum(1 for _, size in plan if size is None)
    sized = sum(size for _, size in plan if size is not None)
    room = PROGRAM_BYTES - existing_bytes - libraries * library_bytes
    if room <= 0:
        raise SystemExit("install: the demo package alone exceeds %d bytes" % PROGRAM_BYTES)
    return [(path, size if size is None else max(1, size * room // sized)) for path, size in plan]


def write_package(source, package, library):
    shutil.copytree(source, package)
    for manifest in (os.path.join(package, "Install.xml"), os.path.join(package, "Vantune", "Install.xml")):
        with open(manifest, encoding="utf-8") as f:
            text = f.read()
        text, count = re.subn(r"<PromoMinimumMilliseconds>\d*</PromoMinimumMilliseconds>",
                              "<PromoMinimumMilliseconds>%d</PromoMinimumMilliseconds>" % PROMO_MILLISECONDS, text)
        if count != 1:
            raise SystemExit("install: no PromoMinimumMilliseconds in %s" % manifest)
        with open(manifest, "w", encoding="utf-8") as f:
            f.write(text)
    program = os.path.join(package, "Vantune")
    # The 64-bit copies are placed only by an installer running under WOW64;
    # the win64 build under Wine is not, and skips them by rule.
    shutil.rmtree(os.path.join(program, "x64"), ignore_errors=True)
    existing = [os.path.join(base, name) for base, _, files in os.walk(program) for name in files]
    existing_bytes = sum(os.path.getsize(path) for path in existing)
    block = os.urandom(1 << 22)
    for index, (relative, size) in enumerate(generated_files(len(existing), existing_bytes,
                                                             os.path.getsize(library))):
        target = os.path.join(program, *relative.split("\\"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if size is None:
            shutil.copyfile(library, target)
            continue
        with open(target, "wb") as out:
            offset = (index * 7919) % len(block)
            while size > 0:
                piece = block[offset:offset + size]
                out.write(piece)
                size -= len(piece)
                offset = 0


def product_info(package):
    with open(os.path.join(package, "Install.xml"), encoding="utf-8") as f:
        text = f.read()

    def element(name):
        found = re.search(r"<%s>([^<]*)</%s>" % (name, name), text)
        if not found:
            raise SystemExit("install: no <%s> in the package's Install.xml" % name)
        return found.group(1)

    return {"display": element("Display"), "web": element("WebAddress"), "version": element("Version")}


def expected_uninstall_values(info):
    return {
        "DisplayName": info["display"],
        "HelpLink": info["web"],
        "URLUpdateInfo": info["web"],
        "URLInfoAbout": info["web"],
        "InstallLocation": DESTINATION,
        "Publisher": "Brenix, Inc.",
        "DisplayVersion": info["version"],
        "DisplayIcon": DESTINATION + "Default Art\\Application.ico",
        "UninstallString": DESTINATION + "BXMediaUninstall.exe",
    }


def registrable(files):
    return sum(1 for name in files if name.lower().endswith(REGISTRABLE) and name.split("\\")[-1].lower() not in CORE)


def payload(package):
    """{relative Windows path in the destination: size} of every file both place there."""
    files = {"License.txt": os.path.getsize(os.path.join(package, "License.txt"))}
    program = os.path.join(package, "Vantune")
    for base, _, names in os.walk(program):
        for name in names:
            path = os.path.join(base, name)
            files[os.path.relpath(path, program).replace("/", "\\")] = os.path.getsize(path)
    return files


def nsis_script(package, output):
    """The peer's .nsi: the same files, registrations and uninstall values."""

    def quoted(text, variables=False):
        """text in double quotes; its "$" are taken literally unless it names variables."""
        if '"' in text:
            raise SystemExit("install: a payload name NSIS cannot quote: %s" % text)
        return '"' + (text if variables else text.replace("$", "$$")) + '"'

    def installed(relative):
        return quoted("$INSTDIR" + ("\\" + relative.replace("$", "$$") if relative else ""), variables=True)

    lines = [
        "Unicode true", "Target amd64-unicode", "SetCompress off", "RequestExecutionLevel admin",
        "Name %s" % quoted("Cantora 23"), "OutFile %s" % quoted(output),
        "InstallDir %s" % quoted("$PROGRAMFILES64\\Brenix\\Cantora 23", variables=True), "Page instfiles",
        "Section Install", "SetRegView 64",
    ]
    program = os.path.join(package, "Vantune")
    to_register = []
    for base, folders, files in os.walk(program):
        folders.sort()
        relative = os.path.relpath(base, program).replace("/", "\\")
        lines.append("SetOutPath %s" % installed("" if relative == "." else relative))
        for name in sorted(files):
            lines.append("File %s" % quoted(os.path.join(base, name)))
            if name.lower().endswith(REGISTRABLE) and name.lower() not in CORE:
                to_register.append(name if relative == "." else relative + "\\" + name)
    lines += ["SetOutPath $INSTDIR", "File %s" % quoted(os.path.join(package, "License.txt"))]
    for folder, target in (("System/Check Version", "$SYSDIR"), ("System/Always Overwrite", "$SYSDIR"),
                           ("Fonts", "$FONTS")):
        files = sorted(os.listdir(os.path.join(package, folder)))
        if files:
            lines.append("SetOutPath %s" % quoted(target, variables=True))
            lines += ["File %s" % quoted(os.path.join(package, folder, name)) for name in files]
    lines += ["RegDLL %s" % installed(name) for name in to_register]
    key = quoted(UNINSTALL_KEY.split("\\", 1)[1])
    for name, value in expected_uninstall_values(product_info(package)).items():
        if value.startswith(DESTINATION):
            value = installed(value[len(DESTINATION):])[1:-1] + ("\\" if value == DESTINATION else "")
        else:
            value = value.replace("$", "$$")
        lines.append("WriteRegStr HKLM %s %s %s" % (key, quoted(name), quoted(value, variables=True)))
    lines.append("SectionEnd")
    return "\n".join(lines) + "\n", len(to_register)


def prepare(work):
    """The generated package and the peer installer, remade when an input changed."""
    source = os.path.join(BUILD, "package")
    library = os.path.join(BUILD, "win64", "e2e", "programs", "bx_noop_component.dll")
    for needed, how in ((os.path.join(source, "InstallWizard.exe"), "scripts/assemble-package.sh"),
                        (library, "the win64 target bx_noop_component"),
                        (os.path.join(BUILD, "wine", "template", ".bx-ready"), "scripts/wine-prefix.sh")):
        if not os.path.exists(needed):
            raise SystemExit("install: %s is missing: build %s first" % (needed, how))
    if shutil.which("makensis") is None:
        raise SystemExit("install: makensis is missing (scripts/setup.sh installs the Debian package nsis)")
    package = os.path.join(work, "package")
    peer = os.path.join(work, "nsis", "Cantora23Setup.exe")
    stamp_path = os.path.join(work, "stamp.json")
    stamp = {"generation": GENERATION, "package": tree_digest(source), "library": os.path.getsize(library),
             "library time": os.stat(library).st_mtime_ns}
    try:
        with open(stamp_path) as f:
            if json.load(f) == stamp and os.path.isfile(peer):
                return package, peer
    except (OSError, ValueError):
        pass
    log("install: generating the package and the NSIS installer under %s" % work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "nsis"))
    write_package(source, package, library)
    script, registrations = nsis_script(package, peer)
    script_path = os.path.join(work, "nsis", "install.nsi")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script)
    made = subprocess.run(["makensis", "-V2", "-INPUTCHARSET", "UTF8", script_path], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    if made.returncode != 0 or not os.path.isfile(peer):
        raise SystemExit("install: makensis failed:\n%s" % made.stdout.decode(errors="replace")[-2000:])
    log("install: %d program files, %.1f MB, %d registrable; NSIS installer %.1f MB"
        % (len(payload(package)) - 1, sum(payload(package).values()) / 1e6, registrations,
           os.path.getsize(peer) / 1e6))
    with open(stamp_path, "w") as f:
        json.dump(stamp, f)
    return package, peer


# One run ------------------------------------------------------------------------

class Run:
    """A fresh prefix with the package in C:\\Package and a warm server."""

    def __init__(self, work, package, peer):
        self.folder = os.path.join(work, "run")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.prefix = os.path.join(self.folder, "prefix")
        subprocess.run(["cp", "-a", os.path.join(BUILD, "wine", "template"), self.prefix], check=True)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG=os.environ.get("BX_BENCH_WINEDEBUG", "-all"),
                        WINEDLLOVERRIDES="winemenubuilder.exe=d", BXTOOLS_ANSWERS="",
                        BX_PRODUCT_JOURNAL="C:\\product-journal.txt")
        self.drive = os.path.join(self.prefix, "drive_c")
        shutil.copytree(package, os.path.join(self.drive, "Package"))
        shutil.copy(peer, os.path.join(self.drive, "Package"))
        users = os.path.join(self.drive, "users")
        self.user = next(u for u in sorted(os.listdir(users)) if u != "Public")
        self.output = os.path.join(self.folder, "output.txt")
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # Boots the prefix's services and desktop outside the measurement.
        self.wine(os.path.join(BUILD, "win64", "e2e", "programs", "one_window.exe"))
        # The prefix copy's writes would otherwise go to disk during the timed run.
        subprocess.run(["sync"], check=True)

    def wine(self, program, *args, timeout=120):
        # A file, not a pipe: Wine's service processes inherit it and outlive the run.
        with open(self.output, "wb") as output:
            return subprocess.run([WINE, program, *args], env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                                  stderr=subprocess.STDOUT, cwd=self.folder, timeout=timeout).returncode

    def timed(self, program, *args):
        """Seconds from start to exit, and the peak resident set in kB. The
        started wine64 becomes the Windows process itself (same pid), so the
        kernel's own high-water mark of it, as wait4 reports it, is the
        program's peak, without sampling during the run."""
        with open(self.output, "wb") as output:
            started = time.perf_counter()
            process = subprocess.Popen([WINE, program, *args], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=output, stderr=subprocess.STDOUT, cwd=self.folder)
            limit = threading.Timer(float(os.environ.get("BX_BENCH_LIMIT", "600")), process.kill)
            limit.start()
            _, status, usage = os.wait4(process.pid, 0)
            elapsed = time.perf_counter() - started
            limit.cancel()
        process.returncode = os.waitstatus_to_exitcode(status)
        if os.environ.get("BX_BENCH_OUTPUT"):
            shutil.copy(self.output, os.environ["BX_BENCH_OUTPUT"])
        if process.returncode != 0:
            if os.environ.get("BX_BENCH_LOG"):
                with open(os.environ["BX_BENCH_LOG"] + ".failed", "w", encoding="utf-8") as saved:
                    saved.write(self.log_text())
            raise NotInstalled("%s ended with exit code %d" % (os.path.basename(program), process.returncode))
        return elapsed, usage.ru_maxrss

    def uninstall_values(self):
        if self.wine(REG, "query", UNINSTALL_KEY) != 0:
            return {}
        with open(self.output, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        return {m.group(1): m.group(2) for m in re.finditer(r"^\s+(\S.*?)\s+REG_\w+\s+(.*?)\r?$", text, re.M)}

    def journal(self):
        try:
            with open(os.path.join(self.drive, "product-journal.txt"), "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def log_text(self):
        path = os.path.join(self.drive, "users", self.user, "Temp", "Install Wizard.log")
        try:
            with open(path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.folder, ignore_errors=True)


def installation_problems(destination, files, values, expected, journal, registered):
    """What a run left undone: payload files missing or of another size in the
    destination folder, uninstall values missing or different, libraries of
    registered (names, each as often as it must be registered) without their
    DllRegisterServer line in the product journal. Empty when the run
    installed."""
    problems = []
    lines = collections.Counter(line.split("\t")[0].lower() for line in journal.splitlines()
                                if line.endswith("\tDllRegisterServer"))
    unregistered = sorted(name for name, count in collections.Counter(n.lower() for n in registered).items()
                          if lines[name] < count)
    if unregistered:
        problems.append("not registered: %s" % ", ".join(unregistered))
    missing = [name for name, size in sorted(files.items())
               if not os.path.isfile(os.path.join(destination, *name.split("\\")))
               or os.path.getsize(os.path.join(destination, *name.split("\\"))) != size]
    if missing:
        problems.append("%d of %d files missing or of another size (first: %s)"
                        % (len(missing), len(files), missing[0]))
    if not values:
        problems.append("no uninstall entry")
    for name, value in expected.items() if values else ():
        if name not in values:
            problems.append("uninstall value %s missing" % name)
        elif values[name].lower() != value.lower():
            problems.append("uninstall value %s is %r, not %r" % (name, values[name], value))
    return problems


# Phases of our run, from its log --------------------------------------------------

LOG_LINE = re.compile(r"^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.(\d{3}) \[\d+\] \w+ [^:]*: (?:#(\d+) )?(.*?)\r?$")
STEPS = {0: "dependencies", 1: "program files", 2: "plug-ins", 3: "finalize (slideshow)", 4: "wait for the slideshow",
         5: "completion"}
# The log lines that mark where a phase of the run begins, by id; a None
# label takes the line's own text. The "Step %d starts" line (3302) comes at
# the end of the step before; the wait tick repeats it every 333 ms and only
# its first counts.
MARKS = {4004: None, 3301: "install run starts", 3310: "program files: clean-up, default settings, migration",
         3319: "core libraries and installation record", 3320: "system files and fonts",
         3321: "program files (the Vantune tree)", 3322: "License.txt", 3316: "License.txt copied",
         3317: "registry settings created", 3318: "program files done",
         3306: "install run finished", 4002: "wizard ended"}
REGISTERED = 3313
STEP = 3302


def phases(text):
    """[(label, ms since the first log line)] of the lines that mark the run's
    start, each step and its parts, and the end."""
    marks = []
    first = None
    steps_seen = set()
    registering = False
    for line in text.splitlines():
        found = LOG_LINE.match(line)
        if not found:
            continue
        parts = [int(part) for part in found.groups()[:7]]
        stamp = int(datetime.datetime(*parts[:6], parts[6] * 1000).timestamp() * 1000)
        if first is None:
            first = stamp
            marks.append(("first log line", 0))
        number, body = int(found.group(8) or 0), found.group(9)
        if number == STEP:
            step = int(re.search(r"\d+", body).group(0))
            if step not in steps_seen:
                steps_seen.add(step)
                marks.append(("step %d, %s" % (step, STEPS.get(step, "?")), stamp - first))
        elif number == REGISTERED and not registering:
            registering = True
            marks.append(("registration of the collected components", stamp - first))
        elif number in MARKS:
            marks.append((MARKS[number] or body, stamp - first))
    return marks


def print_phases(text):
    marks = phases(text)
    log("  phases of our last run, from its log (ms since its first line, ms to the next mark):")
    if not marks:
        log("    (no stamped lines in the log)")
    for index, (label, at) in enumerate(marks):
        following = "%8d" % (marks[index + 1][1] - at) if index + 1 < len(marks) else " " * 8
        log("    %8d %s  %s" % (at, following, label[:90]))
    if not any(label.startswith("step ") for label, _ in marks):
        log("    (no step lines: this installer's copy-and-install page runs no install run)")


# Main -------------------------------------------------------------------------------

def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    only = None
    if "--only" in sys.argv:
        only = sys.argv[sys.argv.index("--only") + 1]
        arguments.remove(only)
        if only not in ("nsis", "ours"):
            raise SystemExit("install: --only nsis or --only ours")
    runs = int(arguments[0]) if arguments else 5
    if only != "nsis" and not os.environ.get("DISPLAY"):
        raise SystemExit("install: the wizard needs an X display: run under scripts/with-display.sh")
    work = os.path.join(BUILD, "bench-install")
    package, peer = prepare(work)
    files = payload(package)
    expected = expected_uninstall_values(product_info(package))
    registered = [name.split("\\")[-1] for name in files if name.split("\\")[-1].lower() in JOURNALING]
    sides = {
        "ours": ("C:\\Package\\InstallWizard.exe", "/Silent"),
        "nsis": ("C:\\Package\\" + os.path.basename(peer), "/S"),
    }
    if only:
        sides = {only: sides[only]}
    times = {key: [] for key in sides}
    peaks = {key: [] for key in sides}
    last_log = ""
    for index in range(runs):
        for key, (program, switch) in sides.items():
            run = Run(work, package, peer)
            try:
                elapsed, peak = run.timed(program, switch)
                destination = os.path.join(run.drive, *DESTINATION[3:].rstrip("\\").split("\\"))
                problems = installation_problems(destination, files, run.uninstall_values(), expected,
                                                 run.journal(), registered)
                if key == "ours":
                    last_log = run.log_text()
                    if os.environ.get("BX_BENCH_LOG"):
                        with open(os.environ["BX_BENCH_LOG"], "w", encoding="utf-8") as saved:
                            saved.write(last_log)
                if problems:
                    if key == "ours":
                        print_phases(last_log)
                    raise NotInstalled("install: %s did not install (run %d): %s"
                                       % (program, index + 1, "; ".join(problems)))
                times[key].append(elapsed * 1000)
                peaks[key].append(peak)
                log("  run %d %-4s %8.1f ms  peak %7.1f MB" % (index + 1, key, elapsed * 1000, peak / 1024))
            finally:
                run.close()
    log("installation of %d program files (%.0f MB, %d registrable) under Wine, median of %d runs"
        " (fresh prefix, warm server):" % (len(files) - 1, sum(files.values()) / 1e6,
                                           registrable(files), runs))
    median = {key: statistics.median(values) for key, values in times.items()}
    peak = {key: statistics.median(values) for key, values in peaks.items()}
    labels = {"ours": "InstallWizard.exe /Silent", "nsis": "NSIS installer /S (peer)"}
    for key in sides:
        log("  %-27s %8.1f ms  peak resident %7.1f MB" % (labels[key], median[key], peak[key] / 1024))
    if len(sides) == 2:
        ratio = median["ours"] / median["nsis"]
        log("  time ratio ours / NSIS     %8.2f  (target <= %.1f: %s)"
            % (ratio, TIME_TARGET, "met" if ratio <= TIME_TARGET else "MISSED"))
        ratio = peak["ours"] / peak["nsis"]
        log("  memory ratio ours / NSIS   %8.2f  (target <= %.1f: %s)"
            % (ratio, MEMORY_TARGET, "met" if ratio <= MEMORY_TARGET else "MISSED"))
    if "ours" in sides:
        print_phases(last_log)


if __name__ == "__main__":
    main()
