#!/usr/bin/python3
"""Zips each folder of the demo's package sources into <package>/Support/<folder>.zip,
the payloads the demo's package files name. Entries are deflated and sorted, with
a fixed time stamp, so the same sources give the same bytes.
Usage: scripts/make-demo-packages.py <sources folder> <support folder>"""
import os
import sys
import zipfile


def make_zip(source, target):
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        for folder, subfolders, files in os.walk(source):
            subfolders.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                entry = zipfile.ZipInfo(os.path.relpath(path, source).replace(os.sep, "/"), (2026, 1, 1, 0, 0, 0))
                entry.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    archive.writestr(entry, f.read())


def main():
    sources, support = sys.argv[1], sys.argv[2]
    os.makedirs(support, exist_ok=True)
    for name in sorted(os.listdir(sources)):
        if os.path.isdir(os.path.join(sources, name)):
            make_zip(os.path.join(sources, name), os.path.join(support, name + ".zip"))


if __name__ == "__main__":
    main()
