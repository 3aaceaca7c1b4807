#!/bin/sh
# Makes the demo's bundled media (not kept in git): "Welcome.wav", a short
# chime of three tones, into the package's media folder.
# Usage: scripts/make-media.sh <media folder>
set -eu
out=${1:?usage: make-media.sh <media folder>}
mkdir -p "$out"
/usr/bin/python3 - "$out/Welcome.wav" <<'PY'
import math, struct, sys, wave
rate = 22050
frames = bytearray()
for tone in (523.25, 659.25, 783.99):
    for i in range(rate // 4):
        fade = 1.0 - i / (rate // 4)
        frames += struct.pack('<h', int(12000 * fade * math.sin(2 * math.pi * tone * i / rate)))
with wave.open(sys.argv[1], 'wb') as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(bytes(frames))
PY
