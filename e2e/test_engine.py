"""The install engine driven in a fresh prefix by e2e_engine.exe: the package's
trees land in the destination, and the records read back from the prefix's
registry after a first and a second installation."""
import filecmp
import os
import shutil
import time

import pytest

UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cantora 23"
RECORD = "Software\\Brenix\\Coravel\\Installations\\Cantora 23"
PRODUCT = "Software\\Brenix\\Cantora 23"
CORE = ["BXCore", "BXImage", "BXReader", "BXDisc", "BXPlayer", "BXWMFactory", "BXTelevision"]
JOURNAL = "C:\\journal.txt"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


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


def product(build, name):
    return os.path.join(build, "win64", "platform", "product", name)


def make_full_package(prefix, build):
    """The package's trees as the demo package has them: the core libraries
    (and their 64-bit copies), a registrable component, the program file and
    the system folders."""
    make_package(prefix, build)
    vantune = prefix.unix_path("C:\\Pkg\\Vantune")
    os.makedirs(os.path.join(vantune, "x64"))
    for name in CORE:
        shutil.copy(product(build, "core/%s.dll" % name), vantune)
        shutil.copy(product(build, "core/%s.dll" % name), os.path.join(vantune, "x64"))
    shutil.copy(product(build, "core/BXVisualEffects.dll"), vantune)
    check = prefix.unix_path("C:\\Pkg\\System\\Check Version")
    always = prefix.unix_path("C:\\Pkg\\System\\Always Overwrite")
    fonts = prefix.unix_path("C:\\Pkg\\Fonts")
    for folder in (check, always, fonts):
        os.makedirs(folder)
    shutil.copy(product(build, "core/BXAudioCodec.dll"), check)
    shutil.copy(product(build, "previous/Cantora.exe"), os.path.join(check, "BXHelper.exe"))
    shutil.copy(product(build, "Coravel Launcher.exe"), always)
    shutil.copy(FONT, fonts)


def journal(prefix):
    path = prefix.unix_path(JOURNAL)
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        return f.read().decode("utf-8").splitlines()


def test_core_libraries_and_system_folders(prefix, build):
    make_full_package(prefix, build)
    system = "C:\\windows\\system32\\"
    # A newer helper already in the system folder stays: the package's is older.
    shutil.copy(product(build, "Cantora.exe"), prefix.unix_path(system + "BXHelper.exe"))
    dest = "C:\\Program Files\\Cantora 23\\"
    assert prefix.run(driver(build), "install", "C:\\Pkg", dest, timeout=120,
                      env={"BX_PRODUCT_JOURNAL": JOURNAL}) == 0
    assert "box:" not in prefix.last_output

    for name in CORE:
        assert filecmp.cmp(product(build, "core/%s.dll" % name), prefix.unix_path(dest + name + ".dll"),
                           shallow=False), name
    # This driver is a 64-bit process, not under WOW64: the 64-bit copies stay in the package.
    x64 = prefix.unix_path(dest + "x64")
    assert not os.path.exists(x64) or os.listdir(x64) == []
    assert os.path.exists(prefix.unix_path(dest + "BXVisualEffects.dll"))
    assert filecmp.cmp(product(build, "core/BXAudioCodec.dll"), prefix.unix_path(system + "BXAudioCodec.dll"),
                       shallow=False)
    assert filecmp.cmp(product(build, "Cantora.exe"), prefix.unix_path(system + "BXHelper.exe"), shallow=False)
    assert filecmp.cmp(product(build, "Coravel Launcher.exe"),
                       prefix.unix_path(system + "Coravel Launcher.exe"), shallow=False)
    assert filecmp.cmp(FONT, prefix.unix_path("C:\\windows\\Fonts\\DejaVuSans.ttf"), shallow=False)

    lines = journal(prefix)
    assert "BXVisualEffects.dll\tDllRegisterServer" in lines
    assert "BXAudioCodec.dll\tDllRegisterServer" in lines
    assert not any(line.startswith(tuple(CORE)) for line in lines), lines
    assert "Cantora.exe\t/Register" in lines


@pytest.mark.parametrize("answers", ["Retry|Cancel", "Retry"])
def test_locked_core_library_retry_then_cancel(prefix, build, answers):
    """With "Retry" alone the used-up list gives the box's default, Cancel."""
    make_full_package(prefix, build)
    dest = "C:\\Program Files\\Cantora 23\\"
    os.makedirs(prefix.unix_path(dest))
    with open(prefix.unix_path(dest + "BXImage.dll"), "w") as f:
        f.write("in use")
    ready = prefix.unix_path("C:\\held.txt")
    holder = prefix.start(driver(build), "hold", dest + "BXImage.dll", "60000", "C:\\held.txt")
    try:
        wait_for(ready, 30)
        code = prefix.run(driver(build), "install", "C:\\Pkg", dest, timeout=120, wait_server=False,
                          env={"BXTOOLS_ANSWERS": answers})
    finally:
        holder.kill()
        holder.wait(timeout=30)
    prefix.wait_server()

    assert code == 3, prefix.last_output
    boxes = [line for line in prefix.last_output.splitlines() if line.startswith("box: ")]
    assert len(boxes) == 2, prefix.last_output
    for box in boxes:
        assert box == ("box: Failure Copying System File|Install Wizard could not copy necessary files to the "
                       "destination folder.\\r\\n\\r\\nPlease ensure that the file '" + dest +
                       "BXImage.dll' is not in use.")
    assert prefix.read_file(dest + "BXImage.dll") == "in use"
    # Index 0 comes before the locked one; nothing after the cancelled step ran.
    assert os.path.exists(prefix.unix_path(dest + "BXCore.dll"))
    assert not os.path.exists(prefix.unix_path(dest + "BXReader.dll"))
    assert not os.path.exists(prefix.unix_path(dest + "Cantora.exe"))
    assert prefix.reg_value("HKLM", RECORD, "Path") is None
    assert prefix.reg_value("HKLM", UNINSTALL, "UninstallString") is None
