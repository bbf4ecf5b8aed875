#!/usr/bin/env bash
# make_artwork.sh [OUTDIR]: draws the uninstaller's pictures with ImageMagick, in the palette and
# fonts of resources/artwork/palette.sh: the backgrounds of its three windows (JPEG), the close
# picture, the question and finished icons and the picture buttons with their words (PNG), and
# the program's icon. The output is committed in resources/uninstall/artwork/; running the
# script again gives the same bytes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/artwork}"
# shellcheck source=../artwork/palette.sh
source "$here/../artwork/palette.sh"
mkdir -p "$out"
im() { "$ARTWORK_CONVERT" "$@"; }
# No time stamps or other variable chunks, so that the bytes depend on the drawing only.
png_out() { printf '%s' "-define png:exclude-chunks=date,time,tIME -strip PNG32:$out/$1"; }

# A window background: the sky gradient in the top band of 40 pixels where the title and the
# close picture sit, the light page below it, a thin accent line between them.
background() {  # file width height
  local band=40
  im -size "${2}x${band}" gradient:"$ARTWORK_SKY_TOP"-"$ARTWORK_SKY_BOTTOM" -rotate 0 \
    \( -size "${2}x2" xc:"$ARTWORK_ACCENT" \) \
    \( -size "${2}x$(($3 - band - 2))" xc:"$ARTWORK_BAND" \) -append \
    -fill none -stroke "$ARTWORK_SKY_TOP" -draw "rectangle 0,0 $(($2 - 1)),$(($3 - 1))" \
    -strip -interlace none -sampling-factor 1x1 -quality 92 "$out/$1"
}
background confirm_background.jpg 391 202
background progress_background.jpg 429 236
background finished_background.jpg 342 121

# A picture button of 63 x 21: a rounded face with its words.
button() {  # file words
  local font
  font=$(artwork_font_for "$2")
  # shellcheck disable=SC2046
  im -size 63x21 xc:none -fill "$ARTWORK_BUTTON" -draw 'roundrectangle 0,0 62,20 5,5' \
    -font "$font" -pointsize 11 -fill "$ARTWORK_BUTTON_TEXT" -gravity center -annotate +0+0 "$2" \
    $(png_out "$1")
}
button yes_en.png 'Yes'
button no_en.png 'No'
button yes_gb.png '是(Y)'
button no_gb.png '否(N)'
button ok_en.png 'OK'
button ok_gb.png '确定'
button ok_big5.png '確定'

# The close picture, 24 x 20: a cross.
# shellcheck disable=SC2046
im -size 24x20 xc:none -stroke "$ARTWORK_CLOSE" -strokewidth 3 \
  -draw 'line 6,4 17,15' -draw 'line 17,4 6,15' $(png_out close.png)

# The question icon, 35 x 36, and the finished icon, 39 x 31.
# shellcheck disable=SC2046
im -size 35x36 xc:none -fill "$ARTWORK_ACCENT" -draw 'circle 17,18 17,2' \
  -font "$ARTWORK_FONT_LATIN_BOLD" -pointsize 22 -fill white -gravity center -annotate +0+1 '?' \
  $(png_out question.png)
# shellcheck disable=SC2046
im -size 39x31 xc:none -fill "$ARTWORK_BUTTON" -draw 'circle 19,15 19,1' \
  -stroke white -strokewidth 4 -fill none -draw 'polyline 11,16 17,22 28,9' \
  $(png_out finished.png)

# The program's icon at 16, 32 and 48 pixels: a box with the removal arrow.
icon_layer() {  # size file
  local s="$1"
  im -size "${s}x${s}" xc:none -fill "$ARTWORK_SKY_TOP" \
    -draw "roundrectangle $((s / 16)),$((s / 16)) $((s - 1 - s / 16)),$((s - 1 - s / 16)) $((s / 6)),$((s / 6))" \
    -fill "$ARTWORK_ACCENT" -draw "rectangle $((s / 4)),$((s * 7 / 16)) $((s * 3 / 4)),$((s * 9 / 16))" \
    -define png:exclude-chunks=date,time,tIME -strip "PNG32:$2"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for s in 16 32 48; do icon_layer "$s" "$tmp/icon$s.png"; done
im "$tmp/icon16.png" "$tmp/icon32.png" "$tmp/icon48.png" "$out/unInstall.ico"
artwork_squeeze_pngs "$out"
