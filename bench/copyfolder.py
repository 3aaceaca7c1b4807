#!/usr/bin/python3
"""CopyFolder against Wine's own xcopy /E /I /Y, in the same run and prefix.

A tree of 2,000 files (200 MB, 100,000 bytes each, in 40 folders two levels
deep) is generated once under /tmp; see copybench.py for how the two are run.

Usage: bench/copyfolder.py [runs]   (after the win64 tree of BX_BUILD is built)"""
import os
import sys

from copybench import BUILD, compare, write_tree

FILES = 2000
FILE_BYTES = 100 * 1000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    program = os.path.join(BUILD, "win64", "e2e", "programs", "bx_copyfolder.exe")
    ours, peer = compare("CopyFolder", lambda source, destination: [program, source, destination], FILES,
                         lambda source: write_tree(source, FILES, FILE_BYTES), runs)
    print("copy of %d files (%d MB) under Wine, median of %d runs (warm server):"
          % (FILES, FILES * FILE_BYTES // 1000000, runs))
    print("  bx_copyfolder.exe (CopyFolder)  %8.1f ms" % ours)
    print("  xcopy /E /I /Y (peer)           %8.1f ms" % peer)
    print("  ratio CopyFolder / xcopy        %8.2f" % (ours / peer))


if __name__ == "__main__":
    main()
