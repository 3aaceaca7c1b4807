"""The download layer under Wine against the loopback server of
download_server.py: the reader library BXReader.dll over WinHTTP, CFileLoader
and CInternetHelper driven by e2e/programs/e2e_download.exe, and foundation's
reads of addresses through the start-up hooks."""
import os
import shutil

import pytest

from download_server import LAST_MODIFIED, TEXT, DownloadServer, expected
from wineprefix import WinePrefix

from conftest import BUILD

DRIVER = os.path.join(BUILD, "win64", "e2e", "programs", "e2e_download.exe")
READER = os.path.join(BUILD, "win64", "platform", "product", "core", "BXReader.dll")
FOLDER = "C:\\Downloads Test"
INTERNET_ERROR = "Failed to download from \\n%s\\nInternet error."


@pytest.fixture(scope="module")
def server():
    server = DownloadServer().start()
    yield server
    server.stop()


@pytest.fixture(scope="module")
def wine(tmp_path_factory):
    """One prefix for the module: the driver touches only files in FOLDER."""
    for path in (DRIVER, READER):
        if not os.path.exists(path):
            pytest.fail("%s is not built" % path)
    prefix = WinePrefix(os.path.join(BUILD, "wine", "template"), str(tmp_path_factory.mktemp("download")))
    # The driver runs many times in a row without waiting for the server.
    prefix.keep_server()
    yield prefix
    prefix.kill()
    shutil.rmtree(prefix.path, ignore_errors=True)


@pytest.fixture
def folder(wine):
    path = wine.unix_path(FOLDER)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def drive(wine, *args):
    wine.run(DRIVER, args[0], wine.windows_path(READER), *args[1:], timeout=90, check_exit=0, wait_server=False)
    result = {}
    for line in wine.last_output.splitlines():
        name, sep, value = line.partition("=")
        if sep:
            result[name] = value
    result["log"] = [int(i) for i in result.get("log", "").split(",") if i]
    return result


def load(wine, server, path, name, mode=0, *options):
    return drive(wine, "load", server.url(path), FOLDER + "\\" + name, str(mode), *options)


def content(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def test_whole_file_with_progress(wine, server, folder):
    out = load(wine, server, "/file/300000", "whole.bin")
    assert out["result"] == "1", out
    assert content(folder, "whole.bin") == expected(300000)
    assert out["status"] == "200" and out["bytes"] == "300000"
    assert out["kind"] == "Internet resource"
    assert int(out["progress"]) >= 50
    assert out["progress_text"] == "Downloading '300000'  (293 KB of 293 KB)"
    assert server.requests[-1]["accept_encoding"] == "gzip"
    assert 3816 in out["log"]


def test_head_request_gives_the_remote_size(wine, server):
    server.requests.clear()
    out = drive(wine, "size", server.url("/file/12345"))
    assert out.get("size") == "12345", (out, wine.last_output)
    assert [(r["method"], r["path"]) for r in server.requests] == [("HEAD", "/file/12345")]
    out = drive(wine, "size", server.url("/missing"))
    assert out.get("size") == "-1", (out, wine.last_output)


def test_cut_connection_fails_and_deletes_the_file(wine, server, folder):
    out = load(wine, server, "/cut/400000", "cut.bin")
    assert out["result"] == "0", out
    assert out["error"] == INTERNET_ERROR % server.url("/cut/400000")
    assert not os.path.exists(os.path.join(folder, "cut.bin"))
    assert 3814 in out["log"]


def test_body_shorter_than_its_length_fails(wine, server, folder):
    out = load(wine, server, "/short/300000", "short.bin")
    assert out["result"] == "0", out
    assert out["error"] == INTERNET_ERROR % server.url("/short/300000")
    assert out["bytes"] == "299900"
    assert not os.path.exists(os.path.join(folder, "short.bin"))


def test_resume_after_a_cut_asks_for_the_rest(wine, server, folder):
    first = load(wine, server, "/cut/400000", "resume.bin", 4)
    assert first["result"] == "0", first
    assert content(folder, "resume.bin") == expected(200000)
    server.requests.clear()
    second = load(wine, server, "/cut/400000", "resume.bin", 4)
    assert second["result"] == "1", second
    assert [(r["method"], r["range"]) for r in server.requests] == [("HEAD", None), ("GET", "bytes=200000-")]
    assert second["status"] == "206" and second["bytes"] == "200000"
    assert content(folder, "resume.bin") == expected(400000)
    assert 3811 in second["log"]

    server.requests.clear()
    third = load(wine, server, "/cut/400000", "resume.bin", 2)
    assert third["result"] == "1" and third["bytes"] == "0", third
    assert [r["method"] for r in server.requests] == ["HEAD"]
    assert 3806 in third["log"]


def test_conditional_load_sets_the_date_and_then_gets_304(wine, server, folder):
    first = load(wine, server, "/file/5000", "cond.bin", 3)
    assert first["result"] == "1", first
    # Wed, 21 Oct 2015 07:28:00 GMT
    assert os.stat(os.path.join(folder, "cond.bin")).st_mtime == 1445412480
    server.requests.clear()
    second = load(wine, server, "/file/5000", "cond.bin", 3)
    assert second["result"] == "1", second
    assert second["status"] == "304" and second["bytes"] == "0"
    assert server.requests[-1]["if_modified_since"] == LAST_MODIFIED
    assert content(folder, "cond.bin") == expected(5000)
    assert 3807 in second["log"]


def test_no_content_length(wine, server, folder):
    out = load(wine, server, "/nolength/150000", "nolength.bin")
    assert out["result"] == "1", out
    assert content(folder, "nolength.bin") == expected(150000)
    # A setup program must be whole: without a length there is no telling.
    for path in ("/nolength/150000", "/zero"):
        out = load(wine, server, path, "required.bin", 0, "--require-length")
        assert out["result"] == "0", out
        assert out["error"] == INTERNET_ERROR % server.url(path)
        assert not os.path.exists(os.path.join(folder, "required.bin"))


def test_redirections_are_followed_up_to_the_limit(wine, server, folder):
    out = load(wine, server, "/redirect/3/5000", "redirected.bin")
    assert out["result"] == "1", out
    assert content(folder, "redirected.bin") == expected(5000)
    assert out["log"].count(3804) == 3

    server.requests.clear()
    out = load(wine, server, "/loop", "loop.bin")
    assert out["result"] == "0", out
    assert out["error"] == "Failed to download from \\n%s\\nToo many redirections." % server.url("/loop")
    assert len(server.requests) == 11
    assert not os.path.exists(os.path.join(folder, "loop.bin"))
    assert 3805 in out["log"]


def test_slow_body_cancelled_half_way(wine, server, folder):
    out = load(wine, server, "/slow/400000", "slow.bin", 0, "--cancel-at", "200000")
    assert out["result"] == "0" and out["cancelled"] == "1", out
    assert out["error"] == "Downloading of setup file was canceled."
    assert 200000 <= int(out["bytes"]) < 400000
    assert not os.path.exists(os.path.join(folder, "slow.bin"))
    assert 3813 in out["log"]

    helper = drive(wine, "helper", server.url("/slow/400000"), FOLDER + "\\helper.bin", "0", "--cancel-at", "200000")
    assert helper["code"] == "-2", helper
    assert not os.path.exists(os.path.join(folder, "helper.bin"))


def test_not_found(wine, server, folder):
    out = load(wine, server, "/missing", "missing.bin")
    assert out["result"] == "0" and out["status"] == "404", out
    assert out["error"] == "Failed to download from \\n%s\\nServer returned: 404 Not Found" % server.url("/missing")
    assert not os.path.exists(os.path.join(folder, "missing.bin"))
    helper = drive(wine, "helper", server.url("/missing"), FOLDER + "\\missing.bin", "0")
    assert helper["code"] == "-1", helper
    assert 3808 in helper["log"]


def test_target_outside_its_folder_is_refused(wine, server, folder):
    server.requests.clear()
    out = drive(wine, "load", server.url("/file/100"), FOLDER + "\\sub\\..\\..\\escaped.bin", "0",
                "--folder", FOLDER)
    assert out["result"] == "0", out
    assert server.requests == []
    assert not os.path.exists(wine.unix_path("C:\\escaped.bin"))
    assert 3802 in out["log"]


def test_gzip_body_is_expanded(wine, server, folder):
    out = load(wine, server, "/gzip/100000", "expanded.bin")
    assert out["result"] == "1", out
    assert content(folder, "expanded.bin") == expected(100000)
    assert 3815 in out["log"]
    assert [f for f in os.listdir(folder) if "Decompress" in f] == []


def test_foundation_reads_an_address_through_the_hook(wine, server):
    out = drive(wine, "text", server.url("/text"))
    assert out["result"] == "1", out
    assert out["text"] == TEXT.decode("utf-8").lstrip("\ufeff").replace("\r", "\\r").replace("\n", "\\n")


def test_helper_forms_a_temporary_target(wine, server):
    out = drive(wine, "helper", server.url("/file/2000"), "", "0")
    assert out["code"] == "0", out
    temp = "C:\\users\\%s\\AppData\\Roaming\\Brenix\\Cantora 23\\Temp\\" % wine.user
    assert out["target"].startswith(temp + "BX Download ("), out
    assert out["target"].endswith(").dat")
    with open(wine.unix_path(out["target"]), "rb") as f:
        assert f.read() == expected(2000)


def test_posted_xml_and_extra_header_lines(wine, server, folder):
    server.requests.clear()
    xml = "<Query name='Cantora'>\u00e9</Query>"
    out = load(wine, server, "/echo", "echo.xml", 0, "--post-xml", xml, "--header", "X-Brenix-Test: 1")
    assert out["result"] == "1", out
    assert content(folder, "echo.xml") == xml.encode("utf-8")
    request = server.requests[-1]
    assert request["method"] == "POST" and request["content_type"] == "text/xml"
    assert request["accept_encoding"] == "gzip" and request["extra"] == "1"


def test_local_source_is_read_with_progress(wine, server, folder):
    with open(os.path.join(folder, "source.bin"), "wb") as f:
        f.write(expected(70000))
    out = drive(wine, "load", FOLDER + "\\source.bin", FOLDER + "\\copy.bin", "1")
    assert out["result"] == "1", out
    assert out["kind"] == "Local resource"
    assert out["progress_text"] == "Reading 'source.bin'  (68.4 KB of 68.4 KB)"
    assert content(folder, "copy.bin") == expected(70000)
    # Mode 1 never overwrites: the second load gets a name of its own.
    again = drive(wine, "load", FOLDER + "\\source.bin", FOLDER + "\\copy.bin", "1")
    assert again["result"] == "1" and again["target"] == FOLDER + "\\copy (1).bin", again
    missing = drive(wine, "load", FOLDER + "\\absent.bin", FOLDER + "\\copy2.bin", "0")
    assert missing["result"] == "0", missing
    assert not os.path.exists(os.path.join(folder, "copy2.bin"))
