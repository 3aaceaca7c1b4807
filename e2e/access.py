"""Reads and operates a window of a program running in a scenario's Wine
prefix from a second process, through its accessibility interface alone, as
a screen reader would (programs/e2e_access.cpp). Every wait is bounded by the
driver's time limit; a failed command raises AccessError with what the
driver printed."""
import os
import time
from collections import namedtuple

AccessItem = namedtuple("AccessItem", "id role name value states")


# A wizard drops Back, Next and Finish presses that come within this many
# seconds of a page change, as it drops a double click.
PAGE_DEBOUNCE = 0.3


class AccessError(AssertionError):
    pass


def _unescape(field):
    out = []
    i = 0
    while i < len(field):
        if field[i] == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(field[i + 1], field[i + 1]))
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


def parse_list(output):
    """The window's name and its items from the output of the list command."""
    window = None
    items = []
    for line in output.splitlines():
        parts = line.split("\t")
        if parts[0] == "window" and len(parts) == 2:
            window = _unescape(parts[1])
        elif len(parts) == 5 and parts[0].replace(".", "", 1).isdigit():
            states = frozenset(s for s in parts[4].split(",") if s)
            # "5.2": the second part of item 5, which has an object of its own (an outline's item).
            number = parts[0] if "." in parts[0] else int(parts[0])
            items.append(AccessItem(number, parts[1], _unescape(parts[2]), _unescape(parts[3]), states))
    return window, items


class AccessDriver:
    """A window found by class and/or title. timeout: seconds for each wait."""

    def __init__(self, prefix, build, window_class=None, title=None, timeout=10):
        if not window_class and not title:
            raise ValueError("name a window class or a title")
        self.prefix = prefix
        self.program = os.path.join(build, "win64", "e2e", "programs", "e2e_access.exe")
        self.args = []
        if window_class:
            self.args += ["--class", window_class]
        if title:
            self.args += ["--title", title]
        self.timeout = timeout

    def run(self, *commands, timeout=None):
        """Runs the commands in one driver process, each wait limited to
        timeout seconds (the driver's own by default); returns its output."""
        limit = self.timeout if timeout is None else timeout
        args = self.args + ["--timeout", str(int(limit * 1000))]
        for attempt in range(2):
            started = time.monotonic()
            code = self.prefix.run(self.program, *args, *commands, timeout=limit * (len(commands) + 2) + 30,
                                   wait_server=False)
            output = self.prefix.last_output
            # The driver prints a line for every command it ends, done or failed.
            # Exit code 1 with nothing printed within a second is a start Wine
            # lost (seen rarely under load): no command ran, so run them again.
            if attempt or not (code == 1 and output == "" and time.monotonic() - started < 1.0):
                break
        if code != 0:
            raise AccessError("e2e_access %s ended with %d after %.1f s:\n%s"
                              % (" ".join(commands), code, time.monotonic() - started, output))
        return output

    def window_name(self):
        return parse_list(self.run("list"))[0]

    def items(self):
        return parse_list(self.run("list"))[1]

    def item(self, name):
        """The first item with that name, or None."""
        return next((i for i in self.items() if i.name == name), None)

    def invoke(self, name):
        self.run("invoke", name)

    def page_seen(self):
        """Notes that a new page has just been read: its change came before."""
        self._page_seen = time.monotonic()

    def invoke_once(self, name):
        """One press that must count: no sooner than the debounce after the page was seen."""
        time.sleep(max(0.0, getattr(self, "_page_seen", 0.0) + PAGE_DEBOUNCE - time.monotonic()))
        self.invoke(name)

    def press(self, name, expect=None, settle=1.0):
        """Invokes name until an item named expect is there (without expect:
        until the window has gone). A wizard drops Back and Next presses that
        come within 300 ms of a page change, as it drops a double click; a
        press whose outcome has not shown after settle seconds is repeated."""
        deadline = time.monotonic() + self.timeout
        while True:
            self.invoke(name)
            try:
                if expect is None:
                    self.run("gone", timeout=settle)
                else:
                    self.run("wait", expect, timeout=settle)
                return
            except AccessError:
                if time.monotonic() > deadline:
                    raise

    def focus(self, name):
        self.run("focus", name)

    def set_value(self, name, value):
        self.run("set", name, value)

    def close(self):
        """Presses the window's close box."""
        self.run("close")

    def wait_for(self, name):
        self.run("wait", name)

    def wait_gone(self):
        self.run("gone")


def by_name(items):
    """Items by name; the first of each name (a label reads before the field it names)."""
    named = {}
    for item in items:
        named.setdefault(item.name, item)
    return named


def wait_until(ui, test, what):
    """Reads the items until test(items by name) holds, within the driver's time limit."""
    deadline = time.monotonic() + ui.timeout
    while True:
        named = by_name(ui.items())
        if test(named):
            return named
        assert time.monotonic() < deadline, "%s did not happen: %s" % (what, named)
