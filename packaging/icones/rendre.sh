#!/usr/bin/env bash
# Refait les PNG de l'icône à partir du SVG (rsvg-convert, paquet librsvg2-bin).
# Les PNG sont gardés dans le dépôt : la construction n'a pas besoin de l'outil.
set -euo pipefail
cd "$(dirname "$0")"
for t in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$t" -h "$t" varonel.svg -o "varonel-$t.png"
done
