"""Shortcuts made by InstallWizard.exe from the demo package: the common
Programs folder, the common desktop and Quick Launch hold exactly the chosen
.lnk files, each read back through the Unicode shell link interface
(programs/e2e_links.cpp) with its target, arguments and icon."""
import os
import shutil
import time

from install import choose_custom, driving, next_from, without_file_associations_page

UNATTENDED = {"BXTOOLS_ANSWERS": ""}
DESTINATION = "C:\\Program Files\\Brenix\\Cantora 23\\"
PROGRAMS = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\"
DESKTOP = "C:\\users\\Public\\Desktop\\"
NAME = "Cantora 23 Media Suite"
PACKAGE_ICON = "C:\\Package\\Vantune\\Default Art\\Application.ico"
INSTALLER = "Software\\Brenix\\Cantora 23\\Installer"


def quick_launch(prefix):
    return "C:\\users\\%s\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\" % prefix.user


def seed_program_files(prefix, folder):
    """The program files the shortcuts point at, placed as the install run
    places them (the destination is accepted as it is when it exists)."""
    destination = prefix.unix_path(DESTINATION)
    os.makedirs(destination, exist_ok=True)
    for name in ("Cantora.exe", "BXMediaUninstall.exe"):
        shutil.copy(os.path.join(folder, "Vantune", name), destination)


def lnk_files(prefix, windows_folder):
    path = prefix.unix_path(windows_folder)
    if not os.path.isdir(path):
        return set()
    return {n for n in os.listdir(path) if n.lower().endswith(".lnk")}


def expected_icon(prefix):
    """The icon found through the installation's data folder once the run has
    placed it there, else through the package's."""
    installed = DESTINATION + "Default Art\\Application.ico"
    return (installed if os.path.exists(prefix.unix_path(installed)) else PACKAGE_ICON).lower()


def read_links(prefix, build, links):
    """{link: (target, arguments, icon, icon index)} as the shell reads them."""
    program = os.path.join(build, "win64", "e2e", "programs", "e2e_links.exe")
    out = "C:\\links.txt"
    code = prefix.run(program, out, *links, timeout=60)
    text = prefix.read_file(out)
    assert code == 0, text
    found = {}
    for line in text.splitlines():
        parts = line.split("\t")
        # The icon is named as asked ("Application.ico" or "application.ico"); names are compared without case.
        parts[3] = parts[3].lower()
        found[parts[0]] = tuple(parts[1:])
    return found


def test_silent_first_installation_makes_every_default_shortcut(prefix, package, build):
    folder = prefix.install_package(package)
    seed_program_files(prefix, folder)
    # An earlier folder of the same name is rebuilt; a neighbour is left alone.
    stale = prefix.unix_path(PROGRAMS + "Cantora 23\\Old Tool.lnk")
    os.makedirs(os.path.dirname(stale))
    open(stale, "w").close()
    neighbour = prefix.unix_path(PROGRAMS + "Other Product\\Other.lnk")
    os.makedirs(os.path.dirname(neighbour))
    open(neighbour, "w").close()

    prefix.run(os.path.join(folder, "InstallWizard.exe"), "/Silent", env=UNATTENDED, timeout=120, check_exit=0)
    log = prefix.log_text()
    assert "Page 6 (shortcuts) passed without showing it" in log

    start_menu = PROGRAMS + "Cantora 23\\"
    assert lnk_files(prefix, start_menu) == {NAME + ".lnk", "Uninstall " + NAME + ".lnk"}
    assert os.path.exists(neighbour)
    assert lnk_files(prefix, DESKTOP) == {NAME + ".lnk"}
    # Windows 7 offers no Quick Launch box, but the page passed with its defaults makes the shortcut.
    assert lnk_files(prefix, quick_launch(prefix)) == {NAME + ".lnk"}

    main = DESTINATION + "Cantora.exe"
    icon = expected_icon(prefix)
    links = read_links(prefix, build, [start_menu + NAME + ".lnk", start_menu + "Uninstall " + NAME + ".lnk",
                                       DESKTOP + NAME + ".lnk", quick_launch(prefix) + NAME + ".lnk"])
    assert links[start_menu + NAME + ".lnk"] == (main, "", icon, "0")
    assert links[start_menu + "Uninstall " + NAME + ".lnk"][:3] == (DESTINATION + "BXMediaUninstall.exe", "", "")
    assert links[DESKTOP + NAME + ".lnk"] == (main, "", icon, "0")
    assert links[quick_launch(prefix) + NAME + ".lnk"] == (main, "", icon, "0")
    assert prefix.reg_value("HKCU", INSTALLER, "Start Menu Version") == 23
    assert "Message box" not in log


def test_interactive_choice_makes_only_the_checked_shortcuts(prefix, package, build):
    folder = prefix.install_package(package)
    without_file_associations_page(folder)
    seed_program_files(prefix, folder)
    run = prefix.start(os.path.join(folder, "InstallWizard.exe"), env=UNATTENDED)
    with driving(prefix, build, run) as ui:
        choose_custom(ui)
        ui.press("Next >", "Install to:")
        next_from(ui, "Destination Folder")
        # The install run keeps Next unavailable until it is done and then moves on by itself.
        ui.wait_for("Create Start Menu shortcuts")
        items = {i.name: i for i in ui.items()}
        assert items["Create Start Menu shortcuts"].role == "check box"
        assert "checked" in items["Create Start Menu shortcuts"].states
        assert "checked" in items["Create a desktop shortcut"].states
        assert "Create a Quick Launch shortcut" not in items
        ui.invoke("Create a desktop shortcut")
        deadline = time.monotonic() + 30
        while "checked" in ui.item("Create a desktop shortcut").states:
            assert time.monotonic() < deadline, "the desktop box stayed checked"
        ui.press("Next >", "Finish")
        ui.press("Finish")
        assert run.wait(timeout=60) == 0
    prefix.wait_server()
    log = prefix.log_text()
    assert "Shortcuts chosen: Start Menu 1, desktop 0, Quick Launch 0 (box shown 0); Create Start Menu stored" in log
    start_menu = PROGRAMS + "Cantora 23\\"
    assert lnk_files(prefix, start_menu) == {NAME + ".lnk", "Uninstall " + NAME + ".lnk"}
    assert lnk_files(prefix, DESKTOP) == set()
    assert lnk_files(prefix, quick_launch(prefix)) == set()
    links = read_links(prefix, build, [start_menu + NAME + ".lnk"])
    assert links[start_menu + NAME + ".lnk"] == (DESTINATION + "Cantora.exe", "", expected_icon(prefix), "0")
    assert prefix.reg_value("HKCU", INSTALLER, "Create Start Menu") == 1
