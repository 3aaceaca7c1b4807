"""The install engine driven in a fresh prefix by e2e_engine.exe: the package's
trees land in the destination, and the records read back from the prefix's
registry after a first and a second installation."""
import os
import shutil
import time

UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cantora 23"
RECORD = "Software\\Brenix\\Coravel\\Installations\\Cantora 23"
PRODUCT = "Software\\Brenix\\Cantora 23"


def driver(build):
    return os.path.join(build, "win64", "e2e", "programs", "e2e_engine.exe")


def make_package(prefix, build):
    vantune = prefix.unix_path("C:\\Pkg\\Vantune")
    os.makedirs(os.path.join(vantune, "Help"))
    shutil.copy(os.path.join(build, "win64", "platform", "product", "Cantora.exe"), vantune)
    shutil.copy(os.path.join(build, "win64", "engine", "bx_engine_v1.dll"), os.path.join(vantune, "BXImage.dll"))
    with open(os.path.join(vantune, "Help", "index.txt"), "w") as f:
        f.write("help")


def test_first_and_second_installation(prefix, build):
    make_package(prefix, build)
    assert prefix.run(driver(build), "install", "C:\\Pkg", "C:\\Program Files\\Cantora 23", timeout=120) == 0

    dest = "C:\\Program Files\\Cantora 23\\"
    assert prefix.read_file(dest + "Help\\index.txt") == "help"
    assert os.path.exists(prefix.unix_path(dest + "BXImage.dll"))
    assert os.path.exists(prefix.unix_path(dest + "Cantora.exe"))
    assert prefix.reg_value("HKLM", UNINSTALL, "UninstallString") == dest + "BXMediaUninstall.exe"
    assert prefix.reg_value("HKLM", UNINSTALL, "Publisher") == "Brenix, Inc."
    assert prefix.reg_value("HKLM", UNINSTALL, "InstallLocation") == dest
    assert prefix.reg_value("HKLM", "Software\\Brenix\\Coravel\\Installations") == "Cantora 23"
    assert prefix.reg_value("HKLM", RECORD, "Path") == dest
    assert prefix.reg_value("HKLM", RECORD, "Version") == "23.0.1.4120"
    guid = prefix.reg_value("HKLM", RECORD, "GUID")
    assert guid and len(guid) == 38
    assert prefix.reg_value("HKCU", PRODUCT + "\\Installer", "Install - Install Count") == 1
    assert prefix.reg_value("HKCU", PRODUCT + "\\Properties", "Install - First Install") == 1

    assert prefix.run(driver(build), "install", "C:\\Pkg", "C:\\Program Files\\Cantora 23", timeout=120) == 0
    assert prefix.reg_value("HKLM", RECORD, "GUID") == guid
    assert prefix.reg_value("HKCU", PRODUCT + "\\Installer", "Install - Install Count") == 2
    assert prefix.reg_value("HKCU", PRODUCT + "\\Properties", "Install - First Install") == 0
    assert prefix.reg_value("HKCU", PRODUCT + "\\Properties", "File Associations - Set") == 1


def wait_for(path, seconds):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        assert time.monotonic() < deadline, "no %s after %d s" % (path, seconds)
        time.sleep(0.05)


def test_file_in_use_is_replaced_at_restart(prefix, build):
    make_package(prefix, build)
    dest = "C:\\Program Files\\Cantora 23\\"
    assert prefix.run(driver(build), "install", "C:\\Pkg", dest, timeout=120) == 0
    with open(prefix.unix_path("C:\\Pkg\\Vantune\\Help\\index.txt"), "w") as f:
        f.write("help 2")

    ready = prefix.unix_path("C:\\held.txt")
    holder = prefix.start(driver(build), "hold", dest + "Help\\index.txt", "60000", "C:\\held.txt")
    try:
        wait_for(ready, 30)
        assert prefix.run(driver(build), "install", "C:\\Pkg", dest, timeout=120, wait_server=False) == 0
    finally:
        holder.kill()
        holder.wait(timeout=30)
    prefix.wait_server()

    assert prefix.read_file(dest + "Help\\index.txt") == "help"
    assert prefix.read_file(dest + "Setup\\index.txt") == "help 2"
    renames = prefix.reg_value("HKLM", "System\\CurrentControlSet\\Control\\Session Manager",
                               "PendingFileRenameOperations")
    # Wine stores the list as an escaped multi-string; its order is staged copy, then target.
    text = str(renames).replace("\\\\", "\\").lower()
    staged = text.find("cantora 23\\setup\\index.txt")
    assert 0 <= staged < text.find("cantora 23\\help\\index.txt")

    prefix.wine("wineboot", "-r", timeout=120)
    assert prefix.read_file(dest + "Help\\index.txt") == "help 2"


def test_next_logon_route_carried_out_by_the_finishing_program(prefix, build):
    dest = "C:\\Program Files\\Cantora 23\\"
    os.makedirs(prefix.unix_path(dest + "Help"))
    shutil.copy(os.path.join(build, "win64", "platform", "product", "PackageInstaller.exe"), prefix.unix_path(dest))
    with open(prefix.unix_path(dest + "Help\\index.txt"), "w") as f:
        f.write("old")
    os.makedirs(prefix.unix_path("C:\\Pkg"))
    with open(prefix.unix_path("C:\\Pkg\\index.txt"), "w") as f:
        f.write("new")

    assert prefix.run(driver(build), "stage", "C:\\Pkg\\index.txt", dest + "Help\\index.txt", dest) == 0
    finalize = PRODUCT + "\\Installer\\Finalize"
    assert prefix.reg_value("HKCU", finalize, "Install File (0)") == \
        dest + "Setup\\index.txt|" + dest + "Help\\index.txt"
    command = prefix.reg_value("HKCU", "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                               "Install Wizard Completion")
    assert command == '"' + dest + 'PackageInstaller.exe" "/FinishInstall"'
    assert prefix.read_file(dest + "Help\\index.txt") == "old"

    # What Windows does with the RunOnce entry at the next log-on.
    assert prefix.run(prefix.unix_path(dest + "PackageInstaller.exe"), "/FinishInstall") == 0
    assert prefix.read_file(dest + "Help\\index.txt") == "new"
    assert not os.path.exists(prefix.unix_path(dest + "Setup\\index.txt"))
    assert prefix.reg_value("HKCU", finalize, "Install File (0)") is None
