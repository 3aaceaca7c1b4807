"""The wizard of InstallWizard.exe from the demo package: unattended runs go
through every page by themselves, and a silent run whose destination cannot
be created stops on the destination page with its box."""
import os
import re
import time

UNATTENDED = {"BXTOOLS_ANSWERS": ""}
UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
INSTALLER = "HKCU\\Software\\Brenix\\Cantora 23\\Installer"
REG = "C:\\windows\\system32\\reg.exe"


def installer(folder):
    return os.path.join(folder, "InstallWizard.exe")


def reg_add(prefix, key, name, data):
    assert prefix.run(REG, "add", key, "/v", name, "/d", data, "/f", timeout=60) == 0, prefix.last_output


def accepted_destination(log):
    found = re.search(r'Destination "([^"]*)" accepted and created', log)
    return found.group(1) if found else None


def test_silent_run_passes_every_choice_page(prefix, package):
    folder = prefix.install_package(package)
    prefix.run(installer(folder), "/Silent", env=UNATTENDED, timeout=90, check_exit=0)
    log = prefix.log_text()
    assert "Wizard opened: 8 pages" in log
    assert "Unattended run (Silent 1, Upgrade 0): leaving the welcome page" in log
    for index, name in [(1, "setup type"), (2, "custom setup type"), (3, "destination"), (5, "file associations"),
                        (6, "shortcuts"), (7, "finish")]:
        assert "Page %d (%s) passed without showing it" % (index, name) in log
    assert "Page 4 (copy and install) shown" in log
    assert "Message box" not in log
    assert "Wizard ended with result 1" in log
    destination = accepted_destination(log)
    assert destination == "C:\\Program Files\\Brenix\\Cantora 23\\"
    assert os.path.isdir(prefix.unix_path(destination))


def test_upgrade_run_continues_as_express_over_the_earlier_installation(prefix, package):
    folder = prefix.install_package(package)
    entry = UNINSTALL + "Cantora 23"
    reg_add(prefix, entry, "Publisher", "Brenix, Inc.")
    reg_add(prefix, entry, "InstallLocation", "C:\\Apps\\Cantora 23\\")
    prefix.run(installer(folder), "/Upgrade", env=UNATTENDED, timeout=90, check_exit=0)
    log = prefix.log_text()
    assert "Destination choices: earlier installation 1, uninstall key Cantora 23" in log
    assert "Unattended run (Silent 0, Upgrade 1): leaving the welcome page" in log
    for index, name in [(1, "setup type"), (2, "custom setup type"), (3, "destination"), (5, "file associations"),
                        (6, "shortcuts"), (7, "finish")]:
        assert "Page %d (%s) passed without showing it" % (index, name) in log
    assert "Message box" not in log
    assert "Wizard ended with result 1" in log


def test_silent_run_with_an_uncreatable_destination_shows_the_destination_page(prefix, package):
    folder = prefix.install_package(package)
    with open(prefix.unix_path("C:\\blocker"), "w") as f:
        f.write("a file where the folder's parent should be")
    reg_add(prefix, INSTALLER, "Install Directory", "C:\\blocker\\Cantora 23\\")
    run = prefix.start(installer(folder), "/Silent", env=UNATTENDED)
    try:
        deadline = time.monotonic() + 60
        while "Page 3 (destination) could not be passed" not in prefix.log_text():
            assert time.monotonic() < deadline, "the destination page was not shown:\n" + prefix.log_text()
            assert run.poll() is None, "the installer ended instead of showing the destination page"
            time.sleep(0.2)
        # The page waits for the user: the wizard is still open.
        assert run.poll() is None
    finally:
        prefix.kill()
        run.wait(timeout=30)
    log = prefix.log_text()
    assert 'Destination "C:\\blocker\\Cantora 23\\" refused: cannot be created' in log
    assert 'Message box "Error": "Failed to create Cantora directory." -> OK' in log
    assert "Page 4 (copy and install)" not in log
    assert "Wizard ended" not in log
