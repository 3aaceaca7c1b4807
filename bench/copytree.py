#!/usr/bin/python3
"""The install engine's tree copy in mode CheckVersion against Wine's own
xcopy /E /I /Y, in the same run and prefix.

A tree of 2,000 files (140 MB, 70,000 bytes each, one in twenty a versioned
library, in 40 folders two levels deep) is generated once under /tmp; see
copybench.py for how the two are run.

Usage: bench/copytree.py [runs]   (after the win64 tree of BX_BUILD is built)"""
import os
import shutil
import sys

from copybench import BUILD, compare, write_tree

FILES = 2000
FILE_BYTES = 70 * 1000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    program = os.path.join(BUILD, "win64", "e2e", "programs", "e2e_engine.exe")
    library = os.path.join(BUILD, "win64", "engine", "bx_engine_v2.dll")

    def versioned_library(index, folder):
        if index % 20 != 0:
            return False
        shutil.copy(library, os.path.join(folder, "library %04d.dll" % index))
        return True

    ours, peer = compare("CopyTree", lambda source, destination: [program, "copytree", source, destination], FILES,
                         lambda source: write_tree(source, FILES, FILE_BYTES, versioned_library), runs)
    print("copy of %d files (%d MB) under Wine, median of %d runs (warm server):"
          % (FILES, FILES * FILE_BYTES // 1000000, runs))
    print("  e2e_engine.exe copytree (CheckVersion)  %8.1f ms" % ours)
    print("  xcopy /E /I /Y (peer)                   %8.1f ms" % peer)
    print("  ratio CopyTree / xcopy                  %8.2f" % (ours / peer))


if __name__ == "__main__":
    main()
