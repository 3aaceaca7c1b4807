"""File associations of an installed product: the finishing program applies
the stored choice ("/RegFileAssociations"), the shell then opens the
product's playlists and protocol addresses with the launcher, and a smaller
choice gives other programs' registrations back."""
import os
import shutil
import time

INSTALL = "C:\\Program Files\\Brenix\\Cantora 23\\"
PROPERTIES = "Software\\Brenix\\Cantora 23\\Properties"
CHOICE = "File Associations - Selected Media Types"
CLASSES = "Software\\Classes\\"
JOURNAL = "C:\\journal.txt"
FOREIGN_MP3 = {"": "Tunebox.Audio", "Content Type": "audio/x-tunebox", "PerceivedType": "audio"}
FOREIGN_MIME = ("audio/x-mpeg", ".mpx")
# A type the product also hands off to its own type, named by another program's value.
FOREIGN_HANDED_OFF = ("audio/mpeg", ".mp3")


def install_product(prefix, package):
    """The installed program folder as the install run leaves it: the
    package's program files, the launcher under its installed name."""
    target = prefix.unix_path(INSTALL)
    shutil.copytree(os.path.join(package, "Vantune"), target)
    shutil.copy(os.path.join(package, "System", "Always Overwrite", "Coravel Launcher.exe"),
                os.path.join(target, "Cantora Launcher.exe"))
    return target


def reg(prefix, *args):
    assert prefix.run("reg", *args, timeout=60) == 0, prefix.last_output


def store_choice(prefix, choice):
    reg(prefix, "add", "HKCU\\" + PROPERTIES, "/v", CHOICE, "/d", choice, "/f")


def register(prefix):
    program = prefix.unix_path(INSTALL + "PackageInstaller.exe")
    assert prefix.run(program, "/RegFileAssociations", timeout=120,
                      env={"BX_PRODUCT_JOURNAL": JOURNAL}) == 0, prefix.last_output


def classes(prefix, key):
    return prefix.registry("HKLM").get((CLASSES + key).lower(), {})


def journal(prefix):
    path = prefix.unix_path(JOURNAL)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def wait_for_journal(prefix, program, seconds=30):
    deadline = time.monotonic() + seconds
    while True:
        lines = [line for line in journal(prefix) if line.startswith(program + "\t")]
        if lines:
            return lines
        assert time.monotonic() < deadline, "no %s in the journal after %d s" % (program, seconds)
        time.sleep(0.05)


def test_stored_choice_registers_the_chosen_types(prefix, package):
    install_product(prefix, package)
    store_choice(prefix, "mp3;mp2;mpl;FLAC;.m4a;mov;dvdvideodisc")
    register(prefix)

    assert any(line == "PackageInstaller.exe\t/RegFileAssociations" for line in journal(prefix))
    for extension, prog_id in (("mp3", "Cantora.23.File"), ("mp2", "Cantora.23.File"), ("flac", "Cantora.23.File"),
                               ("m4a", "Cantora.23.File"), ("mpl", "Cantora.23.Playlist"),
                               ("vta", "Cantora.23.Mime")):
        assert classes(prefix, "." + extension).get("") == prog_id, extension
    # Not chosen, or not a type the product offers: left to whoever had them.
    for extension in ("ogg", "wav", "wma", "mov", "dat"):
        assert not (classes(prefix, "." + extension).get("") or "").startswith("Cantora."), extension
    # A chosen type's MIME types name it; those the product hands off itself name the hand-off type.
    assert classes(prefix, "MIME\\Database\\Content Type\\audio/x-flac").get("extension") == ".flac"
    assert classes(prefix, "MIME\\Database\\Content Type\\audio/flac").get("extension") == ".vta"
    launcher = INSTALL + "Cantora Launcher.exe"
    assert classes(prefix, "DVD\\shell\\play\\command").get("") == '"%s" /DVDVideo "%%L"' % launcher
    assert classes(prefix, "Cantora.23.Playlist\\shell\\open\\command").get("") == '"%s" /Play "%%L"' % launcher
    assert classes(prefix, "cantora").get("url protocol") == ""
    capabilities = prefix.registry("HKLM").get(
        "software\\clients\\media\\cantora media player\\capabilities\\fileassociations", {})
    assert capabilities.get(".mp3") == "Cantora.23.File"
    assert capabilities.get(".wsz") == "Cantora.23.Pack"
    assert ".mov" not in capabilities and ".dat" not in capabilities
    # Disc types are played through their handlers, not listed as file extensions.
    for disc in ("cdaudiodisc", "dvdvideodisc", "bluraydisc"):
        assert "." + disc not in capabilities, disc


def test_shell_opens_playlists_and_addresses_with_the_launcher(prefix, package):
    install_product(prefix, package)
    store_choice(prefix, "mpl")
    register(prefix)
    playlist = "C:\\Media\\Party.mpl"
    os.makedirs(prefix.unix_path("C:\\Media"))
    with open(prefix.unix_path(playlist), "w") as f:
        f.write("#playlist\n")

    env = {"BX_PRODUCT_JOURNAL": JOURNAL}
    assert prefix.run("start", "/wait", playlist, timeout=60, env=env) == 0, prefix.last_output
    launched = wait_for_journal(prefix, "Coravel Launcher.exe")
    assert launched[-1].split("\t", 1)[1].strip() == '/Play "%s"' % playlist

    address = "cantora://radio/station-42"
    assert prefix.run("start", "/wait", address, timeout=60, env=env) == 0, prefix.last_output
    deadline = time.monotonic() + 30
    while len(wait_for_journal(prefix, "Coravel Launcher.exe")) < 2:
        assert time.monotonic() < deadline, "the protocol address did not start the launcher"
        time.sleep(0.05)
    launched = wait_for_journal(prefix, "Coravel Launcher.exe")
    assert launched[-1].split("\t", 1)[1].strip() == '/Protocol "%s"' % address


def test_smaller_choice_gives_foreign_values_back(prefix, package):
    install_product(prefix, package)
    mime_key = "HKCR\\MIME\\Database\\Content Type\\" + FOREIGN_MIME[0]
    reg(prefix, "add", "HKCR\\.mp3", "/ve", "/d", FOREIGN_MP3[""], "/f")
    for name in ("Content Type", "PerceivedType"):
        reg(prefix, "add", "HKCR\\.mp3", "/v", name, "/d", FOREIGN_MP3[name], "/f")
    reg(prefix, "add", mime_key, "/v", "Extension", "/d", FOREIGN_MIME[1], "/f")
    handed_off = "MIME\\Database\\Content Type\\" + FOREIGN_HANDED_OFF[0]
    reg(prefix, "add", "HKCR\\" + handed_off, "/v", "Extension", "/d", FOREIGN_HANDED_OFF[1], "/f")
    before_mp3 = classes(prefix, ".mp3")
    before_handed_off = classes(prefix, handed_off)
    before_mime = classes(prefix, "MIME\\Database\\Content Type\\" + FOREIGN_MIME[0])
    assert before_mp3.get("") == FOREIGN_MP3[""]

    store_choice(prefix, "mp3;mpl")
    register(prefix)
    assert classes(prefix, ".mp3").get("") == "Cantora.23.File"
    assert classes(prefix, ".mp3").get("cantora.23.default.bak") == FOREIGN_MP3[""]
    assert classes(prefix, "MIME\\Database\\Content Type\\" + FOREIGN_MIME[0]).get("extension") == ".mp3"

    store_choice(prefix, "mpl")
    register(prefix)
    assert classes(prefix, ".mp3") == before_mp3
    assert classes(prefix, "MIME\\Database\\Content Type\\" + FOREIGN_MIME[0]) == before_mime
    assert classes(prefix, ".mpl").get("") == "Cantora.23.Playlist"
    # Still handed off to the product, but the other program's value is kept for it.
    expected = {"extension": ".vta", "cantora.23.extension.bak": FOREIGN_HANDED_OFF[1]}
    if "clsid" in before_handed_off:
        expected["cantora.23.clsid.bak"] = before_handed_off["clsid"]
    assert classes(prefix, handed_off) == expected
