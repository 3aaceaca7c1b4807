#!/bin/sh
# Draws the demo's promotional slides with ImageMagick into a package's
# "Setup" folder (not kept in git): Promo1.png .. PromoN.png, one message
# each, shown in turn while the install run works.
# Usage: scripts/make-promo.sh <Setup folder>
set -eu
out=${1:?usage: make-promo.sh <Setup folder>}
command -v convert >/dev/null || { echo "make-promo: ImageMagick convert is missing (scripts/setup.sh)" >&2; exit 1; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"

# slide <number> <top colour> <bottom colour> <title> <line>
slide() {
    convert -size 420x220 "gradient:$2-$3" \
        -fill '#FFFFFF' -draw "circle 386,36 386,14" \
        -fill "$3" -draw "polygon 378,24 378,48 398,36" \
        -font "$bold" -pointsize 26 -fill '#FFFFFF' -annotate +24+104 "$4" \
        -font "$font" -pointsize 15 -fill '#EAF1FB' -annotate +24+138 "$5" \
        -font "$font" -pointsize 11 -fill '#EAF1FB' -annotate +24+198 "Cantora 23 by Brenix" \
        "$out/Promo$1.png"
}
slide 1 '#1C6DD0' '#0E3F7A' 'Your music, organised' 'A library that keeps up with every file you add.'
slide 2 '#2B8A5E' '#14523A' 'Rip and burn' 'Discs in, perfect copies out, tagged as they go.'
slide 3 '#B0452C' '#6A2416' 'Play anywhere' 'Stream to the devices around your home.'
