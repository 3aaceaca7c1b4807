"""Whole installations that meet a fault, each in a fresh prefix: a program
file held open during the run (replaced at restart, or at the next log-on
when the delayed move is refused), a locked core library answered Retry then
Cancel, the close box pressed while copying, a package not newer than the
installed copy, and a second installer started beside the first. Nothing
may be lost: what could not be replaced is put in place later, and a run
that ends early claims no installation."""
import filecmp
import os
import shutil

from access import AccessDriver, wait_until
from install import (DEST, FINALIZE, INSTALLATIONS, INSTALLER_KEY, RUNONCE, SESSION_MANAGER, UNINSTALL, FileHolder,
                     Installation, driving, entries, has_entry, heading, next_from, pending_renames, reg_add,
                     without_file_associations_page, write_file)

HELD = DEST + "BXMediaUninstall.exe"
RESTART_TEXT = "Install Wizard could not copy all files.  Windows must be restarted to complete setup."
RESTART_BOX = "Restart Windows now"


def product(build, name):
    return os.path.join(build, "win64", "platform", "product", name)


def shipped(package, name):
    """A program file as the package ships it (without the build's debug information)."""
    return os.path.join(package, "Vantune", name)


def held_file_setup(prefix, package, build):
    """A package whose uninstaller differs from the one already in the
    destination, which a second program holds open."""
    setup = Installation(prefix, package)
    write_file(prefix, HELD, b"the uninstaller in use")
    new = os.path.join(setup.folder, "Vantune", "BXMediaUninstall.exe")
    with open(new, "ab") as f:
        f.write(b"this build")
    return setup, new, FileHolder(prefix, build, HELD)


def test_file_in_use_is_replaced_at_restart(prefix, package, build):
    setup, new, holder = held_file_setup(prefix, package, build)
    without_file_associations_page(setup.folder)
    # "Confirm Restart" is answered Cancel: nothing here restarts Windows.
    run = setup.start(answers="Cancel")
    try:
        with driving(prefix, build, run) as ui:
            ui.wait_for("Accept")
            ui.press("Accept", "Custom")
            next_from(ui, "Setup Type")
            ui.run("wait", RESTART_BOX, timeout=120)
            ui.page_seen()
            title, named = heading(ui)
            assert title.startswith("Install Complete")
            assert RESTART_TEXT in named, named
            assert "checked" in named[RESTART_BOX].states
            assert "Run installed program now" not in named
            # Finish asks first; Cancel there keeps the page (the log shows the box below).
            ui.invoke_once("Finish")
            ui.run("wait", RESTART_BOX)
            assert run.poll() is None
            # Without the restart choice Finish ends the wizard.
            ui.invoke(RESTART_BOX)
            wait_until(ui, lambda n: "checked" not in n[RESTART_BOX].states, "clearing the restart choice")
            ui.press("Finish")
            assert run.wait(timeout=60) == 0
    finally:
        holder.release()
    prefix.wait_server()

    log = setup.log()
    assert has_entry(log, 3012, HELD)
    assert entries(log, 3013) == []
    assert has_entry(log, 8101, "Confirm Restart", "-> Cancel")
    assert len(entries(log, 8101)) == 1
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert setup.finish_request() is None
    assert prefix.read_file(HELD, "latin-1") == "the uninstaller in use"
    moves = pending_renames(prefix)
    assert any(target == HELD.lower() and source.startswith(DEST.lower() + "setup\\") for source, target in moves)
    # The other files and the records are all there.
    assert filecmp.cmp(shipped(package, "Cantora.exe"), prefix.unix_path(DEST + "Cantora.exe"), shallow=False)
    assert prefix.reg_value("HKLM", UNINSTALL + "Cantora 23", "InstallLocation") == DEST

    prefix.wine("wineboot", "-r", timeout=120)
    assert filecmp.cmp(new, prefix.unix_path(HELD), shallow=False)


def test_file_in_use_waits_for_the_next_log_on_when_the_delayed_move_is_refused(prefix, package, build):
    """Wine refuses delayed moves while the list it keeps them in is not a
    multi-string: the file is staged for the finishing program instead."""
    reg_add(prefix, "HKLM\\" + SESSION_MANAGER, "PendingFileRenameOperations", "1", kind="REG_DWORD")
    setup, new, holder = held_file_setup(prefix, package, build)
    try:
        setup.run("/Silent", timeout=180, wait_server=False)
    finally:
        holder.release()
    prefix.wait_server()

    log = setup.log()
    assert has_entry(log, 3016, HELD)
    assert has_entry(log, 3013, HELD)
    assert entries(log, 3012) == []
    assert has_entry(log, 3024, "1 file actions")
    # Silent: no question, no restart, no run request.
    assert entries(log, 8101) == []
    assert setup.finish_request() is None
    assert prefix.read_file(HELD, "latin-1") == "the uninstaller in use"
    staged, target = prefix.reg_value("HKCU", FINALIZE, "Install File (0)").split("|")
    assert target == HELD
    assert staged.lower().startswith(DEST.lower() + "setup\\")
    assert prefix.reg_value("HKCU", RUNONCE, "Install Wizard Completion") == \
        '"%sPackageInstaller.exe" "/FinishInstall"' % DEST

    # What Windows does with the RunOnce entry at the next log-on.
    assert prefix.run(prefix.unix_path(DEST + "PackageInstaller.exe"), "/FinishInstall", timeout=60) == 0
    assert filecmp.cmp(new, prefix.unix_path(HELD), shallow=False)
    assert prefix.reg_value("HKCU", FINALIZE, "Install File (0)") is None


def test_locked_core_library_retry_then_cancel(prefix, package, build):
    setup = Installation(prefix, package)
    write_file(prefix, DEST + "BXImage.dll", b"in use")
    holder = FileHolder(prefix, build, DEST + "BXImage.dll")
    try:
        setup.run("/Silent", answers="Retry|Cancel", timeout=180, wait_server=False)
    finally:
        holder.release()
    prefix.wait_server()

    log = setup.log()
    boxes = entries(log, 8101)
    assert len(boxes) == 2, boxes
    assert all(b.startswith('Message box "Failure Copying System File"') and DEST + "BXImage.dll" in b
               for b in boxes), boxes
    assert "-> Retry" in boxes[0] and "-> Cancel" in boxes[1]
    assert entries(log, 3311) and entries(log, 3305)
    assert entries(log, 3306) == []
    assert "Wizard ended with result 1" not in entries(log, 4002) and entries(log, 4002)
    # Nothing after the cancelled step ran, and nothing claims an installation.
    assert prefix.read_file(DEST + "BXImage.dll", "latin-1") == "in use"
    for name in ("BXReader.dll", "Cantora.exe", "License.txt"):
        assert not os.path.exists(prefix.unix_path(DEST + name)), name
    hklm = prefix.registry("HKLM")
    assert (UNINSTALL + "Cantora 23").lower() not in hklm
    assert (INSTALLATIONS + "\\Cantora 23").lower() not in hklm
    assert prefix.reg_value("HKCU", INSTALLER_KEY, "Install - Install Count") is None
    assert prefix.reg_value("HKCU", RUNONCE, "Install Wizard Completion") is None
    assert setup.finish_request() is None
    assert setup.journal() == []


def test_close_box_while_copying_is_refused_and_the_run_goes_on(prefix, package, build):
    setup = Installation(prefix, package)
    # Slides shown for 10 s keep the page up long enough to be read and closed.
    setup.set_manifest("PromoMinimumMilliseconds", 10000)
    run = setup.start("/Silent")
    with driving(prefix, build, run, timeout=60) as ui:
        # Cancel is unavailable from the copy-and-install page on; a silent run shows no later page.
        wait_until(ui, lambda n: "Cancel" in n and "unavailable" in n["Cancel"].states, "the copy-and-install page")
        ui.close()
        assert run.wait(timeout=120) == 0
    prefix.wait_server()
    log = setup.log()
    assert has_entry(log, 8101, "Cancel Unavailable")
    assert has_entry(log, 4007, "page 4")
    assert entries(log, 3306) == ["Install run finished: the wizard moves on"]
    assert entries(log, 4002) == ["Wizard ended with result 1"]
    assert filecmp.cmp(shipped(package, "Cantora.exe"), prefix.unix_path(DEST + "Cantora.exe"), shallow=False)
    assert prefix.reg_value("HKLM", UNINSTALL + "Cantora 23", "InstallLocation") == DEST


def test_package_older_than_the_installed_copy_copies_nothing(prefix, package, build):
    setup = Installation(prefix, package)
    setup.set_manifest("AllowDowngrade", 0)
    setup.run("/Silent")
    installed = prefix.unix_path(DEST + "Cantora.exe")
    assert filecmp.cmp(shipped(package, "Cantora.exe"), installed, shallow=False)
    shutil.copy(product(build, "previous/Cantora.exe"), os.path.join(setup.folder, "Vantune", "Cantora.exe"))
    stamp = os.stat(installed).st_mtime_ns

    setup.run("/Silent")

    log = setup.log()
    assert len(entries(log, 3303)) == 1
    assert has_entry(log, 3304, "installed copy")
    assert not any("\\Vantune\\" in e for e in entries(log, 3010)), entries(log, 3010)
    assert filecmp.cmp(shipped(package, "Cantora.exe"), installed, shallow=False)
    assert os.stat(installed).st_mtime_ns == stamp
    assert entries(log, 4002) == ["Wizard ended with result 1"]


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
