#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the demo shop's pictures from their SVG sources in demo/art/svg into demo/catalog/images,
# the folder the demo shops publish, and draws a contact sheet of them in <build>/demo-art.
#   scripts/render-demo-art.sh [BUILD_DIR]     (default: build; needs its velmora-assets tool)
# To change a picture, edit demo/art/draw_demo.py, run it, then this script.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
tool="$build/assets/velmora-assets"
sources="$here/demo/art/svg"
images="$here/demo/catalog/images"

if [ ! -x "$tool" ]; then
  echo "render-demo-art.sh: no $tool; build it first: cmake --build $build -t velmora-assets" >&2
  exit 1
fi

# The tool writes every image variant of the app; a shop's picture is one file, the base variant
# (2 pixels a unit), so each is rendered aside and only that file is kept.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mapfile -t svgs < <(cd "$sources" && find . -name '*.svg' | sed 's|^\./||' | LC_ALL=C sort)
if [ "${#svgs[@]}" -eq 0 ]; then
  echo "render-demo-art.sh: no SVG source under $sources (run demo/art/draw_demo.py)" >&2
  exit 1
fi

expected="$work/expected"
: >"$expected"
for svg in "${svgs[@]}"; do
  target="${svg%.svg}"
  case "$target" in
    *.jpg|*.png) ;;
    *) target="$target.png" ;;
  esac
  "$tool" render "$sources/$svg" "$work/out/$target"
  mkdir -p "$(dirname "$images/$target")"
  cp "$work/out/$target" "$images/$target"
  echo "$target" >>"$expected"
done

# A picture whose source was removed must not be published any more.
(cd "$images" && find . -type f \( -name '*.png' -o -name '*.jpg' \) | sed 's|^\./||') | while read -r file; do
  grep -qxF "$file" "$expected" || { echo "removing $file (no source)"; rm -f "$images/$file"; }
done

mkdir -p "$build/demo-art"
(cd "$sources" && "$tool" contact "$build/demo-art/contact-sheet" "${svgs[@]}")
echo "rendered ${#svgs[@]} pictures into $images; contact sheet in $build/demo-art"
