#!/usr/bin/env bash
# make_backgrounds.sh [OUTDIR]: draws Lumen Ledger's five page pictures with ImageMagick, 526 x 380
# baseline JPEGs for the installer's first, custom, progress, success and message pages: the
# vendor's night blue, its lamp logo and the product's name in the top band, where the window is
# dragged, and the light band along the bottom of the pages whose bottom row has dark words. The
# places come from the templates in docs/branding/. The output is committed in art/; running the
# script again gives the same bytes. OUTDIR defaults to art/ beside this script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../resources/artwork/palette.sh
source "$here/../../resources/artwork/palette.sh"
out="${1:-$here/art}"
mkdir -p "$out"

night_top='#13233f'     # the vendor's night blue, top of the page
night_bottom='#24507a'  # and bottom
lamp='#f2b134'          # the lamp of the logo and the accent line under the top band
band='#f4efe4'          # the light band: the licence words and the links are grey, red and navy

# The logo, 34 x 34 at (10, 8): a lamp (a circle of light over a ledger of three lines), then the
# product's name and the vendor's, all within the top band's safe area left of the close cross.
top_band=(
  -fill 'rgba(255,255,255,0.07)' -draw 'rectangle 0,0 525,49'
  -fill "$lamp" -draw 'rectangle 0,48 525,49'
  -fill "$lamp" -draw 'circle 27,19 27,10'
  -fill 'rgba(242,177,52,0.35)' -draw 'circle 27,19 27,5'
  -fill white -draw 'roundrectangle 12,31 42,42 2,2'
  -fill "$night_top" -draw 'rectangle 15,34 39,34' -draw 'rectangle 15,38 33,38'
  -font "$ARTWORK_FONT_LATIN_BOLD" -pointsize 19 -fill white -annotate +52+8 'Lumen Ledger'
  -font "$ARTWORK_FONT_LATIN" -pointsize 10 -fill "$lamp" -annotate +54+31 'by Lumen Works')

page() {  # file extra-drawing...
  local file="$1"
  shift
  "$ARTWORK_CONVERT" -size 526x380 "gradient:$night_top-$night_bottom" \
    -stroke none -gravity NorthWest "${top_band[@]}" "$@" \
    -strip -interlace none -sampling-factor 1x1 -quality 92 "JPEG:$out/$file"
}
light_band=(-fill "$band" -draw 'rectangle 0,326 525,379' -fill "$lamp" -draw 'rectangle 0,325 525,325')

# First page: the name large in the middle over the faint lines of a ledger, the light band under
# the licence box and the buttons.
page first.jpg -fill none -stroke 'rgba(242,177,52,0.16)' -strokewidth 2 \
  -draw 'line 330,220 526,220' -draw 'line 360,250 526,250' -draw 'line 390,280 526,280' \
  -stroke none -font "$ARTWORK_FONT_LATIN_BOLD" -pointsize 34 -fill white -annotate +40+120 'Lumen Ledger' \
  -font "$ARTWORK_FONT_LATIN" -pointsize 15 -fill "$lamp" -annotate +42+168 'Bookkeeping for small workshops' \
  "${light_band[@]}"
# Custom page: the destination and shortcut words are white, so the middle stays dark.
page custom.jpg "${light_band[@]}"
# Progress page: the groove the bar fills.
page progress.jpg -fill 'rgba(255,255,255,0.20)' -draw 'roundrectangle 69,258 455,284 13,13'
# Success page: the lamp lit above the launch button, clear of it.
page success.jpg -fill none -stroke 'rgba(242,177,52,0.55)' -strokewidth 2 -draw 'circle 272,118 272,86' \
  -stroke 'rgba(242,177,52,0.25)' -draw 'circle 272,118 272,74' \
  -stroke none -fill "$lamp" -draw 'circle 272,118 272,98'
# Message page: the message words are white; the Return and Exit buttons sit on the light band.
page message.jpg "${light_band[@]}"
echo "backgrounds written to $out"
