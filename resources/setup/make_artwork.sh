#!/usr/bin/env bash
# make_artwork.sh [OUTDIR]: draws the installer window's artwork with ImageMagick from the shared
# palette and fonts (resources/artwork/palette.sh): four 526 x 380 baseline JPEG page pictures,
# every button picture per language (normal, over, down; 8-bit RGBA PNG at the control's size),
# the close cross, the progress bar, the tick and the product icon. The output is committed;
# run this again after changing it. OUTDIR defaults to resources/setup/artwork.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../artwork/palette.sh
source "$here/../artwork/palette.sh"
out="${1:-$here/artwork}"
mkdir -p "$out"
im() { "$ARTWORK_CONVERT" "$@"; }
# Fixed dates and no extra chunks, so that the same script gives the same bytes.
png() { printf '%s' "-define png:exclude-chunks=date,time -define png:color-type=6 PNG32:$1"; }

# A page picture: the sky gradient, soft rings on the right, and for the pages with a bottom row
# of controls a light band along the bottom edge. The top band of 48 pixels, where the window is
# dragged, is left plain and without words: it is a template for the vendor's own pictures, which
# carry the product's name and logo, and names no maker of ours.
page() {  # file band(yes|no|track)
  local file="$1" band="$2"
  local layers=(-size 526x380 "gradient:$ARTWORK_SKY_TOP-$ARTWORK_SKY_BOTTOM"
    -fill none -stroke 'rgba(255,255,255,0.10)' -strokewidth 18 -draw 'circle 470,120 470,250'
    -stroke 'rgba(255,255,255,0.07)' -strokewidth 10 -draw 'circle 470,120 470,300'
    -stroke none -fill 'rgba(255,255,255,0.06)' -draw 'rectangle 0,0 526,47'
    -fill 'rgba(255,255,255,0.18)' -draw 'rectangle 0,48 526,49')
  if [ "$band" = track ]; then  # the groove the progress bar fills, centred on the page
    layers+=(-fill 'rgba(255,255,255,0.22)' -draw 'roundrectangle 69,258 455,284 13,13')
  fi
  if [ "$band" = yes ]; then
    layers+=(-fill "$ARTWORK_BAND" -draw 'rectangle 0,326 526,380'
      -fill 'rgba(31,78,140,0.25)' -draw 'rectangle 0,325 526,325')
  fi
  im "${layers[@]}" -strip -interlace none -sampling-factor 1x1 -quality 92 "JPEG:$out/$file"
}
page first.jpg yes
page custom.jpg yes
page progress.jpg track
page success.jpg no

# A button face: rounded corners on a transparent ground, a faint top light, its words centred.
button() {  # file width height colour words
  local file="$1" w="$2" h="$3" colour="$4" words="$5"
  local font size=$(( h * 42 / 100 ))
  font=$(artwork_font_for "$words")
  [ "$h" -ge 40 ] && size=17
  [ "${#words}" -gt 10 ] && size=12  # long English words keep clear of the rounded ends
  im -size "${w}x${h}" xc:none -fill "$colour" \
    -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 7,7" \
    -fill 'rgba(255,255,255,0.16)' -draw "roundrectangle 1,1 $((w - 2)),$((h / 2)) 6,6" \
    -font "$font" -pointsize "$size" -fill "$ARTWORK_BUTTON_TEXT" -gravity center \
    -annotate +0+0 "$words" $(png "$out/$file")
}
# The three pictures of one button: at rest, under the pointer, pressed.
button_set() {  # name width height words
  button "$1_normal.png" "$2" "$3" "$ARTWORK_BUTTON" "$4"
  button "$1_over.png" "$2" "$3" "$ARTWORK_BUTTON_OVER" "$4"
  button "$1_down.png" "$2" "$3" "$ARTWORK_BUTTON_DOWN" "$4"
}
button_set quick_en 107 34 'Express setup'
button_set quick_gb 107 34 '一键安装'
button_set quick_big5 107 34 '一鍵安裝'
button_set doit_en 107 34 'Install now'
button_set doit_gb 107 34 '立即安装'
button_set outdir_en 61 26 'Select'
button_set outdir_gb 61 26 '浏览'
button_set outdir_big5 61 26 '瀏覽'
button_set start_en 192 48 'Run now'
button_set start_gb 192 48 '启动软件'
button_set start_big5 192 48 '啟動軟件'
button_set back_en 107 34 'Return'
button_set back_gb 107 34 '返回'
button_set back_big5 107 34 '返回'
button_set exit_en 107 34 'Exit'
button_set exit_gb 107 34 '退出'

# The close cross, 24 x 24 on a transparent ground: green at rest, red under the pointer.
cross() {
  im -size 24x24 xc:none -stroke "$2" -strokewidth 3 -draw "stroke-linecap round" \
    -draw 'line 7,7 17,17' -draw 'line 17,7 7,17' $(png "$out/$1")
}
cross close_normal.png "$ARTWORK_CLOSE"
cross close_over.png "$ARTWORK_CLOSE_OVER"

# The progress bar, 387 x 27: rounded ends, yellow through green and cyan to blue.
im \( -size 27x129 gradient:'#ffd400'-'#2ecc40' -rotate -90 \) \
  \( -size 27x129 gradient:'#2ecc40'-'#00c8e0' -rotate -90 \) \
  \( -size 27x129 gradient:'#00c8e0'-'#1e5aa0' -rotate -90 \) +append \
  \( -size 387x27 xc:black -fill white -draw 'roundrectangle 0,0 386,26 13,13' \) \
  -alpha off -compose CopyOpacity -composite +repage $(png "$out/gauge.png")

# The tick, 15 x 14: a green check mark.
im -size 15x14 xc:none -stroke "$ARTWORK_BUTTON" -strokewidth 2.5 \
  -fill none -draw 'polyline 2,7 6,11 13,2' $(png "$out/tick.png")

# The product icon: a rounded square in the button colour with a white K, at 16, 32 and 48 px.
im -size 256x256 xc:none -fill "$ARTWORK_SKY_TOP" -draw 'roundrectangle 8,8 247,247 48,48' \
  -fill "$ARTWORK_BUTTON" -draw 'roundrectangle 8,150 247,247 48,48' \
  -draw 'rectangle 8,150 247,190' -font "$ARTWORK_FONT_LATIN_BOLD" -pointsize 170 -fill white \
  -gravity center -annotate +0-6 'K' -define icon:auto-resize=48,32,16 "$out/setup.ico"
artwork_squeeze_pngs "$out"
echo "artwork written to $out"
