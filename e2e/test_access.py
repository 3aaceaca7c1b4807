"""The toolkit's sample wizard driven from a second process through the
accessibility interface alone: every page read (roles, names, values,
states), its controls operated by name, and the wizard finished."""
import os

from access import AccessDriver, by_name


def sample(build):
    return os.path.join(build, "win64", "toolkit", "sample", "BXToolkitSample.exe")


def test_sample_wizard_is_read_and_driven_through_accessibility_alone(prefix, build):
    program = prefix.start(sample(build))
    try:
        ui = AccessDriver(prefix, build, window_class="Brenix Popup Class", timeout=20)
        ui.wait_for("Next >")
        assert ui.window_name() == "Toolkit Sample"
        items = ui.items()
        named = by_name(items)
        # Tab order: the header text, the button row, then the page.
        assert items[0].role == "text" and items[0].name == "Welcome A short tour of the toolkit's controls."
        assert [i.name for i in items[1:4]] == ["< Back", "Next >", "Cancel"]
        assert named["< Back"].states == {"unavailable"}
        assert named["Next >"].states == {"focusable", "focused"}
        assert named["Cancel"].role == "push button"
        assert named["Press Next to see labelled controls, or Cancel to leave."].role == "text"

        ui.press("Next >", "Create a desktop shortcut")
        named = by_name(ui.items())
        # The label reads first, then the field it names and the field's Browse button.
        assert named["Destination folder:"].role == "text"
        field = [i for i in ui.items() if i.role == "editable text"]
        assert [(f.name, f.value) for f in field] == [("Destination folder:", "C:\\Program Files\\Brenix\\Sample")]
        assert named["Browse"].role == "push button"
        assert named["Create a desktop shortcut"].role == "check box"
        assert "checked" in named["Create a desktop shortcut"].states
        assert "checked" in named["Standard"].states and "checked" not in named["Custom"].states
        assert named["Everything most people need."].role == "text"

        ui.focus("Browse")
        assert "focused" in ui.item("Browse").states
        assert "focused" not in ui.item("Next >").states
        ui.set_value("Destination folder:", "D:\\Elsewhere")
        ui.invoke("Create a desktop shortcut")
        ui.invoke("Custom")
        ui.invoke("Switch & see")
        ui.wait_for("State: off")
        named = by_name(ui.items())
        field = [i for i in ui.items() if i.role == "editable text"]
        assert field[0].value == "D:\\Elsewhere"
        assert "checked" not in named["Create a desktop shortcut"].states
        assert "checked" in named["Custom"].states and "checked" not in named["Standard"].states

        ui.press("Next >", "Finish")
        items = ui.items()
        named = by_name(items)
        assert named["Disabled"].states == {"unavailable"}
        assert [i.value for i in items if i.role == "progress bar"] == ["50%"]
        notes = [i for i in items if i.role == "editable text"]
        assert len(notes) == 1 and "readonly" in notes[0].states
        assert notes[0].value.startswith("Note 1: the text field scrolls")

        # The check-box tree reads as an outline whose items tell level, check and expansion.
        assert [i.name for i in items if i.role == "outline"] == ["Components:"]
        rows = [i for i in items if i.role == "outline item"]
        assert [(r.name, r.value) for r in rows] == [
            ("Player", "1"), ("Core files", "2"), ("Visualizations", "2"), ("Extras", "1"), ("Skins", "2")]
        assert {"mixed", "expanded"} <= named["Player"].states
        assert "checked" in named["Core files"].states
        assert "checked" not in named["Visualizations"].states
        assert "collapsed" in named["Extras"].states and "invisible" in named["Skins"].states
        ui.invoke("Visualizations")
        named = by_name(ui.items())
        assert "checked" in named["Visualizations"].states
        assert "checked" in named["Player"].states and "mixed" not in named["Player"].states
        ui.invoke("Player")
        named = by_name(ui.items())
        assert not any("checked" in named[n].states or "mixed" in named[n].states
                       for n in ("Player", "Core files", "Visualizations"))

        # Back keeps what was chosen.
        ui.press("< Back", "Switch & see")
        assert "checked" in ui.item("Custom").states
        ui.press("Next >", "Finish")
        ui.press("Finish")
        assert program.wait(timeout=30) == 0
    finally:
        if program.poll() is None:
            program.kill()
