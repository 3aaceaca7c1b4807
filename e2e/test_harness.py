"""The harness itself: a program of ours runs in a copied prefix, and what it
wrote to the registry and the disk, and its exit code, are read back."""
import os
import subprocess
import sys

import pytest

from access import AccessDriver, AccessError
from conftest import ROOT
from wineprefix import WinePrefix, WineTimeout, parse_reg


def probe(build):
    return os.path.join(build, "win64", "e2e", "programs", "e2e_probe.exe")


def test_probe_writes_registry_and_files_read_back_from_linux(prefix, build):
    documents = "C:\\users\\%s\\Documents" % prefix.user
    prefix.run(probe(build),
               "/reg", "HKLM", "Software\\Brenix Tests\\Probe", "Machine", "Grüße \"quoted\" \\ end",
               "/reg", "HKCU", "Software\\Brenix Tests\\Probe", "", "default value",
               "/file", documents + "\\probe.txt", "written by the probe",
               "/exit", "7", check_exit=7)
    assert prefix.reg_value("HKLM", "Software\\Brenix Tests\\Probe", "Machine") == "Grüße \"quoted\" \\ end"
    assert prefix.reg_value("HKCU", "Software\\Brenix Tests\\Probe") == "default value"
    assert prefix.reg_value("HKCU", "Software\\Brenix Tests\\Probe", "Missing") is None
    assert prefix.read_file(documents + "\\probe.txt") == "written by the probe"
    # User folders are real folders of the prefix, not links into the Linux home.
    assert not os.path.islink(prefix.unix_path(documents))


def test_manifest_lets_the_program_see_the_true_windows_version(prefix, build):
    out = "C:\\osver.txt"
    prefix.run(probe(build), "/osver", out, check_exit=0)
    assert prefix.read_file(out).startswith("6.1.")
    prefix.wine("winecfg", "-v", "win10")
    prefix.run(probe(build), "/osver", out, check_exit=0)
    # Without the supportedOS list of the embedded manifest this reads 6.2.
    assert prefix.read_file(out).startswith("10.0.")


def test_bad_arguments_give_an_error_exit(prefix, build):
    assert prefix.run(probe(build), "/unknown") == 1


def test_time_limit_kills_a_program_that_does_not_end(prefix, build):
    with pytest.raises(WineTimeout):
        prefix.run(probe(build), "/sleep", "600000", timeout=3)


@pytest.mark.parametrize("text,expected", [
    ('[Software\\\\A] 1\n"S"="x\\\\y"\n', {"software\\a": {"s": "x\\y"}}),
    ('[K] 1\n"D"=dword:0000002a\n@="def"\n', {"k": {"d": 42, "": "def"}}),
    ('[K] 1\n"M"=hex(7):61,00,00,00,62,00,00,00,00,00\n', {"k": {"m": ["a", "b"]}}),
    ('[K] 1\n"E"=str(2):"%PATH%\\\\x"\n', {"k": {"e": "%PATH%\\x"}}),
    ('[K] 1\n"U"="\\x20ac"\n', {"k": {"u": "\u20ac"}}),
    ('[K] 1\n"B"=hex:01,\\\n  02\n', {"k": {"b": b"\x01\x02"}}),
])
def test_reg_file_parser(text, expected):
    assert parse_reg(text) == expected


class ScriptedPrefix(WinePrefix):
    """A prefix whose program runs are scripted: (exit code, output) each."""

    def __init__(self, results):
        self.results = list(results)
        self.events = []

    def _run_once(self, program, args, timeout, env):
        code, self.last_output = self.results.pop(0)
        self.events.append("run")
        return code

    def wait_server(self, timeout=30):
        self.events.append("wait")


LOST = "wine client error:0: recvmsg: Connection reset by peer\n"


@pytest.mark.parametrize("results, code, events", [
    # Lost before any of its code ran: run again once the old server is gone.
    ([(1, LOST), (0, "")], 0, ["run", "wait", "run"]),
    # Lost twice: the second failure is the scenario's.
    ([(1, LOST), (1, LOST)], 1, ["run", "wait", "run"]),
    # The program itself ran (a thread of its own) or failed: never repeated.
    ([(1, "wine client error:2c: read: Connection reset by peer\n")], 1, ["run"]),
    ([(1, "error\tno window\n")], 1, ["run"]),
    ([(3, LOST)], 3, ["run"]),
])
def test_a_program_whose_start_was_lost_runs_again(results, code, events):
    prefix = ScriptedPrefix(results)
    assert prefix.run("program.exe", wait_server=False) == code
    assert prefix.events == events


@pytest.mark.parametrize("results, output", [
    # Nothing printed, exit 1, at once: the driver never ran; its commands run again.
    ([(1, ""), (0, "gone\n")], "gone\n"),
    # A command that ended printed its line: the failure stands.
    ([(1, "error\tgone: the window is still there\n")], None),
    ([(1, ""), (1, "")], None),
])
def test_an_access_driver_that_never_ran_runs_again(results, output):
    prefix = ScriptedPrefix(results)
    driver = AccessDriver(prefix, "build", window_class="Any")
    if output is None:
        with pytest.raises(AccessError):
            driver.run("gone")
    else:
        assert driver.run("gone") == output
    assert prefix.results == []


def test_summary_names_a_failing_case_with_its_reason(tmp_path):
    """CI keeps only the summary's output, so a failure's reason must be in it."""
    status = tmp_path / "test-status"
    status.mkdir()
    (status / "e2e.rc").write_text("1\n")
    long_message = "\n".join("line %d" % i for i in range(40))
    (tmp_path / "test-results-e2e.xml").write_text(
        '<testsuites><testsuite>'
        '<testcase classname="e2e.test_x" name="test_passes"/>'
        '<testcase classname="e2e.test_x" name="test_fails">'
        '<failure message="AssertionError: assert [\'HEAD\', \'HEAD\'] == [\'HEAD\']">%s</failure></testcase>'
        '</testsuite></testsuites>' % long_message)
    summary = os.path.join(ROOT, "scripts", "summary.py")
    run = subprocess.run([sys.executable, summary, str(tmp_path), "12"], capture_output=True, text=True)
    assert run.returncode == 1
    lines = run.stdout.splitlines()
    at = lines.index("FAILED e2e: e2e.test_x.test_fails (log: %s)" % (tmp_path / "logs" / "test-e2e.log"))
    assert lines[at + 1] == "    AssertionError: assert ['HEAD', 'HEAD'] == ['HEAD']"
    assert lines[at + 2] == "    line 0"
    assert "    line 39" not in lines and "    ..." in lines
    assert "e2e 1/2" in lines[-1]
