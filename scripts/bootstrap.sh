#!/usr/bin/env bash
# Installs everything the build and the tests need, idempotently:
#   - Debian packages (native and MinGW-w64 toolchains, Wine with 32-bit support, Xvfb tools, fonts);
#   - libjpeg-turbo and libpng cross-built for i686-w64-mingw32 (the shipped programs) and
#     x86_64-w64-mingw32 (the Windows tests, for machines that cannot run 32-bit code) from
#     Debian's source packages, cached outside the clone so that a second run takes seconds.
# Prints what it does; safe to run again.
set -euo pipefail

CACHE_ROOT="${SETUPKIT_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/setupkit-deps}"
JPEG_VERSION="1:2.1.5-2"
PNG_VERSION="1.6.39-2+deb12u5"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

say() { printf '[bootstrap] %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

NATIVE_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libdeflate-dev libtomlplusplus-dev libcli11-dev
  libgtest-dev googletest
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xdotool x11-apps imagemagick fonts-wqy-zenhei openbox
  icoutils binutils dpkg-dev nsis locales
)

missing_packages() {
  local pkg
  for pkg in "${NATIVE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$pkg"
  done
}

install_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    say "adding the i386 architecture (32-bit Wine)"
    as_root dpkg --add-architecture i386
    NEED_UPDATE=1
  fi
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    say "adding deb-src entries (Debian source packages of libjpeg-turbo and libpng)"
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources \
      | sed 's/^Types: deb$/Types: deb-src/' | as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    NEED_UPDATE=1
  fi
  local missing
  missing="$(missing_packages)"
  if [ -n "$missing" ] || [ -n "${NEED_UPDATE:-}" ]; then
    say "apt-get update"
    as_root apt-get update -qq
  fi
  missing="$(missing_packages)"
  if [ -n "$missing" ]; then
    say "installing:" $missing
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    say "Debian packages: all present"
  fi
}

# Unpacks one Debian source package, with Debian's patches, into $CACHE_ROOT/src/NAME/src.
fetch_source() {
  local name="$1" version="$2" work="$CACHE_ROOT/src/$1"
  [ -f "$work/.unpacked-${version//[:+]/_}" ] && return
  rm -rf "$work" && mkdir -p "$work"
  say "fetching the Debian source of $name $version"
  (cd "$work" && apt-get source -qq --download-only "$name=$version" >/dev/null 2>&1 \
     && dpkg-source -x ./*.dsc src >/dev/null 2>&1) \
     || { echo "cannot fetch the source package $name=$version" >&2; exit 1; }
  touch "$work/.unpacked-${version//[:+]/_}"
}

# Builds one Debian source package for one MinGW triplet into the cache, once.
cross_build() {
  local triplet="$1" name="$2" version="$3"
  shift 3
  local prefix="$CACHE_ROOT/$triplet" stamp="$CACHE_ROOT/$triplet/.built-$name-${version//[:+]/_}"
  if [ -f "$stamp" ]; then
    say "$name for $triplet: cached in $prefix"
    return
  fi
  fetch_source "$name" "$version"
  local work="$CACHE_ROOT/src/$name" toolchain="$HERE/cmake/mingw-${triplet%%-*}.cmake"
  say "cross-building $name for $triplet"
  rm -rf "$work/build-$triplet"
  cmake -S "$work/src" -B "$work/build-$triplet" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-D__USE_MINGW_ANSI_STDIO=0 -ffunction-sections -fdata-sections" \
    "$@" >"$work/configure-$triplet.log" 2>&1 || { cat "$work/configure-$triplet.log" >&2; exit 1; }
  cmake --build "$work/build-$triplet" >"$work/build-$triplet.log" 2>&1 \
    || { tail -40 "$work/build-$triplet.log" >&2; exit 1; }
  cmake --install "$work/build-$triplet" >/dev/null
  touch "$stamp"
}

install_cross_libraries() {
  local triplet
  for triplet in i686-w64-mingw32 x86_64-w64-mingw32; do
    mkdir -p "$CACHE_ROOT/$triplet"
    cross_build "$triplet" libjpeg-turbo "$JPEG_VERSION" \
      -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_ARITH_ENC=OFF -DWITH_ARITH_DEC=OFF
    cross_build "$triplet" libpng1.6 "$PNG_VERSION" \
      -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_LIBRARY="/usr/$triplet/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triplet/include" \
      -DDFA_XTRA="$CACHE_ROOT/src/libpng1.6/src/contrib/conftest/s_read.dfa"
  done
}

# Wine takes its ANSI code page from LC_ALL and converts file names with the Unix locale's
# character set: without the glibc locales, LC_ALL=zh_CN.UTF-8 gives code page 936 but ASCII file
# names only, and a GBK or Big5 name cannot be created.
generate_locales() {
  local name
  for name in zh_CN zh_TW; do
    if ! locale -a 2>/dev/null | grep -qx "$name.utf8"; then
      say "generating the locale $name.UTF-8 (Chinese file names under Wine)"
      as_root localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
  done
}

install_packages
generate_locales
install_cross_libraries
say "ready: MinGW libraries in $CACHE_ROOT"
