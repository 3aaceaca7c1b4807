#!/bin/sh
# Draws the demo's art icons with ImageMagick into an art folder (the
# package's copy; the icons are not kept in git): "fileimage.ico" for the
# product's document types and "Application.ico" for the program, each with
# 16, 32 and 48 pixel images.
# Usage: scripts/make-art.sh <art folder>
set -eu
out=${1:?usage: make-art.sh <art folder>}
command -v convert >/dev/null || { echo "make-art: ImageMagick convert is missing (scripts/setup.sh)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

accent='#1C6DD0'
paper='#FFFFFF'
fold='#C3CAD4'
glyph='#1558AB'

# document <size> <file>: a page with a folded corner and a note on it.
document() {
    s=$1
    f=$((s / 4))
    convert -size "${s}x${s}" xc:none \
        -fill "$paper" -stroke "$fold" \
        -draw "polygon $((s / 8)),0 $((s - f - 1)),0 $((s - s / 8 - 1)),$f $((s - s / 8 - 1)),$((s - 1)) $((s / 8)),$((s - 1))" \
        -fill "$fold" -draw "polygon $((s - f - 1)),0 $((s - f - 1)),$f $((s - s / 8 - 1)),$f" \
        -stroke none -fill "$glyph" \
        -draw "circle $((s * 7 / 16)),$((s * 11 / 16)) $((s * 7 / 16 + s / 8)),$((s * 11 / 16))" \
        -draw "rectangle $((s * 7 / 16 + s / 8 - s / 16)),$((s * 5 / 16)) $((s * 7 / 16 + s / 8)),$((s * 11 / 16))" \
        "$2"
}
# application <size> <file>: a round badge with a play triangle.
application() {
    s=$1
    convert -size "${s}x${s}" xc:none \
        -fill "$accent" -draw "circle $((s / 2)),$((s / 2)) $((s / 2)),1" \
        -fill "$paper" -draw "polygon $((s * 3 / 8)),$((s * 5 / 16)) $((s * 3 / 8)),$((s * 11 / 16)) $((s * 11 / 16)),$((s / 2))" \
        "$2"
}
for size in 16 32 48; do
    document "$size" "$work/document-$size.png"
    application "$size" "$work/application-$size.png"
done
convert "$work/document-16.png" "$work/document-32.png" "$work/document-48.png" "$out/fileimage.ico"
convert "$work/application-16.png" "$work/application-32.png" "$work/application-48.png" "$out/Application.ico"
