"""An interactive run of InstallWizard.exe from the demo package driven from a
second process through the accessibility interface alone, as a screen reader
user would: every page read, its controls found by name and invoked, from the
welcome page through the copy-and-install page to the end of the wizard."""
import os

from access import by_name, wait_until
from install import driving, next_from, without_file_associations_page

# Boxes are answered and logged by the dialog service; none may appear here.
ANSWERS = {"BXTOOLS_ANSWERS": ""}
AGREEMENT_LABEL = "Please read the following license agreement carefully."
DESTINATION_LABEL = "Install to:"
SHORTCUTS = "Create Start Menu shortcuts"


def header(items):
    """The page's heading and description, read as the first item."""
    assert items and items[0].role == "text", items
    return items[0].name


def field(items, name):
    fields = [i for i in items if i.role == "editable text" and i.name == name]
    assert len(fields) == 1, items
    return fields[0]


def test_interactive_custom_run_is_driven_through_accessibility_alone(prefix, package, build):
    folder = prefix.install_package(package)
    without_file_associations_page(folder)
    run = prefix.start(os.path.join(folder, "InstallWizard.exe"), env=ANSWERS)
    with driving(prefix, build, run) as ui:
        ui.wait_for("Accept")
        assert ui.window_name() == "Cantora 23 Media Suite - Install Wizard"

        # Welcome: the agreement is readable and cannot be edited; focus starts
        # on Cancel so that Enter does not accept it.
        items = ui.items()
        named = by_name(items)
        assert header(items).startswith("Welcome")
        agreement = field(items, AGREEMENT_LABEL)
        assert agreement.value.startswith("CANTORA 23 END-USER LICENCE AGREEMENT")
        assert "readonly" in agreement.states
        assert named[AGREEMENT_LABEL].role == "text"
        assert named["Accept"].role == "push button"
        assert "unavailable" not in named["Accept"].states
        assert "focused" in named["Cancel"].states
        assert "focused" not in named["Accept"].states
        assert "unavailable" in named["< Back"].states

        ui.press("Accept", "Custom")
        items = ui.items()
        named = by_name(items)
        assert header(items).startswith("Setup Type")
        assert named["Express"].role == "radio button" and named["Custom"].role == "radio button"
        assert "checked" in named["Express"].states and "checked" not in named["Custom"].states
        assert named["Next time use Auto Install after 30 second timeout."].role == "check box"
        assert any("focused" in i.states for i in items), items
        ui.invoke("Custom")
        named = wait_until(ui, lambda n: "checked" in n["Custom"].states, "choosing Custom")
        assert "checked" not in named["Express"].states

        ui.press("Next >", "Portable install")
        items = ui.items()
        named = by_name(items)
        assert "checked" in named["Normal install to a computer"].states
        assert "checked" not in named["Portable install"].states
        assert "unavailable" not in named["< Back"].states
        assert any("focused" in i.states for i in items), items

        ui.press("Next >", DESTINATION_LABEL)
        items = ui.items()
        assert header(items).startswith("Destination Folder")
        destination = field(items, DESTINATION_LABEL)
        assert destination.value == "C:\\Program Files\\Brenix\\Cantora 23\\"
        assert "readonly" not in destination.states
        assert any("focused" in i.states for i in items), items

        # Back keeps the choice made on the custom setup type page.
        ui.press("< Back", "Portable install")
        named = by_name(ui.items())
        assert "checked" in named["Normal install to a computer"].states
        assert "checked" not in named["Portable install"].states
        ui.press("Next >", DESTINATION_LABEL)

        # The copy-and-install page moves on by itself once its run is done;
        # Back from the shortcuts page shows it again, finished, to be read.
        # Seen passing only through the interface it would be a race.
        next_from(ui, "Destination Folder")
        ui.run("wait", SHORTCUTS, timeout=120)
        items = ui.items()
        assert header(items).startswith("Create Shortcuts")
        assert "unavailable" not in by_name(items)["< Back"].states
        assert next_from(ui, "Create Shortcuts", "< Back").startswith("Installing Plugins")
        items = ui.items()
        named = by_name(items)
        assert "unavailable" in named["< Back"].states
        assert "unavailable" in named["Cancel"].states
        assert "unavailable" not in named["Next >"].states
        assert any("focused" in i.states for i in items), items

        ui.press("Next >", SHORTCUTS)
        ui.press("Next >", "Finish")
        items = ui.items()
        assert header(items).startswith("Install Complete")
        ui.press("Finish")
        assert run.wait(timeout=60) == 0
    log = prefix.log_text()
    assert "Wizard opened: 7 pages (custom setup type page on, file associations page off)" in log
    assert log.count("Page 4 (copy and install) shown") >= 1
    assert 'Destination "C:\\Program Files\\Brenix\\Cantora 23\\" accepted and created' in log
    assert "Message box" not in log
    assert "Wizard ended with result 1" in log
