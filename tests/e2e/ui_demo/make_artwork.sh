#!/usr/bin/env bash
# make_artwork.sh OUTDIR: draws the demo form's pictures with ImageMagick: a JPEG background and
# PNG button pictures with alpha. The colours are fixed so that the window test can recognise
# each picture on screen.
set -euo pipefail
out="$1"
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
convert=$(imagemagick_convert)
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

# Background, 526 x 380: a blue gradient with a light band along the bottom, baseline JPEG.
"$convert" -size 526x330 gradient:'#1f4e8c'-'#6fa0d8' \
  \( -size 526x50 xc:'#e8eef6' \) -append -interlace none -quality 92 "$out/background.jpg"

# A 107 x 34 button face with rounded corners and transparent surroundings, in one colour,
# with its words drawn in.
button() {
  local file="$1" colour="$2" words="$3"
  "$convert" -size 107x34 xc:none -fill "$colour" -draw 'roundrectangle 0,0 106,33 8,8' \
    -font "$font" -pointsize 15 -fill white -gravity center -annotate +0+0 "$words" \
    -define png:color-type=6 "PNG32:$out/$file"
}
button quick_normal.png '#2e8b57' '一键安装'
button quick_over.png '#ff8c00' '一键安装'
button quick_down.png '#1e5aa0' '一键安装'
button step_normal.png '#2e8b57' 'Step'
button step_over.png '#ff8c00' 'Step'
button step_down.png '#1e5aa0' 'Step'
button fail_normal.png '#8b2e2e' 'Fail'
button fail_over.png '#ff8c00' 'Fail'
button fail_down.png '#1e5aa0' 'Fail'

# Close pictures, 24 x 24: a diagonal cross on a transparent ground, green and red.
cross() {
  "$convert" -size 24x24 xc:none -stroke "$2" -strokewidth 4 \
    -draw 'line 5,5 18,18' -draw 'line 18,5 5,18' "PNG32:$out/$1"
}
cross close_normal.png '#10a010'
cross close_over.png '#e01010'

# Progress bar, 387 x 27: rounded ends, yellow through green and cyan to blue.
"$convert" \( -size 129x27 gradient:yellow-lime -rotate -90 -resize 129x27! \) \
  \( -size 129x27 gradient:lime-cyan -rotate -90 -resize 129x27! \) \
  \( -size 129x27 gradient:cyan-blue -rotate -90 -resize 129x27! \) +append \
  \( -size 387x27 xc:none -fill white -draw 'roundrectangle 0,0 386,26 13,13' \) \
  -compose CopyOpacity -composite "PNG32:$out/gauge.png"
