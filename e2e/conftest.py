import os
import shutil
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))
from wineprefix import WinePrefix  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BX_BUILD", os.path.join(ROOT, "build"))


@pytest.fixture
def build():
    return BUILD


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    setattr(item, "bx_report_" + report.when, report)


def _passed(item):
    reports = [getattr(item, "bx_report_" + when, None) for when in ("setup", "call")]
    return all(r is not None and r.passed for r in reports)


@pytest.fixture
def prefix(request, tmp_path):
    """A fresh Wine prefix for one scenario, copied from the template.
    A prefix is some 700 MB: it is removed when the scenario passed, and kept
    for a look when it failed (pytest keeps its last three runs)."""
    wine = WinePrefix(os.path.join(BUILD, "wine", "template"), str(tmp_path))
    yield wine
    wine.kill()
    if _passed(request.node):
        shutil.rmtree(wine.path, ignore_errors=True)


@pytest.fixture
def package():
    """The assembled demo package (scripts/assemble-package.sh)."""
    path = os.path.join(BUILD, "package")
    if not os.path.exists(os.path.join(path, "InstallWizard.exe")):
        pytest.fail("no assembled package at %s: run scripts/assemble-package.sh" % path)
    return path
