# host-tools.sh: sourced by the scripts that need Wine, qemu or ImageMagick; the one place that
# knows where this kind of machine keeps them. Defines variables and functions, runs nothing.
#
#   WINE64_LOADER, WINE32_LOADER, WINESERVER   Debian's Wine loaders and its (64-bit) server
#   WINE_FONTS                                 Wine's own fonts (Debian's fonts-wine)
#   CJK_OUTLINE_FONT                           WenQuanYi Micro Hei (Debian's fonts-wqy-microhei)
#   DEPS_CACHE                                 the dependency cache outside the clone
#   QEMU_ROOT, QEMU_I386_BINFMT                qemu-user unpacked into the cache, and the name the
#                                              private binfmt_misc rule points at
#   wine32_route [quick]                       prints how 32-bit programs run here: native, qemu or none
#   in_qemu_namespace COMMAND...               runs COMMAND where i386 programs go to qemu-i386
#   imagemagick_convert                        prints the path of ImageMagick's convert

# Debian's wine64 and wine32 packages put the loaders under /usr/lib/wine, with no wine64 command
# on PATH. The 64-bit server serves 32-bit and 64-bit clients alike, and stays native under
# emulation.
WINE64_LOADER=/usr/lib/wine/wine64
WINE32_LOADER=/usr/lib/wine/wine
WINESERVER=/usr/lib/wine/wineserver64
WINE_FONTS=/usr/share/wine/fonts
CJK_OUTLINE_FONT=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

DEPS_CACHE="${SETUPKIT_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/setupkit-deps}"
QEMU_ROOT="$DEPS_CACHE/qemu-user"
# qemu takes the program's path from the argv[0] that the binfmt P flag preserves only when it
# is started under a name ending in -binfmt-P.
QEMU_I386_BINFMT="$QEMU_ROOT/qemu-i386-binfmt-P"
QEMU_I386="$QEMU_ROOT/root/usr/bin/qemu-i386"

wine32_runs_natively() {
  "$WINE32_LOADER" --version >/dev/null 2>&1
}

# The i386 ELF rule of the private binfmt_misc, as qemu's own binfmt configuration writes it:
# the ELF header's class, data, version, OS ABI, type (executable or shared object) and machine.
QEMU_BINFMT_NAME=setupkit-i386
QEMU_BINFMT_MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
QEMU_BINFMT_MASK='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# Runs COMMAND inside a new user and mount namespace whose own binfmt_misc hands i386 programs
# to qemu-i386; nothing changes outside it. Needs kernel 6.7 or later.
in_qemu_namespace() {
  unshare --user --map-root-user --mount --fork -- bash -c '
    set -e
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    printf ":%s:M::%s:%s:%s:OPF\n" "$1" "$2" "$3" "$4" > /proc/sys/fs/binfmt_misc/register
    shift 4
    exec "$@"' bash "$QEMU_BINFMT_NAME" "$QEMU_BINFMT_MAGIC" "$QEMU_BINFMT_MASK" \
    "$QEMU_I386_BINFMT" "$@"
}

# Whether this process already runs inside such a namespace.
in_qemu_route() {
  [ -e "/proc/sys/fs/binfmt_misc/$QEMU_BINFMT_NAME" ]
}

qemu_route_works() {
  [ -x "$QEMU_I386_BINFMT" ] && in_qemu_namespace "$WINE32_LOADER" --version >/dev/null 2>&1
}

# Prints how 32-bit programs run here: native, qemu or none. With "quick", qemu counts when it is
# set up, without starting Wine through it to see. SETUPKIT_WINE32_ROUTE=qemu (or native) forces
# a route, e.g. to try the emulated one on a machine that does not need it.
wine32_route() {
  case "${SETUPKIT_WINE32_ROUTE:-}" in
    native|qemu) echo "$SETUPKIT_WINE32_ROUTE"; return ;;
    "") ;;
    *) echo "SETUPKIT_WINE32_ROUTE must be native or qemu, not $SETUPKIT_WINE32_ROUTE" >&2; return 1 ;;
  esac
  if wine32_runs_natively; then
    echo native
  elif [ "${1:-}" = quick ] && [ -x "$QEMU_I386_BINFMT" ]; then
    echo qemu
  elif qemu_route_works; then
    echo qemu
  else
    echo none
  fi
}

imagemagick_convert() {
  local candidate
  # Some machines put another program called convert first on PATH.
  for candidate in /usr/bin/convert "$(command -v convert-im6.q16 || true)" \
                   "$(command -v convert || true)"; do
    [ -n "$candidate" ] && [ -x "$candidate" ] || continue
    if "$candidate" -version 2>/dev/null | grep -q ImageMagick; then
      echo "$candidate"
      return 0
    fi
  done
  echo "ImageMagick's convert is missing (apt-get install imagemagick)" >&2
  return 1
}
