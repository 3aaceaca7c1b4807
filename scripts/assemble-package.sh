#!/bin/sh
# Assembles the demo package: demo/ content plus the built win64 binaries,
# in the layout the installer expects.
# Usage: scripts/assemble-package.sh [win64 build folder] [package folder]
set -eu
BX_ROOT=$(cd "$(dirname "$0")/.." && pwd)
BX_BUILD=${BX_BUILD:-$BX_ROOT/build}
win64=${1:-$BX_BUILD/win64}
package=${2:-$BX_BUILD/package}

rm -rf "$package"
mkdir -p "$package"
cp -r "$BX_ROOT/demo/." "$package/"
rm -f "$package/README.md"
# The package files' zip payloads are made from their sources here.
/usr/bin/python3 "$BX_ROOT/scripts/make-demo-packages.py" "$package/PackageSources" "$package/Support"
rm -rf "$package/PackageSources"
find "$package" -name .keep -delete
# The skin's pictures are drawn here, not kept in git.
"$BX_ROOT/scripts/make-skin.sh" "$package/Vantune/Skins/Standard View/Aurora"
cp "$win64/installer/InstallWizard.exe" "$package/"
cp "$win64/platform/bxtools/BXTools.dll" "$package/Vantune/"
cp "$win64/platform/product/PackageInstaller.exe" "$win64/platform/product/BXService.exe" "$package/Vantune/"
mkdir -p "$package/System/Always Overwrite"
cp "$win64/platform/product/Coravel Launcher.exe" "$package/System/Always Overwrite/"
product=$win64/platform/product
cp "$product/Cantora.exe" "$product/BXMediaUninstall.exe" "$product/core/BXVisualEffects.dll" "$package/Vantune/"
# An input plug-in among the program files: the install run records every "in_" file.
cp "$win64/packages/plugins/in_source.dll" "$package/Vantune/"
# The core libraries, and the same builds again as the 64-bit copies.
mkdir -p "$package/Vantune/x64"
for library in BXCore BXImage BXReader BXDisc BXPlayer BXWMFactory BXTelevision; do
    cp "$product/core/$library.dll" "$package/Vantune/"
    cp "$product/core/$library.dll" "$package/Vantune/x64/"
done
mkdir -p "$package/System/Check Version" "$package/Fonts"
cp "$product/core/BXAudioCodec.dll" "$package/System/Check Version/"
# A free font from the Debian package fonts-dejavu-core (scripts/setup.sh).
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$package/Fonts/"
# The art icons the file types name are drawn here too.
"$BX_ROOT/scripts/make-art.sh" "$package/Vantune/Default Art"
# The installed product answers its product information from a copy beside
# its own programs: the package's description goes with the program files.
cp "$BX_ROOT/demo/Install.xml" "$package/Vantune/Install.xml"
# The promotional slides, the bundled media and a dependency's setup program
# (its stand-in journals its arguments) for the dependency step.
"$BX_ROOT/scripts/make-promo.sh" "$package/Setup"
"$BX_ROOT/scripts/make-media.sh" "$package/Media"
cp "$product/d3dx943.exe" "$package/Support/"
# Debug information stays in the build tree. mingw-w64 puts it in sections
# of the image itself, so a shipped binary would have the loader read it all
# into memory with the code: the installer alone would carry 24 MB of it.
find "$package" -type f \( -iname '*.exe' -o -iname '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-debug {} +
