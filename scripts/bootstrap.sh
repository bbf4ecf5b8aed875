#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, one function per dependency:
#
#   debian_packages  the native and MinGW-w64 toolchains and libraries, Wine with its 32-bit half
#                    (the i386 architecture), Xvfb, xdotool and fonts for the window tests, NSIS,
#                    osslsigncode and clang for the benchmarks, signing tests and fuzzing,
#                    Python's YAML reader for the test of the winget manifest, lintian and
#                    man-db for the test of the Debian package;
#                    and deb-src entries where there are none, which apt-get source needs
#   locales          zh_CN.UTF-8 and zh_TW.UTF-8: Wine converts Chinese file names with them
#   cross_built      Debian ships no MinGW build of libdeflate and liblzma: their Debian source
#                    packages of the series the build is written for (libdeflate 1.14, xz-utils
#                    5.4), cross-built for i686 (the shipped programs) and x86_64 (the 64-bit
#                    twin of the Windows tests) into the cache, stamped with the Debian version;
#                    liblzma also for this machine, the same build as the programs'
#                    (see HOST_TRIPLET)
#   qemu_user        only where the kernel runs no 32-bit code: qemu-user 10 from
#                    bookworm-backports, unpacked into the cache (nothing is installed or
#                    registered machine-wide), which runs 32-bit Wine in a private binfmt_misc
#                    (scripts/host-tools.sh); Debian 12's own qemu 7.2 takes a minute per Wine start
#
# The cache is ~/.cache/setupkit-deps, outside the clone. Safe to run again, also from several
# work trees at once; a second run finds everything in place and takes seconds.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$HERE/scripts/host-tools.sh"
CACHE_ROOT="$DEPS_CACHE"
LOG_DIR="$CACHE_ROOT/logs"
mkdir -p "$LOG_DIR"
APT_WAIT=(-o DPkg::Lock::Timeout=600)  # another work tree's bootstrap may hold apt's lock

say() { printf '[bootstrap] %s\n' "$*"; }
die() { printf '[bootstrap] ERROR: %s\n' "$*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# run_logged LOG COMMAND...: runs COMMAND with its output in LOG; on failure shows the end of it.
run_logged() {
  local log="$1"; shift
  if ! "$@" >"$log" 2>&1; then
    printf '[bootstrap] ERROR: this failed: %s\n' "$*" >&2
    printf '[bootstrap] the last lines of its output (all of it in %s):\n' "$log" >&2
    tail -n 30 "$log" | sed 's/^/    /' >&2
    exit 1
  fi
}

# The newest of the Debian versions given, by dpkg's ordering.
newest_version() {
  local newest="$1" version
  for version in "$@"; do
    if dpkg --compare-versions "$version" gt "$newest"; then newest="$version"; fi
  done
  printf '%s\n' "$newest"
}

DEBIAN_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libdeflate-dev libtomlplusplus-dev libcli11-dev
  libgtest-dev googletest
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev
  g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xdotool x11-apps x11-utils imagemagick fonts-wqy-zenhei
  fonts-wqy-microhei fonts-wine openbox
  icoutils binutils dpkg-dev nsis locales util-linux python3 python3-yaml openssl osslsigncode
  clang libclang-rt-14-dev lintian man-db
)

# The packages of DEBIAN_PACKAGES that are not installed, from one query of dpkg's database
# ("name" stands for the machine's own architecture or "all", as apt reads it).
missing_packages() {
  local native status name arch package
  local -A installed=()
  native=$(dpkg --print-architecture)
  while read -r status name arch; do
    [ "$status" = installed ] || continue
    installed[$name:$arch]=1
    if [ "$arch" = "$native" ] || [ "$arch" = all ]; then installed[$name]=1; fi
  done < <(dpkg-query -W -f='${db:Status-Status} ${Package} ${Architecture}\n')
  for package in "${DEBIAN_PACKAGES[@]}"; do
    [ -n "${installed[$package]:-}" ] || printf '%s\n' "$package"
  done
}

# apt-get indextargets ARGS...: what apt's source entries ask for, read from the entries alone.
# Pointed at an empty lists folder, apt builds no package cache for it, which takes seconds where
# apt keeps none on disk (Debian's container images).
apt_entries() {
  mkdir -p "$CACHE_ROOT/apt-no-lists"
  apt-get -o Dir::State::Lists="$CACHE_ROOT/apt-no-lists" indextargets --no-release-info "$@"
}

has_deb_src_entries() {
  [ -n "$(apt_entries --format '$(CREATED_BY)' 'Created-By: Sources')" ]
}

# apt-get source needs deb-src entries. Where apt has none, each apt source file gets a deb-src
# twin: a one-line list its deb lines as deb-src, a deb822 .sources file a copy with
# "Types: deb-src". Returns 1 when there was nothing to add.
add_deb_src_entries() {
  has_deb_src_entries && return 1
  say "adding deb-src entries beside the deb entries (for the Debian source packages of libdeflate and xz-utils)"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$file" ]; then sed -n 's/^deb /deb-src /p' "$file"; fi
  done | as_root tee /etc/apt/sources.list.d/setupkit-deb-src.list
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" \
      | as_root tee "/etc/apt/sources.list.d/setupkit-deb-src-$(basename "$file")"
  done
  has_deb_src_entries || die "found no deb entry in /etc/apt to copy as deb-src"
}

debian_packages() {
  local update="" missing
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    say "adding the i386 architecture (32-bit Wine)"
    as_root dpkg --add-architecture i386
    update=1
  fi
  if add_deb_src_entries; then update=1; fi
  missing="$(missing_packages)"
  if [ -n "$missing$update" ]; then
    say "apt-get update"
    run_logged "$LOG_DIR/apt-update.log" as_root apt-get "${APT_WAIT[@]}" update
  fi
  if [ -n "$missing" ]; then
    say "installing:" $missing
    run_logged "$LOG_DIR/apt-install.log" as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get "${APT_WAIT[@]}" install -y --no-install-recommends $missing
  else
    say "Debian packages: all present"
  fi
}

# Wine takes its ANSI code page from LC_ALL and converts file names with the Unix locale's
# character set: without the glibc locales, LC_ALL=zh_CN.UTF-8 gives code page 936 but ASCII file
# names only, and a GBK or Big5 name cannot be created.
locales() {
  local name
  for name in zh_CN zh_TW; do
    if locale -a 2>/dev/null | grep -qx "$name.utf8"; then
      say "locale $name.UTF-8: present"
    else
      say "generating the locale $name.UTF-8 (Chinese file names under Wine)"
      as_root localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
  done
}

# The libraries Debian ships no MinGW build of, cross-built from their Debian source packages
# (with Debian's patches) for both triplets into the cache. Each has an upstream series the build
# is written for, the options it is built with (part of the stamp) and a function that builds it
# in a copy of the source and installs the static library and its headers into the triplet's
# prefix.
DEFLATE_SERIES="1.14"
DEFLATE_FLAGS="-Os -ffunction-sections -fdata-sections"
# Debian 12's xz-utils 5.4.1 predates the releases 5.6.0 and 5.6.1, which carried a backdoor.
LZMA_SERIES="5.4"
# The xz streams hold LZMA2 only, with a CRC32 or CRC64 check; every preset, 0 to 9e, can encode.
# No threads: single-threaded encoding gives the same bytes everywhere, and the programs need
# none. Measured in a static 32-bit program (one xz stream decoded, 43 MB from 5.8 MB, under
# Wine): -O2 with --enable-small adds 34 KB and decodes in 0.55 s; the full-size -O2 build adds
# 58 KB for 0.51 s, -Os 48 KB for 0.61 s, -Os with --enable-small 26 KB for 0.82 s. (configure
# warns that --enable-small without threads is not thread-safe: that is the CRC tables' set-up on
# first use, which GCC builds run as a constructor at start-up instead.) liblzma calls no code of
# ours but an allocator we would give it, which must not throw, so it needs no unwind tables
# (7 KB). No -fdata-sections: with it, MinGW's GCC puts each zeroed array in a data section of
# its own, stored in the file (the CRC tables, 3 KB). The build chosen adds 24 KB.
LZMA_FLAGS="-O2 -ffunction-sections -fno-asynchronous-unwind-tables"
# The builder and the tests on this machine link the same build of liblzma as the programs, not
# Debian's: they then read exactly the streams the programs read (Debian's library would also
# decode filters the programs refuse, and setupkit verify would pass what the installer refuses),
# and setupkit writes the same bytes on Linux and on Windows.
HOST_TRIPLET=$(gcc -dumpmachine)
LZMA_CONFIGURE=(--disable-shared --enable-static --enable-small --disable-threads
  --enable-encoders=lzma1,lzma2 --enable-decoders=lzma1,lzma2
  --enable-match-finders=hc3,hc4,bt2,bt3,bt4 --enable-checks=crc32,crc64
  --disable-microlzma --disable-lzip-decoder --disable-xz --disable-xzdec --disable-lzmadec
  --disable-lzmainfo --disable-lzma-links --disable-scripts --disable-doc --disable-nls)

# Unpacks Debian's source package PACKAGE at VERSION, with Debian's patches, into
# $CACHE_ROOT/src/PACKAGE/src, whose .unpacked then holds the version.
fetch_debian_source() {
  local package="$1" version="$2" dir="$CACHE_ROOT/src/$1" new="$CACHE_ROOT/src/$1.new"
  local log="$LOG_DIR/source-$1-${2//[:+~]/_}.log"
  say "fetching the Debian source of $package $version"
  rm -rf "$new" && mkdir -p "$new"
  if (cd "$new" && apt-get source --download-only "$package=$version" \
        && dpkg-source -x "${package}_${version#*:}.dsc" src) >"$log" 2>&1; then
    echo "$version" > "$new/.unpacked"
    rm -rf "$dir" && mv "$new" "$dir"
    return 0
  fi
  say "WARNING: cannot fetch $package $version (all of apt-get source's output in $log):"
  grep -E '^(E|W|Err):|Not Found|[Ff]ailed' "$log" | tail -n 6 | sed 's/^/    /'
  rm -rf "$new"
  return 1
}

# Sets SOURCE_VERSION to the newest version of PACKAGE in SERIES that apt offers and that can be
# fetched, unpacked in $CACHE_ROOT/src/PACKAGE/src: a version listed in the index whose files the
# mirror does not hold yet (it happens with security updates) is reported and passed over for the
# next one. Without any (an offline machine), what was unpacked earlier still serves.
debian_source() {
  local package="$1" series="$2" cached offered version
  cached=$(cat "$CACHE_ROOT/src/$package/.unpacked" 2>/dev/null || true)
  # "1.14" takes 1.14-1, 1.14.2-1 and 1:1.14-1, not 1.140-1.
  mapfile -t offered < <(apt-cache showsrc --only-source "$package" 2>/dev/null \
    | sed -n 's/^Version: //p' | grep -E "^([0-9]+:)?${series//./\\.}([.-]|$)" | sort -u)
  version=""
  while [ "${#offered[@]}" -gt 0 ]; do
    version=$(newest_version "${offered[@]}")
    [ "$version" = "$cached" ] && break
    fetch_debian_source "$package" "$version" && break
    mapfile -t offered < <(printf '%s\n' "${offered[@]}" | grep -vxF "$version")
    version=""
  done
  if [ -z "$version" ]; then
    [ -n "$cached" ] || die "apt offers no source of $package $series that can be fetched: is there a deb-src entry, and did apt-get update run?"
    say "apt offers no source of $package $series now: using the cached $cached"
    version=$cached
  fi
  SOURCE_VERSION=$version
}

# cross_built PACKAGE SERIES OPTIONS BUILD [TRIPLET...]: the newest source of PACKAGE in SERIES,
# built by the function BUILD (TRIPLET WORK PREFIX LOG, run in WORK, a fresh copy of the source)
# for each MinGW triplet and each further TRIPLET given (the host's), unless the triplet's stamp
# says that this version was built with these options.
cross_built() {
  local package="$1" series="$2" options="$3" build="$4" triplet prefix work stamp wanted
  shift 4
  debian_source "$package" "$series"
  for triplet in i686-w64-mingw32 x86_64-w64-mingw32 "$@"; do
    prefix="$CACHE_ROOT/$triplet" work="$CACHE_ROOT/src/$package/build-$triplet"
    stamp="$prefix/.built-$package"
    wanted=$(printf 'version %s\noptions %s\n' "$SOURCE_VERSION" "$options")
    if [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
      say "$package $SOURCE_VERSION for $triplet: cached in $prefix"
      continue
    fi
    say "cross-building $package $SOURCE_VERSION for $triplet"
    rm -f "$stamp"
    rm -rf "$work" && cp -a "$CACHE_ROOT/src/$package/src" "$work"
    (cd "$work" && "$build" "$triplet" "$work" "$prefix" "$LOG_DIR/$package-$triplet-build.log")
    echo "$wanted" > "$stamp"
  done
}

# libdeflate's static library, with its own Makefile. For a Windows target the Makefile names it
# libdeflatestatic.lib. The compiler is named by its thread model: with both installed, the plain
# name may be either.
build_libdeflate() {
  local triplet="$1" work="$2" prefix="$3" log="$4"
  run_logged "$log" make -C "$work" -j 2 CC="$triplet-gcc-posix" AR="$triplet-ar" \
    CFLAGS="$DEFLATE_FLAGS" libdeflatestatic.lib
  install -D -m 644 "$work/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
  install -D -m 644 "$work/libdeflate.h" "$prefix/include/libdeflate.h"
}

# liblzma's static library alone, with xz-utils' configure; lzma.h and its lzma/ headers beside.
# For the host, position-independent, as Debian links its programs.
build_liblzma() {
  local triplet="$1" work="$2" prefix="$3" log="$4" tools=()
  if [ "$triplet" = "$HOST_TRIPLET" ]; then
    tools=(CC=gcc CFLAGS="$LZMA_FLAGS -fPIC")
  else
    tools=(CC="$triplet-gcc-posix" AR="$triplet-ar" RANLIB="$triplet-ranlib" CFLAGS="$LZMA_FLAGS")
  fi
  run_logged "${log%.log}-configure.log" ./configure --host="$triplet" "${tools[@]}" \
    "${LZMA_CONFIGURE[@]}"
  run_logged "$log" make -C src/liblzma -j 2
  install -D -m 644 src/liblzma/.libs/liblzma.a "$prefix/lib/liblzma.a"
  rm -rf "$prefix/include/lzma"
  install -D -m 644 -t "$prefix/include/lzma" src/liblzma/api/lzma/*.h
  install -D -m 644 src/liblzma/api/lzma.h "$prefix/include/lzma.h"
}

QEMU_SERIES="10"  # the series the qemu route was measured with

# qemu-user of the backports suite, fetched with an apt configuration of its own (its own sources
# list, lists and cache, on the machine's Debian mirror), so that nothing of the machine's apt
# setup changes, and unpacked into the cache.
qemu_user() {
  if wine32_runs_natively && [ "${SETUPKIT_WINE32_ROUTE:-}" != qemu ]; then
    say "32-bit programs: this kernel runs them, no emulation needed"
    return
  fi
  local codename mirror apt_dir="$QEMU_ROOT/apt" version deb
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mirror=$(apt_entries --format '$(REPO_URI)' 'Created-By: Packages' "Release: $codename")
  mirror=${mirror%%$'\n'*}
  [ -n "$mirror" ] || die "found no deb entry for the suite $codename in /etc/apt: cannot locate the Debian mirror for qemu-user"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs"
  printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s-backports main\n' \
    "$mirror" "$codename" > "$apt_dir/sources.list"
  local private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o APT::Architectures="$(dpkg --print-architecture)" -o APT::Sandbox::User=root)
  exec 8>"$QEMU_ROOT/.lock"
  flock 8
  # Lists younger than a week need not be asked for again.
  if [ ! -x "$QEMU_I386" ] \
     || [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Packages*' -mtime -7)" ]; then
    run_logged "$LOG_DIR/qemu-apt-update.log" apt-get "${private[@]}" update
  fi
  version=$(apt-cache "${private[@]}" policy qemu-user | sed -n 's/^  Candidate: //p')
  case "${version#*:}" in
    "$QEMU_SERIES".*) ;;
    "" | "(none)") die "the $codename-backports suite of $mirror offers no qemu-user" ;;
    *) die "$codename-backports offers qemu-user $version; the route was measured with the $QEMU_SERIES series" ;;
  esac
  if [ "$(cat "$QEMU_ROOT/.version" 2>/dev/null)" = "$version" ] && [ -x "$QEMU_I386" ]; then
    say "qemu-user $version: cached in $QEMU_ROOT"
  else
    say "fetching qemu-user $version from $codename-backports into $QEMU_ROOT (nothing is installed or registered machine-wide)"
    rm -f "$apt_dir/debs"/*.deb
    (cd "$apt_dir/debs" && run_logged "$LOG_DIR/qemu-download.log" \
       apt-get "${private[@]}" download "qemu-user=$version")
    deb=$(ls "$apt_dir/debs"/qemu-user_*.deb)
    rm -rf "$QEMU_ROOT/root"
    run_logged "$LOG_DIR/qemu-unpack.log" dpkg-deb -x "$deb" "$QEMU_ROOT/root"
    rm -f "$deb"
    # Only the i386 emulator (and the package's licence) is needed: the rest is 360 MB.
    find "$QEMU_ROOT/root/usr/bin" -mindepth 1 ! -name qemu-i386 -delete
    find "$QEMU_ROOT/root" -mindepth 1 -maxdepth 1 ! -name usr -exec rm -rf {} +
    find "$QEMU_ROOT/root/usr" -mindepth 1 -maxdepth 1 ! -name bin ! -name share -exec rm -rf {} +
    find "$QEMU_ROOT/root/usr/share" -mindepth 1 -maxdepth 1 ! -name doc -exec rm -rf {} +
    [ -x "$QEMU_I386" ] || die "the qemu-user package holds no usr/bin/qemu-i386"
    ln -sfn "root/usr/bin/qemu-i386" "$QEMU_I386_BINFMT"
    echo "$version" > "$QEMU_ROOT/.version"
  fi
  flock -u 8
  exec 8>&-
  local why="this kernel runs none"
  wine32_runs_natively && why="SETUPKIT_WINE32_ROUTE=qemu"
  if qemu_route_works; then
    say "32-bit programs: $why; they run under qemu-user $version ($QEMU_I386) in a private binfmt_misc of a user namespace"
  else
    say "WARNING: qemu-user $version is in $QEMU_ROOT, but 32-bit Wine does not start through it:"
    in_qemu_namespace "$WINE32_LOADER" --version 2>&1 | tail -n 5 | sed 's/^/    /'
    say "(it needs kernel 6.7 or later and unprivileged user namespaces); the 32-bit tests cannot run here"
  fi
}

debian_packages
locales
exec 9>"$CACHE_ROOT/.lock"  # one cache build at a time across work trees
flock 9
cross_built libdeflate "$DEFLATE_SERIES" "$DEFLATE_FLAGS" build_libdeflate
cross_built xz-utils "$LZMA_SERIES" "$LZMA_FLAGS ${LZMA_CONFIGURE[*]}" build_liblzma "$HOST_TRIPLET"
flock -u 9
qemu_user
say "ready: MinGW libraries in $CACHE_ROOT"
