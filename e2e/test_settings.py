"""Settings at installation, driven in a fresh prefix by e2e_settings.exe: a
"Cantora 22" installation migrates into "Cantora 23", a first installation
takes the demo package's default library and settings, and the dependency
step runs a setup program from the package's support folder."""
import os

from install import reg_string, seed_registry, write_file as write

HKCU = "HKEY_CURRENT_USER\\"
OLD = "Software\\Brenix\\Cantora 22"
NEW = "Software\\Brenix\\Cantora 23"
JOURNAL = "C:\\journal.txt"
DEST = "C:\\Program Files\\Brenix\\Cantora 23\\"
OLD_DEST = "C:\\Program Files\\Brenix\\Cantora 22\\"


def driver(build):
    return os.path.join(build, "win64", "e2e", "programs", "e2e_settings.exe")


def app_data(prefix, name):
    return "C:\\users\\%s\\AppData\\Roaming\\Brenix\\%s\\" % (prefix.user, name)


def test_previous_version_migrates_with_paths_rewritten(prefix, build):
    library = '<XMLPH version="1.0"><Item Name="LibraryPath">[App Data Path]Library\\</Item></XMLPH>'
    seed_registry(prefix, {
        HKCU + OLD: {"": reg_string("Cantora 22 settings")},
        HKCU + OLD + "\\Properties": {
            "Library": reg_string(library),
            "Skin Path": reg_string(OLD_DEST + "Skins\\Dark\\"),
            "Temp Location": reg_string(app_data(prefix, "Cantora 22") + "Temp\\"),
            "Volume": "dword:0000004b",
        },
        HKCU + OLD + "\\Properties\\Libraries\\Main": {"Path": reg_string("x")},
        HKCU + OLD + "\\Plugins\\Input": {
            "in_vtmp3.dll": reg_string(OLD_DEST + "Plugins\\in_vtmp3.dll"),
            "State": "hex:00,ff,10,00",
        },
        HKCU + OLD + "\\Installer": {"Install Directory": reg_string(OLD_DEST)},
        HKCU + OLD + "\\Dependencies": {"DirectX": "dword:00000001"},
    })
    write(prefix, app_data(prefix, "Cantora 22") + "Library\\Main Library.db", "old library")
    write(prefix, app_data(prefix, "Cantora 22") + "Settings\\TV Shared Settings.ini", "[Guide]\nRegion=Old\n")

    assert prefix.run(driver(build), "migrate", DEST, timeout=120) == 0, prefix.last_output

    hkcu = prefix.registry("HKCU")
    properties = hkcu[(NEW + "\\Properties").lower()]
    assert properties["skin path"] == DEST + "Skins\\Dark\\"
    assert properties["temp location"] == app_data(prefix, "Cantora 23") + "Temp\\"
    assert properties["volume"] == 0x4b
    assert "library" not in properties
    plugins = hkcu[(NEW + "\\Plugins\\Input").lower()]
    assert plugins["in_vtmp3.dll"] == DEST + "Plugins\\in_vtmp3.dll"
    assert plugins["state"] == bytes([0, 0xff, 0x10, 0])
    assert hkcu[NEW.lower()][""] == "Cantora 23 settings"
    for gone in ("\\Installer", "\\Dependencies", "\\Properties\\Libraries", "\\Properties\\Libraries\\Main"):
        assert (NEW + gone).lower() not in hkcu
    # The previous version keeps its own settings.
    assert hkcu[(OLD + "\\Installer").lower()]["install directory"] == OLD_DEST
    assert prefix.read_file(app_data(prefix, "Cantora 23") + "Library\\Main Library.db") == "old library"
    assert "Region=Old" in prefix.read_file(app_data(prefix, "Cantora 23") + "Settings\\TV Shared Settings.ini")


def test_first_installation_loads_the_default_library(prefix, build, package):
    prefix.install_package(package)
    seed_registry(prefix, {HKCU + NEW + "\\Installer": {"Distributor ID": reg_string("4711")}})

    assert prefix.run(driver(build), "defaults", "C:\\Package", DEST, timeout=120) == 0, prefix.last_output

    library = app_data(prefix, "Cantora 23") + "Library\\"
    assert "Main Library" in prefix.read_file(library + "Main Library.xml")
    assert os.path.exists(prefix.unix_path(library + "Playlists\\Welcome.mpl"))
    assert os.path.getsize(prefix.unix_path(library + "Clone.flg")) == 0
    assert not os.path.exists(prefix.unix_path(library + "Settings"))
    assert "Region=Demo" in prefix.read_file(app_data(prefix, "Cantora 23") + "Settings\\TV Shared Settings.ini")
    hkcu = prefix.registry("HKCU")
    assert hkcu[(NEW + "\\Properties").lower()]["view - show list grid lines"] == 0
    assert hkcu[(NEW + "\\Properties").lower()]["ripping - complete sound file"] == "chime.wav"
    assert hkcu[(NEW + "\\Plugins\\Interface\\Visualizer").lower()]["mode"] == 2
    # The imported settings carry no identity of the machine they were made on.
    assert (NEW + "\\Installer").lower() not in hkcu


def test_portable_default_library_stays_beside_the_program(prefix, build, package):
    prefix.install_package(package)
    portable = "C:\\Portable\\Cantora\\"
    assert prefix.run(driver(build), "defaults", "C:\\Package", portable, "portable", timeout=120) == 0
    library = portable + "Application Data\\Brenix\\Cantora 23\\Library\\"
    assert os.path.exists(prefix.unix_path(library + "Clone.flg"))
    assert not os.path.exists(prefix.unix_path(app_data(prefix, "Cantora 23") + "Library"))


def test_dependency_setup_program_from_the_support_folder(prefix, build, package):
    prefix.install_package(package)
    # A system without the runtime components.
    os.remove(os.path.join(prefix.path, "drive_c", "windows", "system32", "d3dx9_43.dll"))

    assert prefix.run(driver(build), "dependencies", "C:\\Package", DEST, timeout=120,
                      env={"BX_PRODUCT_JOURNAL": JOURNAL}) == 0, prefix.last_output

    assert "status: Installing DirectX components..." in prefix.last_output
    journal = prefix.read_file(JOURNAL).splitlines()
    assert [line.split("\t")[0] for line in journal] == ["d3dx943.exe"]
    assert journal[0].split("\t", 1)[1].strip() == ""  # started without arguments
    assert "status: Installing media..." in prefix.last_output
    playlist = DEST + "Media\\Playlist.mpl"
    assert os.path.exists(prefix.unix_path(DEST + "Media\\Welcome.wav"))
    assert prefix.reg_value("HKCU", NEW + "\\Properties", "Install - Startup Media") == playlist
