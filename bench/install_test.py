"""bench/install.py refuses a run that did not install: its check of the
destination, the uninstall entry and the registrations, on a small fixture.
Run: /usr/bin/python3 -m pytest -q bench/install_test.py"""
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from install import installation_problems  # noqa: E402

FILES = {"License.txt": 5, "Cantora.exe": 3, "Plugins\\Input\\reverb_inp0.dll": 4}
EXPECTED = {"DisplayName": "Cantora 23 Media Suite", "DisplayIcon": "C:\\Dest\\Default Art\\Application.ico"}
# The library is placed twice (program folder and x64): two registrations.
REGISTERED = ["BXVisualEffects.dll", "BXVisualEffects.dll"]
JOURNAL = "BXVisualEffects.dll\tDllRegisterServer\r\nCantora.exe\t/Register\r\nbxvisualeffects.dll\tDllRegisterServer\r\n"


def place(folder, files):
    for name, size in files.items():
        path = os.path.join(folder, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"x" * size)


@pytest.mark.parametrize("placed, values, journal, refused", [
    (FILES, EXPECTED, JOURNAL, None),
    # The registry keeps the case a writer chose; Windows compares paths without it.
    (FILES, dict(EXPECTED, DisplayIcon="C:\\Dest\\Default Art\\application.ico"), JOURNAL, None),
    ({}, EXPECTED, JOURNAL, "3 of 3 files missing"),
    ({k: v for k, v in FILES.items() if k != "Cantora.exe"}, EXPECTED, JOURNAL, "1 of 3 files missing"),
    (dict(FILES, **{"Plugins\\Input\\reverb_inp0.dll": 0}), EXPECTED, JOURNAL,
     "first: Plugins\\Input\\reverb_inp0.dll"),
    (FILES, {}, JOURNAL, "no uninstall entry"),
    (FILES, {"DisplayIcon": EXPECTED["DisplayIcon"]}, JOURNAL, "uninstall value DisplayName missing"),
    (FILES, dict(EXPECTED, DisplayName="Cantora 22"), JOURNAL, "uninstall value DisplayName is 'Cantora 22'"),
    (FILES, EXPECTED, "", "not registered: bxvisualeffects.dll"),
    (FILES, EXPECTED, "BXVisualEffects.dll\tDllRegisterServer\r\n", "not registered: bxvisualeffects.dll"),
    (FILES, EXPECTED, JOURNAL.replace("DllRegisterServer", "DllUnregisterServer"), "not registered: bxvisualeffects.dll"),
])
def test_a_run_that_did_not_install_is_refused(tmp_path, placed, values, journal, refused):
    place(str(tmp_path), placed)
    problems = installation_problems(str(tmp_path), FILES, values, EXPECTED, journal, REGISTERED)
    if refused is None:
        assert problems == []
    else:
        assert any(refused in problem for problem in problems), problems


def test_extra_files_of_the_installer_do_not_count_against_it(tmp_path):
    place(str(tmp_path), dict(FILES, **{"Settings\\defaults.xml": 9}))
    assert installation_problems(str(tmp_path), FILES, EXPECTED, EXPECTED, JOURNAL, REGISTERED) == []
