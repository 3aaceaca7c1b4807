"""Whole installations that meet a fault, each in a fresh prefix: a second
installer started beside the first is refused and installs nothing."""
import os

from access import AccessDriver
from install import DEST, Installation, entries


def test_second_installer_is_refused_while_the_first_runs(prefix, package, build):
    setup = Installation(prefix, package)
    first = setup.start()
    try:
        AccessDriver(prefix, build, window_class="Brenix Popup Class", timeout=30).wait_for("Accept")
        code = prefix.run(setup.installer, "/Silent", env={"BXTOOLS_ANSWERS": ""}, timeout=60, wait_server=False)
        assert code == 0, prefix.last_output
        assert first.poll() is None, "the first installer ended"
        log = prefix.log_text()
        assert len(entries(log, 2126)) == 1
        assert entries(log, 4002) == []
    finally:
        prefix.kill()
        first.wait(timeout=30)
    assert not os.path.exists(prefix.unix_path(DEST + "Cantora.exe"))
    assert not os.path.exists(os.path.join(setup.folder, "Finish.txt"))
