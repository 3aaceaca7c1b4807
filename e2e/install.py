"""Shared pieces of the whole-installation scenarios: the demo package in a
prefix, unattended runs of its installer, the log read by message number,
the product journal, and the records an installation leaves."""
import contextlib
import os
import re
import time

from access import AccessDriver, AccessError, by_name, wait_until

DEST = "C:\\Program Files\\Brenix\\Cantora 23\\"
PACKAGE = "C:\\Package\\"
JOURNAL = "C:\\journal.txt"
UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
INSTALLATIONS = "Software\\Brenix\\Coravel\\Installations"
PRODUCT = "Software\\Brenix\\Cantora 23"
INSTALLER_KEY = PRODUCT + "\\Installer"
PROPERTIES = PRODUCT + "\\Properties"
FINALIZE = INSTALLER_KEY + "\\Finalize"
RUNONCE = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"
SESSION_MANAGER = "System\\CurrentControlSet\\Control\\Session Manager"
SYSTEM = "C:\\windows\\system32\\"
FONTS = "C:\\windows\\Fonts\\"
REG = "C:\\windows\\system32\\reg.exe"
CORE = ["BXCore", "BXImage", "BXReader", "BXDisc", "BXPlayer", "BXWMFactory", "BXTelevision"]
# Box answers come from the list (empty: each box takes its default) and the
# product's programs journal what the installer started.
UNATTENDED = {"BXTOOLS_ANSWERS": "", "BX_PRODUCT_JOURNAL": JOURNAL}

_ENTRY = re.compile(r"#(\d+) (.*)$")


def entries(log, number):
    """The texts of the log lines written for message number."""
    found = []
    for line in log.splitlines():
        match = _ENTRY.search(line)
        if match and int(match.group(1)) == number:
            found.append(match.group(2))
    return found


def has_entry(log, number, *parts):
    """True when a line of message number holds every part."""
    return any(all(p in text for p in parts) for text in entries(log, number))


class Installation:
    """The demo package copied into a prefix at C:\\Package, its installer run there."""

    def __init__(self, prefix, package):
        self.prefix = prefix
        # The installer renames files of its package (the launcher): comparisons use the original.
        self.original = package
        self.folder = prefix.install_package(package, PACKAGE.rstrip("\\"))
        self.installer = os.path.join(self.folder, "InstallWizard.exe")
        self._log_start = 0

    def set_manifest(self, name, value):
        """Sets one setting of the package's Install.xml."""
        path = os.path.join(self.folder, "Install.xml")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        text, count = re.subn(r"<%s>[^<]*</%s>" % (name, name), "<%s>%s</%s>" % (name, value, name), text)
        assert count == 1, name
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run(self, *options, answers="", timeout=120, wait_server=True):
        """Runs the installer unattended with options; its exit code must be 0.
        wait_server=False while another program of the scenario keeps running."""
        self.mark_log()
        env = dict(UNATTENDED, BXTOOLS_ANSWERS=answers)
        self.prefix.run(self.installer, *options, env=env, timeout=timeout, check_exit=0, wait_server=wait_server)

    def start(self, *options, answers=""):
        self.mark_log()
        return self.prefix.start(self.installer, *options, env=dict(UNATTENDED, BXTOOLS_ANSWERS=answers))

    def mark_log(self):
        self._log_start = len(self.prefix.log_text())

    def log(self):
        """The log lines written since the last run started."""
        return self.prefix.log_text()[self._log_start:]

    def journal(self):
        path = self.prefix.unix_path(JOURNAL)
        if not os.path.exists(path):
            return []
        with open(path, "rb") as f:
            return f.read().decode("utf-8").splitlines()

    def finish_request(self):
        """The text of the package folder's "Finish.txt", or None."""
        path = os.path.join(self.folder, "Finish.txt")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            data = f.read()
        assert data[:2] == b"\xff\xfe", data[:16]
        return data[2:].decode("utf-16-le")

    def program_files(self):
        """Paths of the package's program files relative to "Vantune", without the 64-bit folder."""
        base = os.path.join(self.folder, "Vantune")
        found = []
        for root, _, files in os.walk(base):
            relative = os.path.relpath(root, base)
            if relative.split(os.sep)[0] == "x64":
                continue
            for name in files:
                found.append(os.path.normpath(os.path.join(relative, name)))
        return sorted(found)


def reg_add(prefix, key, name, data, kind="REG_SZ"):
    code = prefix.run(REG, "add", key, "/v", name, "/t", kind, "/d", data, "/f", timeout=60)
    assert code == 0, prefix.last_output


def reg_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def seed_registry(prefix, keys):
    """keys: {"HKEY_...\\key": {name: data as .reg text}}, imported in one go."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key, values in keys.items():
        lines.append("[%s]" % key)
        for name, data in values.items():
            lines.append("%s=%s" % ("@" if name == "" else reg_string(name), data))
        lines.append("")
    path = prefix.unix_path("C:\\seed.reg")
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-16"))
    assert prefix.wine("regedit", "/S", "C:\\seed.reg") == 0, prefix.last_output
    os.remove(path)


def without_file_associations_page(folder):
    """Turns feature 176 off in the package's descriptions: no file
    associations page, so Back from the shortcuts page leads to the
    copy-and-install page."""
    for path in (os.path.join(folder, "Install.xml"), os.path.join(folder, "Vantune", "Install.xml")):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        assert "<Features>176;" in text
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace("<Features>176;", "<Features>"))


def write_file(prefix, windows_path, data):
    path = prefix.unix_path(windows_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb" if isinstance(data, bytes) else "w") as f:
        f.write(data)


def wait_for_file(path, seconds):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        assert time.monotonic() < deadline, "no %s after %d s" % (path, seconds)
        time.sleep(0.05)


class FileHolder:
    """A file of the prefix held open with share mode 0 by e2e_hold.exe until released."""

    def __init__(self, prefix, build, windows_path):
        self.prefix = prefix
        self.ready = "C:\\hold-ready"
        self.release_path = prefix.unix_path("C:\\hold-release")
        program = os.path.join(build, "win64", "e2e", "programs", "e2e_hold.exe")
        self.process = prefix.start(program, windows_path, self.ready, "C:\\hold-release", "180000")
        try:
            wait_for_file(prefix.unix_path(self.ready), 30)
        except AssertionError:
            self.release()
            raise

    def release(self):
        with open(self.release_path, "w"):
            pass
        code = self.process.wait(timeout=30)
        assert code == 0, "the holder ended with %d" % code


def pending_renames(prefix):
    """The delayed moves Wine keeps, as (source, target) pairs in lower case."""
    value = prefix.reg_value("HKLM", SESSION_MANAGER, "PendingFileRenameOperations")
    if value is None:
        return []
    if isinstance(value, str) and value.startswith("str(7):"):
        from wineprefix import _unescape
        value = [s for s in _unescape(value[8:-1]).split("\0")]
    paths = [s.replace("\\??\\", "").lstrip("!").lower() for s in value]
    return list(zip(paths[0::2], paths[1::2]))


def heading(ui):
    """The page's heading (its first item) and its items by name."""
    items = ui.items()
    return items[0].name if items and items[0].role == "text" else "", by_name(items)


def next_from(ui, page, button="Next >"):
    """Presses button until the page whose heading starts with page has gone
    (a press within 300 ms of a page change is dropped); returns the next
    heading, or None when the wizard closed."""
    while True:
        try:
            text, _ = heading(ui)
            if not text.startswith(page):
                return text
            ui.invoke(button)
        except AccessError:
            if ui.run("gone", timeout=1):
                return None


def wait_for_heading(ui, page, seconds):
    deadline = time.monotonic() + seconds
    while True:
        text, named = heading(ui)
        if text.startswith(page):
            ui.page_seen()
            return named
        assert time.monotonic() < deadline, "no page %s, still on %s" % (page, text)


@contextlib.contextmanager
def driving(prefix, build, run, timeout=30):
    """The wizard of a started installer, read and operated through its
    accessibility interface; an installer still running at the end is stopped."""
    try:
        yield AccessDriver(prefix, build, window_class="Brenix Popup Class", timeout=timeout)
    finally:
        if run.poll() is None:
            prefix.kill()
            run.wait(timeout=30)


def choose_custom(ui):
    """From the welcome page to the custom setup type page: Accept, then Custom."""
    ui.wait_for("Accept")
    ui.press("Accept", "Custom")
    ui.invoke("Custom")
    wait_until(ui, lambda n: "checked" in n["Custom"].states, "choosing Custom")
    ui.press("Next >", "Portable install")
