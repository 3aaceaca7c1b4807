"""An interactive Custom installation of the demo package whose file
associations and shortcuts are chosen through the accessibility interface
alone: every type selected, one entry and then one whole category unchecked,
one shortcut box unchecked. Afterwards the registry holds exactly the chosen
associations (another program's value for an unchosen type untouched), the
choice is stored, and the shortcut folders hold exactly the chosen links."""
import re
import time

from access import wait_until
from install import (DEST, INSTALLER_KEY, PROPERTIES, Installation, choose_custom, driving, next_from,
                     wait_for_heading)
from test_associations import classes, reg
from test_shortcuts import DESKTOP, NAME, PROGRAMS, expected_icon, lnk_files, quick_launch, read_links

CHOICE = "File Associations - Selected Media Types"
ASSOCIATIONS = "File Associations"
UNCHECKED_ENTRY = "Windows Media Audio (wma)"
UNCHECKED_CATEGORY = "Video"
FOREIGN = (".mkv", "Reelbox.Video")
# Disc types are played through their handlers, not registered as extensions.
DISCS = {"cdaudiodisc", "dvdvideodisc", "bluraydisc"}
# The product's own package files are registered whatever the choice.
OWN = {"vtp", "vts"}
START_MENU_BOX = "Create Start Menu shortcuts"
DESKTOP_BOX = "Create a desktop shortcut"


def extensions(entry):
    """The extensions a row of the list stands for: those in its parentheses, or its text."""
    found = re.search(r"\(([^)]*)\)\s*$", entry)
    return [e.strip().lower() for e in re.split("[,;]", found.group(1) if found else entry) if e.strip()]


def outline(ui):
    """The list's rows in order as (name, level, states)."""
    return [(i.name, i.value, i.states) for i in ui.items() if i.role == "outline item"]


def check_state(states):
    return "mixed" if "mixed" in states else "checked" if "checked" in states else "unchecked"


def categories(rows):
    """{category: (its state, {entry: state})} from the rows."""
    found = {}
    for name, level, states in rows:
        if level == "1":
            entries = {}
            found[name] = (check_state(states), entries)
        else:
            entries[name] = check_state(states)
    return found


def product_extensions(prefix):
    """The extensions whose class names one of the product's types."""
    found = set()
    for key, values in prefix.registry("HKLM").items():
        match = re.fullmatch(r"software\\classes\\\.([^\\]+)", key)
        if match and (values.get("") or "").startswith("Cantora."):
            found.add(match.group(1))
    return found


def wait_for_rows(ui, test, what):
    deadline = time.monotonic() + ui.timeout
    while True:
        rows = categories(outline(ui))
        if test(rows):
            return rows
        assert time.monotonic() < deadline, "%s did not happen: %s" % (what, rows)


def choose_associations(ui):
    """Selects every type, then unchecks one entry and one category; returns
    the rows as the page shows them afterwards."""
    ui.invoke("Select All")
    everything = wait_for_rows(ui, lambda r: r and all(s == "checked" for s, _ in r.values()), "Select All")
    assert UNCHECKED_CATEGORY in everything and "Audio" in everything, everything
    assert UNCHECKED_ENTRY in everything["Audio"][1], everything

    ui.invoke(UNCHECKED_ENTRY)
    wait_for_rows(ui, lambda r: r["Audio"][1][UNCHECKED_ENTRY] == "unchecked", "unchecking " + UNCHECKED_ENTRY)
    ui.invoke(UNCHECKED_CATEGORY)
    rows = wait_for_rows(ui, lambda r: r[UNCHECKED_CATEGORY][0] == "unchecked", "unchecking " + UNCHECKED_CATEGORY)

    assert set(rows) == set(everything)
    for category, (state, entries) in rows.items():
        if category == UNCHECKED_CATEGORY:
            assert set(entries.values()) == {"unchecked"}, entries
        elif category == "Audio":
            assert state == "mixed", rows
            assert {e for e, s in entries.items() if s == "unchecked"} == {UNCHECKED_ENTRY}, entries
        else:
            assert state == "checked" and set(entries.values()) == {"checked"}, (category, entries)
    return rows


def test_custom_installation_with_chosen_associations_and_shortcuts(prefix, package, build):
    setup = Installation(prefix, package)
    reg(prefix, "add", "HKCR\\" + FOREIGN[0], "/ve", "/d", FOREIGN[1], "/f")
    reg(prefix, "add", "HKCR\\" + FOREIGN[0], "/v", "Content Type", "/d", "video/x-reelbox", "/f")
    foreign_before = classes(prefix, FOREIGN[0])
    assert foreign_before.get("") == FOREIGN[1]

    run = setup.start()
    with driving(prefix, build, run) as ui:
        choose_custom(ui)
        ui.press("Next >", "Install to:")
        next_from(ui, "Destination Folder")
        wait_for_heading(ui, ASSOCIATIONS, 120)
        rows = choose_associations(ui)
        # One press each, past the page change's debounce: a repeated one
        # could act on the page that follows.
        ui.invoke_once("Next >")

        named = wait_for_heading(ui, "Create Shortcuts", 120)
        assert "checked" in named[START_MENU_BOX].states and "checked" in named[DESKTOP_BOX].states
        ui.invoke(START_MENU_BOX)
        named = wait_until(ui, lambda n: "checked" not in n[START_MENU_BOX].states, "unchecking the Start Menu box")
        assert "checked" in named[DESKTOP_BOX].states
        ui.invoke_once("Next >")
        wait_for_heading(ui, "Install Complete", 60)
        ui.press("Finish")
        assert run.wait(timeout=60) == 0
    prefix.wait_server()

    chosen, unchosen = [], []
    for state, entries in rows.values():
        for entry, entry_state in entries.items():
            (chosen if entry_state == "checked" else unchosen).extend(extensions(entry))
    # In the order of the list, each extension once.
    assert prefix.reg_value("HKCU", PROPERTIES, CHOICE) == ";".join(chosen)
    assert prefix.reg_value("HKCU", PROPERTIES, "File Associations - Set") == 1

    assert product_extensions(prefix) == set(chosen) - DISCS | OWN
    for extension in unchosen:
        assert not (classes(prefix, "." + extension).get("") or "").startswith("Cantora."), extension
    assert classes(prefix, FOREIGN[0]) == foreign_before

    assert prefix.reg_value("HKCU", INSTALLER_KEY, "Create Start Menu") == 0
    assert lnk_files(prefix, PROGRAMS + "Cantora 23\\") == set()
    assert lnk_files(prefix, quick_launch(prefix)) == set()
    assert lnk_files(prefix, DESKTOP) == {NAME + ".lnk"}
    links = read_links(prefix, build, [DESKTOP + NAME + ".lnk"])
    assert links[DESKTOP + NAME + ".lnk"] == (DEST + "Cantora.exe", "", expected_icon(prefix), "0")
