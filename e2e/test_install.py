"""Whole installations by InstallWizard.exe from the demo package, each in a
fresh prefix: what lands in the destination and the Windows folders, the
records in the registry, "Finish.txt", what the installer started and what
its log says, for a silent first installation, an upgrade over version 23, a
migration from "Cantora 22", a reinstallation of the same version with and
without "AllowDowngrade", and interactive runs driven through the
accessibility interface (custom normal, custom portable, express)."""
import filecmp
import os
import pytest

from access import by_name, wait_until
from test_wizard_access import field
from install import (CORE, DEST, FINALIZE, FONTS, INSTALLATIONS, INSTALLER_KEY, PROPERTIES, PRODUCT, SYSTEM, UNINSTALL,
                     Installation, choose_custom, driving, entries, has_entry, next_from, reg_string, seed_registry,
                     wait_for_heading, without_file_associations_page)

PROGRAM = DEST + "Cantora.exe"
RELEASE_CHANNEL = {
    "Release Channel - Pending Install": reg_string("beta"),
    "Release Channel - Pending Install Version": reg_string("23.1"),
    "Release Channel - Pending Install Run Count": "dword:00000003",
    "Release Channel - Pending Install Install Count": "dword:00000001",
}
OLD = "Software\\Brenix\\Cantora 22"
OLD_DEST = "C:\\Program Files\\Brenix\\Cantora 22\\"
INSTALL_TO = "Install to:"
RUN_PROGRAM = "Run installed program now"
PORTABLE = "C:\\Portable\\Cantora\\"


def assert_program_files(setup, destination):
    """Every program file of the package, byte for byte, in the destination."""
    missing = []
    for relative in setup.program_files():
        source = os.path.join(setup.folder, "Vantune", relative)
        target = os.path.join(setup.prefix.unix_path(destination), relative)
        if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
            missing.append(relative)
    assert missing == [], "not placed or different: %s" % missing
    assert filecmp.cmp(os.path.join(setup.folder, "License.txt"),
                       setup.prefix.unix_path(destination + "License.txt"), shallow=False)


def assert_installed_records(prefix, destination):
    hklm = prefix.registry("HKLM")
    entry = hklm[(UNINSTALL + "Cantora 23").lower()]
    assert entry["displayname"] == "Cantora 23 Media Suite"
    assert entry["publisher"] == "Brenix, Inc."
    assert entry["installlocation"] == destination
    assert entry["uninstallstring"] == destination + "BXMediaUninstall.exe"
    assert entry["displayversion"] == "23.0.1.4120"
    assert entry["helplink"] == entry["urlupdateinfo"] == entry["urlinfoabout"] == \
        "https://www.brenix.example/cantora/"
    assert hklm[INSTALLATIONS.lower()][""] == "Cantora 23"
    record = hklm[(INSTALLATIONS + "\\Cantora 23").lower()]
    assert record["path"] == destination
    assert record["version"] == "23.0.1.4120"
    assert record["uninstall key"] == "Cantora 23"
    assert record["launcher name"] == "Cantora Launcher.exe"
    assert len(record["guid"]) == 38
    assert prefix.reg_value("HKCU", INSTALLER_KEY, "Install Directory") == destination
    return record["guid"]


def app_data(prefix, name):
    return "C:\\users\\%s\\AppData\\Roaming\\Brenix\\%s\\" % (prefix.user, name)


def destination_files(prefix):
    """{path below the destination: modification time in ns}, without the
    bundled media, which the dependency step places on every run."""
    root = prefix.unix_path(DEST)
    times = {}
    for folder, _, files in os.walk(root):
        if os.path.relpath(folder, root).split(os.sep)[0] == "Media":
            continue
        for name in files:
            path = os.path.join(folder, name)
            times[os.path.relpath(path, root)] = os.stat(path).st_mtime_ns
    return times


def drive_custom(prefix, build, setup, portable):
    """Welcome, Custom, normal or portable, the destination, the run, then the finish page read and Finish pressed."""
    run = setup.start()
    with driving(prefix, build, run) as ui:
        choose_custom(ui)
        if portable:
            ui.invoke("Portable install")
            wait_until(ui, lambda n: "checked" in n["Portable install"].states, "choosing Portable install")
        ui.press("Next >", INSTALL_TO)
        if portable:
            ui.set_value(INSTALL_TO, PORTABLE)
            wait_until(ui, lambda n: field(ui.items(), INSTALL_TO).value == PORTABLE, "typing the folder")
        next_from(ui, "Destination Folder")
        if not portable:
            wait_for_heading(ui, "Create Shortcuts", 120)
            next_from(ui, "Create Shortcuts")
        named = wait_for_heading(ui, "Install Complete", 120)
        assert "Installation successfully completed." in named, named
        box = named[RUN_PROGRAM]
        assert box.role == "check box" and "checked" in box.states
        assert "Restart Windows now" not in named
        assert "unavailable" in named["< Back"].states
        ui.press("Finish")
        assert run.wait(timeout=60) == 0
        prefix.wait_server()


@pytest.mark.parametrize("option, count_before", [("/Silent", 0), ("/Upgrade", 1)])
def test_unattended_installation(prefix, package, option, count_before):
    """/Silent installs afresh; /Upgrade goes over an installed 23 as an
    express run that leaves the run request and keeps the release channel."""
    setup = Installation(prefix, package)
    guid = None
    if count_before:
        setup.run("/Silent")
        guid = prefix.reg_value("HKLM", INSTALLATIONS + "\\Cantora 23", "GUID")
        assert guid
        os.remove(prefix.unix_path("C:\\journal.txt"))
    seed_registry(prefix, {"HKEY_CURRENT_USER\\" + INSTALLER_KEY: RELEASE_CHANNEL})

    setup.run(option)

    log = setup.log()
    assert_program_files(setup, DEST)
    for name in CORE:
        assert os.path.exists(prefix.unix_path(DEST + name + ".dll")), name
    assert filecmp.cmp(os.path.join(setup.folder, "System", "Check Version", "BXAudioCodec.dll"),
                       prefix.unix_path(SYSTEM + "BXAudioCodec.dll"), shallow=False)
    # The launcher takes the product's launcher name.
    assert filecmp.cmp(os.path.join(setup.original, "System", "Always Overwrite", "Coravel Launcher.exe"),
                       prefix.unix_path(SYSTEM + "Cantora Launcher.exe"), shallow=False)
    assert filecmp.cmp(os.path.join(setup.folder, "Fonts", "DejaVuSans.ttf"),
                       prefix.unix_path(FONTS + "DejaVuSans.ttf"), shallow=False)
    # This 64-bit installer is no WOW64 process: the 64-bit copies stay in the package.
    x64 = prefix.unix_path(DEST + "x64")
    assert not os.path.exists(x64) or os.listdir(x64) == []

    kept_guid = assert_installed_records(prefix, DEST)
    if guid:
        assert kept_guid == guid
    hkcu = prefix.registry("HKCU")
    installer = hkcu[INSTALLER_KEY.lower()]
    properties = hkcu[PROPERTIES.lower()]
    assert installer["install - install count"] == count_before + 1
    assert properties["install - first install"] == (0 if count_before else 1)
    assert properties["install - number runs after last install"] == 0
    if option == "/Upgrade":
        assert properties["file associations - set"] == 1
        assert installer["release channel - pending install"] == "beta"
        assert installer["release channel - pending install run count"] == 3
    else:
        assert properties["install - number runs total"] == 0
        assert properties["install - first install date"]
        assert installer["release channel - pending install"] == ""
        assert installer["release channel - pending install version"] == ""
        assert "release channel - pending install run count" not in installer
        assert "release channel - pending install install count" not in installer
    assert not hkcu.get(FINALIZE.lower()), "work left for the next log-on"

    # A silent run leaves no run request; an upgrade is an express run that does.
    request = setup.finish_request()
    if option == "/Silent":
        assert request is None
    else:
        assert request == "BXFI0001\r\n" + PROGRAM
        assert has_entry(log, 3025, "Finish.txt", PROGRAM)

    journal = setup.journal()
    assert "Cantora.exe\t/Register" in journal
    assert "BXService.exe\t/Register" in journal
    assert "BXVisualEffects.dll\tDllRegisterServer" in journal
    assert not any(line.startswith(tuple(CORE)) for line in journal), journal

    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert has_entry(log, 4034, "Silent %d, Upgrade %d" % (option == "/Silent", option == "/Upgrade"))
    assert has_entry(log, 3010, "Cantora.exe")
    assert entries(log, 3012) == [] and entries(log, 3013) == []
    assert entries(log, 8101) == [], "no box may appear: %s" % entries(log, 8101)


def test_upgrade_from_cantora_22_migrates_settings_and_library(prefix, package):
    setup = Installation(prefix, package)
    library = '<XMLPH version="1.0"><Item Name="LibraryPath">[App Data Path]Library\\</Item></XMLPH>'
    hkcu = "HKEY_CURRENT_USER\\"
    seed_registry(prefix, {
        "HKEY_LOCAL_MACHINE\\" + UNINSTALL + "Cantora 22": {
            "DisplayName": reg_string("Cantora 22 Media Suite"),
            "Publisher": reg_string("Brenix, Inc."),
            "InstallLocation": reg_string(OLD_DEST),
        },
        hkcu + OLD: {"": reg_string("Cantora 22 settings")},
        hkcu + OLD + "\\Properties": {
            "Library": reg_string(library),
            "Skin Path": reg_string(OLD_DEST + "Skins\\Dark\\"),
            "Volume": "dword:0000004b",
        },
        hkcu + OLD + "\\Properties\\Libraries\\Main": {"Path": reg_string("x")},
        hkcu + OLD + "\\Plugins\\Input": {"in_vtmp3.dll": reg_string(OLD_DEST + "Plugins\\in_vtmp3.dll")},
        hkcu + OLD + "\\Installer": {"Install Directory": reg_string(OLD_DEST)},
        hkcu + OLD + "\\Dependencies": {"DirectX": "dword:00000001"},
    })
    old_data = app_data(prefix, "Cantora 22")
    new_data = app_data(prefix, "Cantora 23")
    for name, text in [("Library\\Main Library.db", "old library"),
                       ("Settings\\TV Shared Settings.ini", "[Guide]\nRegion=Old\n")]:
        path = prefix.unix_path(old_data + name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    setup.run("/Silent")

    log = setup.log()
    assert_program_files(setup, DEST)
    assert_installed_records(prefix, DEST)
    registry = prefix.registry("HKCU")
    properties = registry[PROPERTIES.lower()]
    assert properties["skin path"] == DEST + "Skins\\Dark\\"
    assert properties["volume"] == 0x4b
    assert "library" not in properties
    assert registry[(PRODUCT + "\\Plugins\\Input").lower()]["in_vtmp3.dll"] == DEST + "Plugins\\in_vtmp3.dll"
    assert registry[PRODUCT.lower()][""] == "Cantora 23 settings"
    assert (PRODUCT + "\\Dependencies").lower() not in registry
    assert (PRODUCT + "\\Properties\\Libraries").lower() not in registry
    # The installer values of 23 are its own, not the migrated ones of 22.
    assert registry[INSTALLER_KEY.lower()]["install directory"] == DEST
    assert registry[(OLD + "\\Installer").lower()]["install directory"] == OLD_DEST
    assert prefix.read_file(new_data + "Library\\Main Library.db") == "old library"
    # No installation of 23 was found, so the package's defaults came first;
    # the user's settings file of 22 then replaces the one they brought.
    assert os.path.exists(prefix.unix_path(new_data + "Library\\Clone.flg"))
    assert prefix.read_file(new_data + "Settings\\TV Shared Settings.ini") == "[Guide]\nRegion=Old\n"
    assert has_entry(log, 3218)
    # Version 22's entry stays, and 23 has one of its own.
    hklm = prefix.registry("HKLM")
    assert hklm[(UNINSTALL + "Cantora 22").lower()]["installlocation"] == OLD_DEST
    assert has_entry(log, 3005, '"Cantora 23" (found: 0)')
    assert has_entry(log, 3217, "Cantora 22", "Cantora 23")
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert entries(log, 8101) == []


@pytest.mark.parametrize("allow_downgrade", [0, 1])
def test_reinstalling_the_same_version(prefix, package, allow_downgrade):
    """Without "AllowDowngrade" an installed copy as new as the package is
    left alone (dependencies only); with it everything is copied again."""
    setup = Installation(prefix, package)
    setup.set_manifest("AllowDowngrade", allow_downgrade)
    setup.run("/Silent")
    # Back-dated, so that a second copy shows in the times whatever the clock's resolution.
    past = 1_500_000_000 * 10**9
    for relative in destination_files(prefix):
        os.utime(os.path.join(prefix.unix_path(DEST), relative), ns=(past, past))
    before = destination_files(prefix)
    system_before = os.stat(prefix.unix_path(SYSTEM + "Cantora Launcher.exe")).st_mtime_ns
    os.remove(prefix.unix_path("C:\\journal.txt"))

    setup.run("/Silent")

    log = setup.log()
    after = destination_files(prefix)
    copied = sorted(p for p in before if after.get(p) != before[p])
    assert set(before) <= set(after)
    if allow_downgrade:
        placed = setup.program_files() + ["License.txt"]
        assert sorted(set(placed) - set(copied)) == []
        assert has_entry(log, 3010, "Cantora.exe")
        assert "Cantora.exe\t/Register" in setup.journal()
        assert entries(log, 3303) == []
        assert {"Step 1 starts in 1 ms", "Step 2 starts in 1 ms"} <= set(entries(log, 3302))
    else:
        assert len(entries(log, 3303)) == 1
        steps = entries(log, 3302)
        assert "Step 1 starts in 1 ms" not in steps and "Step 2 starts in 1 ms" not in steps
        assert "Step 5 starts in 1 ms" in steps
        assert copied == []
        assert sorted(after) == sorted(before)
        assert os.stat(prefix.unix_path(SYSTEM + "Cantora Launcher.exe")).st_mtime_ns == system_before
        assert not any("\\Vantune\\" in e or "\\System\\" in e for e in entries(log, 3010)), entries(log, 3010)
        assert not any(line.endswith("DllRegisterServer") for line in setup.journal())
    assert prefix.reg_value("HKCU", INSTALLER_KEY, "Install - Install Count") == 2
    assert prefix.reg_value("HKCU", PROPERTIES, "Install - First Install") == 0
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert entries(log, 8101) == []


def test_interactive_custom_normal_installation(prefix, package, build):
    setup = Installation(prefix, package)
    without_file_associations_page(setup.folder)

    drive_custom(prefix, build, setup, portable=False)

    log = setup.log()
    assert_program_files(setup, DEST)
    assert_installed_records(prefix, DEST)
    assert setup.finish_request() == "BXFI0001\r\n" + PROGRAM
    assert "Cantora.exe\t/Register" in setup.journal()
    assert has_entry(log, 4004, "(finish) shown")
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert entries(log, 8101) == []


def test_interactive_portable_installation(prefix, package, build):
    """A portable copy: the program files and its own data in the folder, and
    nothing of an installation on the machine."""
    setup = Installation(prefix, package)
    without_file_associations_page(setup.folder)

    drive_custom(prefix, build, setup, portable=True)

    log = setup.log()
    assert_program_files(setup, PORTABLE)
    assert os.path.exists(prefix.unix_path(PORTABLE + "Application Data\\Brenix\\Cantora 23\\Library\\Clone.flg"))
    assert setup.finish_request() == "BXFI0001\r\n" + PORTABLE + "Cantora.exe"
    hklm = prefix.registry("HKLM")
    assert not any(k.startswith(UNINSTALL.lower() + "cantora") for k in hklm), "an uninstall entry was written"
    assert INSTALLATIONS.lower() not in hklm
    # The installer values are written for a portable copy too.
    assert prefix.reg_value("HKCU", INSTALLER_KEY, "Install Directory") == PORTABLE
    for path in (SYSTEM + "BXAudioCodec.dll", SYSTEM + "Coravel Launcher.exe", FONTS + "DejaVuSans.ttf"):
        assert not os.path.exists(prefix.unix_path(path)), path
    assert not os.path.exists(prefix.unix_path(DEST))
    shortcuts = [os.path.join(folder, name) for folder, _, names in os.walk(prefix.path + "/drive_c")
                 for name in names if name.lower().endswith(".lnk") and "cantora" in name.lower()]
    assert shortcuts == []
    assert entries(log, 3220) and "portable 1" in entries(log, 3220)[0]
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert entries(log, 8101) == []


def test_interactive_express_installation_closes_after_the_run(prefix, package, build):
    """Express without files in use: the finish page is never shown, the
    wizard closes after writing the run request."""
    setup = Installation(prefix, package)
    without_file_associations_page(setup.folder)
    run = setup.start()
    with driving(prefix, build, run) as ui:
        ui.wait_for("Accept")
        ui.press("Accept", "Custom")
        assert "checked" in by_name(ui.items())["Express"].states
        next_from(ui, "Setup Type")
        assert run.wait(timeout=120) == 0
        prefix.wait_server()
    log = setup.log()
    assert_program_files(setup, DEST)
    assert_installed_records(prefix, DEST)
    assert setup.finish_request() == "BXFI0001\r\n" + PROGRAM
    assert has_entry(log, 4003, "(finish) passed without showing it")
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert entries(log, 8101) == []
