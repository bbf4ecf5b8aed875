#!/usr/bin/env bash
# make_templates.sh [OUTDIR]: draws the branding templates, one PNG a window at 96 pixels per
# inch: each of the installer's five pages and the uninstaller's three windows shows its built-in
# picture with the boxes of window_layout.txt over it: every control outlined in red and named,
# the drag band hatched in orange, the light band outlined in yellow and the safe areas tinted
# green. A vendor draws a page picture on its template. The output is committed in
# docs/branding/; running the script again gives the same bytes. OUTDIR defaults to
# docs/branding.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=palette.sh
source "$here/palette.sh"
out="${1:-$here/../../docs/branding}"
layout="$here/window_layout.txt"
setup_art="$here/../setup/artwork"
uninstall_art="$here/../uninstall/artwork"
mkdir -p "$out"

# Each window's picture and template file. The message page shows the custom page's picture.
declare -A picture=(
  [first]="$setup_art/first.jpg" [custom]="$setup_art/custom.jpg"
  [progress]="$setup_art/progress.jpg" [success]="$setup_art/success.jpg"
  [message]="$setup_art/custom.jpg" [confirm]="$uninstall_art/confirm_background.jpg"
  [removing]="$uninstall_art/progress_background.jpg"
  [finished]="$uninstall_art/finished_background.jpg")
declare -A template=(
  [first]=template_first.png [custom]=template_custom.png [progress]=template_progress.png
  [success]=template_success.png [message]=template_message.png
  [confirm]=template_uninstall_confirm.png [removing]=template_uninstall_progress.png
  [finished]=template_uninstall_finished.png)

label_size=9
label_advance=6  # about the width of a character at that size, for placing labels beside a box

# The drawing commands of one window: the areas first, so that the boxes stay on top of them,
# then the boxes and last the labels, so that no outline crosses a word.
draw_window() {  # window -> $out/template
  local window="$1" w=0 h=0 areas=() boxes=() labels=()
  local name left top width height kind where label right bottom x y
  while read -r win name left top width height kind where label; do
    [ "$win" = "$window" ] || continue
    right=$((left + width - 1)) bottom=$((top + height - 1))
    case "$kind" in
      size) w=$width h=$height; continue ;;
      safe) areas+=(-fill 'rgba(40,220,90,0.18)' -stroke 'rgba(40,220,90,0.85)' -strokewidth 1
        -draw "rectangle $left,$top $right,$bottom") ;;
      drag) areas+=(-fill 'rgba(255,150,0,0.22)' -stroke 'rgba(255,150,0,0.9)' -strokewidth 1
        -draw "rectangle $left,$top $right,$bottom")
        for ((x = left - height; x < right; x += 12)); do
          areas+=(-stroke 'rgba(255,150,0,0.45)' -draw "line $x,$bottom $((x + height)),$top")
        done ;;
      light) areas+=(-fill none -stroke '#ffd60a' -strokewidth 2
        -draw "rectangle $((left + 1)),$((top + 1)) $((right - 1)),$((bottom - 1))") ;;
      control) boxes+=(-fill 'rgba(255,255,255,0.10)' -stroke '#ff2d2d' -strokewidth 1
        -draw "rectangle $left,$top $right,$bottom") ;;
      hidden) boxes+=(-fill none -stroke '#d0d0d0' -strokewidth 1 -draw "stroke-dasharray 3 3"
        -draw "rectangle $left,$top $right,$bottom" -draw "stroke-dasharray") ;;
      variant) continue ;;
      *) echo "make_templates.sh: $layout: unknown kind '$kind' of $window $name" >&2; exit 1 ;;
    esac
    [ "$where" = none ] && continue
    local text_width=$((${#label} * label_advance))
    case "$where" in
      in) x=$((left + 2)) y=$((top + 1)) ;;
      above) x=$left y=$((top - label_size - 4)) ;;
      below) x=$((right - text_width)) y=$((bottom + 2)) ;;
      left) x=$((left - text_width - 3)) y=$top ;;
      right) x=$((right + 3)) y=$top ;;
      *) echo "make_templates.sh: $layout: unknown label place '$where' of $window $name" >&2; exit 1 ;;
    esac
    ((x < 1)) && x=1
    ((y < 1)) && y=1
    labels+=(-annotate "+$x+$y" "$label")
  done < <(grep -v '^#' "$layout" | grep .)
  [ "$w" -gt 0 ] || { echo "make_templates.sh: $layout: no size of $window" >&2; exit 1; }
  # shellcheck disable=SC2046
  "$ARTWORK_CONVERT" "${picture[$window]}" -resize "${w}x${h}!" "${areas[@]}" "${boxes[@]}" \
    -stroke none -font "$ARTWORK_FONT_LATIN" -pointsize "$label_size" -fill white \
    -undercolor 'rgba(0,0,0,0.62)' -gravity NorthWest "${labels[@]}" \
    $(artwork_png "$out/${template[$window]}")
}

for window in first custom progress success message confirm removing finished; do
  draw_window "$window"
done
artwork_squeeze_pngs "$out"
echo "templates written to $out"
