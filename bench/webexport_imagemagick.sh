#!/usr/bin/env bash
# The website package made with ImageMagick, step for step as arvelle makes it, for bench_webexport:
# one `convert` per picture (shrink to the entry size, strip the metadata, the watermark at 30 % of the
# shrunk height, centred, blended at 80 of 255, fit into 1024 x 768, a two-line caption band of 52 pixels,
# quality 90), as many pictures at a time as there are processors, then `zip` stores them.
#   webexport_imagemagick.sh OUT.zip WATERMARK.png WORKDIR PICTURE...
set -euo pipefail
out="$1" mark="$2" work="$3"
shift 3
mkdir -p "$work"
export mark work
one() {
  local src="$1" w h sh
  read -r w h < <(identify -ping -format '%w %h' "$src")
  sh=$h
  if ((w > 1920 || h > 1080)); then
    if ((w * 1080 > h * 1920)); then sh=$((h * 1920 / w)); else sh=1080; fi
  fi
  convert "$src" -resize '1920x1080>' -strip \
    \( "$mark" -resize "x$((sh * 30 / 100))" \) -gravity center -compose dissolve -define compose:args=31 \
    -composite -resize '1024x768>' \
    -background '#404040' -gravity south -splice 0x52 \
    -font DejaVu-Sans -pointsize 13 -fill white -gravity southwest \
    -annotate +100+30 "$(basename "$src" .jpg)" -annotate +100+4 "Ann Abbot" \
    -quality 90 "$work/$(basename "$src")"
}
export -f one
printf '%s\0' "$@" | xargs -0 -n 1 -P "$(nproc)" bash -c 'one "$0"'
rm -f "$out"
(cd "$work" && zip -q -0 "$out" ./*.jpg)
