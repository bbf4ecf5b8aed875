# Sourced by the artwork scripts of the installer and the uninstaller: one palette, one set of
# fonts and the ImageMagick command, so that both programs look like one product.
# shellcheck shell=bash

# ImageMagick's convert; some machines put another `convert` first on PATH.
# shellcheck source=../../scripts/host-tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/host-tools.sh"
ARTWORK_CONVERT="${ARTWORK_CONVERT:-$(imagemagick_convert)}"

# Fonts from Debian's packages: Latin words in DejaVu Sans, Chinese words in WenQuanYi Zen Hei.
ARTWORK_FONT_LATIN=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
ARTWORK_FONT_LATIN_BOLD=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ARTWORK_FONT_CJK=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

# The palette.
ARTWORK_SKY_TOP='#1f4e8c'      # background gradient, top
ARTWORK_SKY_BOTTOM='#6fa0d8'   # background gradient, bottom
ARTWORK_BAND='#e8eef6'         # the light band along the bottom of a page
ARTWORK_BUTTON='#2e8b57'       # a button at rest
ARTWORK_BUTTON_OVER='#3aa86b'  # under the pointer
ARTWORK_BUTTON_DOWN='#1f6b42'  # pressed
ARTWORK_BUTTON_TEXT='#ffffff'
ARTWORK_CLOSE='#10a010'        # the close cross at rest
ARTWORK_CLOSE_OVER='#e01010'   # the close cross under the pointer
ARTWORK_ACCENT='#ff8c00'

# The font for `words`: the CJK face when they hold anything but ASCII.
artwork_font_for() {
  if LC_ALL=C grep -q '[^ -~]' <<<"$1"; then printf '%s' "$ARTWORK_FONT_CJK"; else printf '%s' "$ARTWORK_FONT_LATIN_BOLD"; fi
}

# Recompresses the PNG pictures in folder `$1` without changing a pixel, the colour type or a
# chunk: optipng tries every filter and deflate setting and keeps the smallest stream. The
# pictures travel inside every installer, so their bytes count against its size.
artwork_squeeze_pngs() {
  command -v optipng >/dev/null || { echo "optipng is missing: apt-get install optipng" >&2; return 1; }
  optipng -quiet -o7 -nx "$1"/*.png
}

# The output options of an opaque PNG picture at `$1`: no dates, times or other variable chunks,
# so that the same drawing gives the same bytes.
artwork_png() {
  printf '%s' "-define png:exclude-chunks=date,time,tIME -strip PNG24:$1"
}
