"""The plug-in step driven in a fresh prefix by e2e_plugins.exe: the demo's
package files from the support folder installed into a destination, their
files in place, the records read back; a package whose zip holds an entry
that climbs out of its folder lands nothing outside."""
import os
import shutil
import subprocess
import zipfile

PRODUCT = "Software\\Brenix\\Cantora 23"
DEST = "C:\\Program Files\\Cantora 23\\"
JOURNAL = "C:\\journal.txt"


def driver(build):
    return os.path.join(build, "win64", "e2e", "programs", "e2e_plugins.exe")


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def finishing_program(build):
    return os.path.join(build, "win64", "platform", "product", "PackageInstaller.exe")


def prepare(prefix, build, support):
    """The demo's support folder as the assembly makes it: its package files
    and the zips made from their sources by the same script."""
    target = prefix.unix_path(support)
    shutil.copytree(os.path.join(ROOT, "demo", "Support"), target)
    subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "scripts", "make-demo-packages.py"),
                    os.path.join(ROOT, "demo", "PackageSources"), target], check=True)
    os.makedirs(prefix.unix_path(DEST))
    shutil.copy(finishing_program(build), prefix.unix_path(DEST))


def uninstall_list(prefix, name):
    values = prefix.registry("HKCU").get((PRODUCT + "\\Plugins\\Uninstall\\" + name).lower(), {})
    return [values[str(i)] for i in range(len(values))]


def test_demo_packages_from_the_support_folder(prefix, build):
    prepare(prefix, build, "C:\\Pkg\\Support")
    assert prefix.run(driver(build), "plugins", "C:\\Pkg\\Support", DEST, timeout=120,
                      env={"BX_PRODUCT_JOURNAL": JOURNAL}) == 0, prefix.last_output

    # UNZIPDIR with SAVE_DIR_STRUCT, its zip beside the package file (an http address in the file).
    vis = DEST + "Visualizations\\Visualizer Pack\\"
    assert prefix.read_file(vis + "Scenes\\Tide.scene").startswith("scene Tide")
    assert os.path.exists(prefix.unix_path(vis + "Readme.txt"))
    # UNZIPDIR alone flattens: the page from pages/ lies beside the index.
    assert "Playing media" in prefix.read_file(DEST + "Help\\playing.html")
    assert os.path.exists(prefix.unix_path(DEST + "Help\\index.html"))
    # A standard skin moves to Standard View and stays after the clean-up.
    assert "<VTMS" in prefix.read_file(DEST + "Skins\\Standard View\\Night\\main.xml")
    assert not os.path.exists(prefix.unix_path(DEST + "Skins\\Mini View\\Night"))
    # NONE with a registry action.
    assert prefix.reg_value("HKCU", PRODUCT + "\\Remote Controls", "Folder") == DEST + "Plugins"

    system = prefix.registry("HKCU").get((PRODUCT + "\\Plugins\\System").lower(), {})
    assert system == {"visualizer pack": "installed", "help topics": "installed", "night": "installed",
                      "brenix main remote controls": "installed"}
    assert prefix.reg_value("HKCU", PRODUCT + "\\Plugins", "Help Topics") == "23.0"
    assert uninstall_list(prefix, "Help Topics") == [
        "V" + PRODUCT + "\\Plugins\\Help Topics", "F" + DEST + "Help\\playing.html", "F" + DEST + "Help\\index.html"]
    vis_list = uninstall_list(prefix, "Visualizer Pack")
    assert vis_list[0] == "V" + PRODUCT + "\\Plugins\\Visualizer Pack"
    assert sorted(vis_list[1:]) == sorted(["F" + vis + "Readme.txt", "D" + vis + "Scenes\\",
                                           "F" + vis + "Scenes\\Aurora.scene", "F" + vis + "Scenes\\Tide.scene"])
    # The extraction folders are gone; the payloads beside the package files stay.
    temp = prefix.unix_path("C:\\users\\%s\\Temp" % prefix.user)
    assert not os.path.exists(os.path.join(temp, "Visualizer Pack"))
    assert not os.path.exists(os.path.join(temp, "Help Topics"))
    assert os.path.exists(prefix.unix_path("C:\\Pkg\\Support\\visualizer-pack.zip"))

    journal = prefix.read_file(JOURNAL).splitlines()
    assert "PackageInstaller.exe\t/RegDLL Shell Extensions" in journal
    assert "PackageInstaller.exe\t/InstallWDMDriver " + DEST + "Drivers\\BrenixWDMDriver.inf" in journal
    # "Properties" is only opened when it exists, and a fresh prefix has none.
    assert prefix.reg_value("HKCU", PRODUCT + "\\Properties", "WDM Driver Installed Version") is None
    assert "status: Installing plug-in 'Night'" in prefix.last_output


def test_zip_entry_climbing_out_lands_nothing_outside(prefix, build):
    support = prefix.unix_path("C:\\Pkg\\Evil")
    os.makedirs(support)
    os.makedirs(prefix.unix_path(DEST))
    shutil.copy(finishing_program(build), prefix.unix_path(DEST))
    with zipfile.ZipFile(os.path.join(support, "evil.zip"), "w") as archive:
        archive.writestr("good.txt", "good")
        archive.writestr("..\\..\\evil.txt", "evil")
        archive.writestr("../../evil2.txt", "evil")
    with open(os.path.join(support, "Evil.vtp"), "w") as f:
        f.write("[Package]\nAction=UNZIPDIR|SAVE_DIR_STRUCT\nName=Evil\nUrl=evil.zip\n"
                "[Action]\nFile1=good.txt\nFile1Action1=COPY_PLUGINDIR\n")
    assert prefix.run(driver(build), "plugins", "C:\\Pkg\\Evil", DEST, timeout=120,
                      env={"BX_PRODUCT_JOURNAL": JOURNAL}) == 0, prefix.last_output

    found = []
    for folder, _, files in os.walk(os.path.join(prefix.path, "drive_c")):
        found += [os.path.join(folder, name) for name in files if name.startswith("evil") and name.endswith(".txt")]
    assert found == []
    assert not os.path.exists(prefix.unix_path(DEST + "Plugins\\good.txt"))
    # The failed package is still recorded, and handed to the finishing program at the next log-on.
    assert prefix.reg_value("HKCU", PRODUCT + "\\Plugins\\System", "Evil") == "installed"
    assert prefix.reg_value("HKCU", PRODUCT + "\\Plugins\\Uninstall\\Evil", "0") is None
    staged = os.listdir(prefix.unix_path(DEST + "Setup"))
    assert any(name.lower().startswith("evil") for name in staged), staged
