#!/usr/bin/env bash
# Installs everything the build and the tests need, idempotently:
#   - Debian packages (native and MinGW-w64 toolchains, Wine with 32-bit support, Xvfb tools, fonts);
#   - libdeflate cross-built for i686-w64-mingw32 (the shipped programs) and x86_64-w64-mingw32
#     (the 64-bit twin of the Windows tests) from the version of Debian's source package that apt
#     offers, cached outside the clone so that a second run takes seconds (MinGW's zlib comes
#     from Debian; the Windows programs decode pictures with the system's own component);
#   - where the kernel runs no 32-bit code: qemu-user from bookworm-backports, unpacked into the
#     same cache, which runs 32-bit Wine in a private binfmt_misc (see cmake/host-tools.sh).
# Prints what it does; safe to run again, also from several work trees at once.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$HERE/cmake/host-tools.sh"
CACHE_ROOT="$DEPS_CACHE"
# The upstream series the build is written for; apt's current Debian revision of each is taken.
DEFLATE_SERIES="1.14"
QEMU_SERIES="10"

say() { printf '[bootstrap] %s\n' "$*"; }
die() { printf '[bootstrap] ERROR: %s\n' "$*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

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

LOG_DIR="$CACHE_ROOT/logs"
mkdir -p "$LOG_DIR"
APT_WAIT=(-o DPkg::Lock::Timeout=600)  # another work tree's bootstrap may hold apt's lock

NATIVE_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libdeflate-dev libtomlplusplus-dev libcli11-dev
  libgtest-dev googletest
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xdotool x11-apps x11-utils imagemagick fonts-wqy-zenhei
  fonts-wqy-microhei fonts-wine openbox
  icoutils binutils dpkg-dev nsis locales util-linux python3 openssl osslsigncode
  clang libclang-rt-14-dev
)

missing_packages() {
  local pkg
  for pkg in "${NATIVE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$pkg"
  done
}

# Prints the machine's apt entries, one line per URI and suite, in both of apt's formats (the
# classic one-line lists and deb822 .sources files):  TYPE <tab> OPTIONS <tab> URI <tab> SUITE <tab> COMPONENTS
# where OPTIONS holds what goes between [ ] in a one-line entry (only a key file of Signed-By).
apt_entries() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '
      { sub(/#.*/, "") }
      $1 == "deb" || $1 == "deb-src" {
        type = $1; options = ""; i = 2
        if ($2 ~ /^\[/) {
          while (i <= NF) { options = options (options == "" ? "" : " ") $i; if ($i ~ /\]$/) break; i++ }
          gsub(/^\[|\]$/, "", options); i++
        }
        uri = $i; suite = $(i + 1); components = ""
        for (j = i + 2; j <= NF; j++) components = components (components == "" ? "" : " ") $j
        printf "%s\t%s\t%s\t%s\t%s\n", type, options, uri, suite, components
      }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush(   t, u, s, nt, nu, ns, a, b, c, options) {
        if (types != "" && tolower(enabled) != "no") {
          options = (signedby ~ /^\//) ? "signed-by=" signedby : ""
          nt = split(types, t, " "); nu = split(uris, u, " "); ns = split(suites, s, " ")
          for (a = 1; a <= nt; a++) for (b = 1; b <= nu; b++) for (c = 1; c <= ns; c++)
            printf "%s\t%s\t%s\t%s\t%s\n", t[a], options, u[b], s[c], components
        }
        types = uris = suites = components = signedby = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }  # continuation lines (an inline key)
      {
        key = tolower($1); sub(/:$/, "", key); value = $0
        sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") components = value
        else if (key == "signed-by") signedby = value
        else if (key == "enabled") enabled = value
      }
      END { flush() }' "$file"
  done
}

# apt-get source needs deb-src entries: add one beside each Debian deb entry (those with the main
# component), in the one-line format that every apt reads.
add_source_entries() {
  if apt_entries | awk -F'\t' '$1 == "deb-src" { found = 1 } END { exit !found }'; then
    return 1
  fi
  say "adding deb-src entries beside the deb entries (the Debian source package of libdeflate)"
  apt_entries | awk -F'\t' '$1 == "deb" && (" " $5 " ") ~ / main / {
      printf "deb-src %s%s %s %s\n", ($2 == "" ? "" : "[" $2 "] "), $3, $4, $5 }' \
    | as_root tee /etc/apt/sources.list.d/setupkit-deb-src.list
  [ -s /etc/apt/sources.list.d/setupkit-deb-src.list ] \
    || die "found no Debian deb entry with the main component in /etc/apt to copy as deb-src"
}

install_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    say "adding the i386 architecture (32-bit Wine)"
    as_root dpkg --add-architecture i386
    NEED_UPDATE=1
  fi
  if add_source_entries; then NEED_UPDATE=1; fi
  local missing
  missing="$(missing_packages)"
  if [ -n "$missing" ] || [ -n "${NEED_UPDATE:-}" ]; then
    say "apt-get update"
    run_logged "$LOG_DIR/apt-update.log" as_root apt-get "${APT_WAIT[@]}" update
  fi
  missing="$(missing_packages)"
  if [ -n "$missing" ]; then
    say "installing:" $missing
    run_logged "$LOG_DIR/apt-install.log" as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get "${APT_WAIT[@]}" install -y --no-install-recommends $missing
  else
    say "Debian packages: all present"
  fi
}

# The versions of a Debian source package that apt offers (all suites), newest first.
offered_source_versions() {
  local versions=() i j swap
  mapfile -t versions < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  for ((i = 0; i < ${#versions[@]}; i++)); do
    for ((j = i + 1; j < ${#versions[@]}; j++)); do
      if dpkg --compare-versions "${versions[j]}" gt "${versions[i]}"; then
        swap=${versions[i]} versions[i]=${versions[j]} versions[j]=$swap
      fi
    done
  done
  [ "${#versions[@]}" -gt 0 ] && printf '%s\n' "${versions[@]}"
}

# Whether a Debian version is of an upstream series ("1.14" takes 1.14-1, 1.14.2-1 and 1:1.14-1).
of_series() {
  local upstream="${1#*:}"
  upstream="${upstream%-*}"
  case "$upstream" in "$2" | "$2".*) return 0 ;; *) return 1 ;; esac
}

# Makes the newest version of source package NAME of upstream SERIES that apt offers and that can
# be fetched unpacked, with Debian's patches, in $CACHE_ROOT/src/NAME/src, and sets
# SOURCE_VERSION to it. A version listed in the index whose files the mirror does not hold yet
# (it happens with security updates) is reported and passed over for the next one.
prepare_source() {
  local name="$1" series="$2" work="$CACHE_ROOT/src/$1" offered version log
  offered=$(offered_source_versions "$name") || true
  if [ -z "$offered" ]; then
    # Without apt's source lists (an offline machine), what was unpacked earlier still serves.
    if [ -f "$work/.unpacked" ]; then
      SOURCE_VERSION=$(cat "$work/.unpacked")
      say "apt offers no source of $name now: using the cached $SOURCE_VERSION"
      return
    fi
    die "apt offers no source package $name: is there a deb-src entry, and did apt-get update run? ($(apt-cache showsrc "$name" 2>&1 | tail -n 1))"
  fi
  for version in $offered; do
    if ! of_series "$version" "$series"; then
      say "passing over $name $version: the build expects the $series series"
      continue
    fi
    if [ "$(cat "$work/.unpacked" 2>/dev/null)" = "$version" ]; then
      SOURCE_VERSION=$version
      return
    fi
    # A version that failed in the last day is not asked for again on every run.
    if [ -f "$work/.unpacked" ] && [ "$(cat "$work.unfetchable" 2>/dev/null)" = "$version" ] \
       && [ -n "$(find "$work.unfetchable" -mmin -1440)" ]; then
      say "$name $version could not be fetched in the last day (see $LOG_DIR): trying older versions"
      continue
    fi
    say "fetching the Debian source of $name $version"
    rm -rf "$work.new" && mkdir -p "$work.new"
    log="$LOG_DIR/source-$name-${version//[:+~]/_}.log"
    if (cd "$work.new" && apt-get source --download-only "$name=$version" >"$log" 2>&1 \
        && dpkg-source -x "${name}_${version#*:}.dsc" src >>"$log" 2>&1); then
      echo "$version" > "$work.new/.unpacked"
      rm -rf "$work" "$work.unfetchable" && mv "$work.new" "$work"
      SOURCE_VERSION=$version
      return
    fi
    say "WARNING: cannot fetch $name $version; the last lines of apt-get source (all in $log):"
    grep -E '^(E|W|Err):|Not Found|[Ff]ailed' "$log" | tail -n 6 | sed 's/^/    /'
    rm -rf "$work.new"
    echo "$version" > "$work.unfetchable"
  done
  die "no version of $name of the $series series that apt offers could be fetched (offered: $(echo $offered))"
}

# Builds libdeflate's static library for one MinGW triplet with its own Makefile into the cache,
# unless the stamp says that this version was built with these flags.
cross_build_libdeflate() {
  local triplet="$1" version="$2" flags="-Os -ffunction-sections -fdata-sections"
  local prefix="$CACHE_ROOT/$triplet" stamp="$CACHE_ROOT/$triplet/.built-libdeflate"
  local work="$CACHE_ROOT/src/libdeflate" wanted
  wanted=$(printf 'version %s\noptions %s\n' "$version" "$flags")
  if [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
    say "libdeflate $version for $triplet: cached in $prefix"
    return
  fi
  say "cross-building libdeflate $version for $triplet"
  rm -f "$stamp"
  rm -rf "$work/build-$triplet" && cp -a "$work/src" "$work/build-$triplet"
  # For a Windows target the Makefile names the static library libdeflatestatic.lib.
  run_logged "$LOG_DIR/libdeflate-$triplet-build.log" \
    make -C "$work/build-$triplet" -j 2 CC="$triplet-gcc" AR="$triplet-ar" CFLAGS="$flags" \
    libdeflatestatic.lib
  install -D -m 644 "$work/build-$triplet/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
  install -D -m 644 "$work/src/libdeflate.h" "$prefix/include/libdeflate.h"
  echo "$wanted" > "$stamp"
}

install_cross_libraries() {
  local triplet
  prepare_source libdeflate "$DEFLATE_SERIES"
  for triplet in i686-w64-mingw32 x86_64-w64-mingw32; do
    cross_build_libdeflate "$triplet" "$SOURCE_VERSION"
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

# The machine's Debian mirror and key option, from its deb entry of the release's main suite.
debian_mirror_entry() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  apt_entries | awk -F'\t' -v suite="$codename" '$1 == "deb" && $4 == suite { print $2 "\t" $3; exit }'
}

# qemu-user of the backports suite, fetched with an apt configuration of its own (its own sources
# list, lists and cache), so that nothing of the machine's apt setup changes, and unpacked into
# the cache. Debian 12's own qemu 7.2 takes about a minute of CPU to start each Wine process.
install_qemu_route() {
  if wine32_runs_natively && [ "${SETUPKIT_WINE32_ROUTE:-}" != qemu ]; then
    say "32-bit programs: this kernel runs them, no emulation needed"
    return
  fi
  local codename entry options mirror apt_dir version deb
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  entry=$(debian_mirror_entry)
  [ -n "$entry" ] || die "found no deb entry for the suite $codename in /etc/apt: cannot locate the Debian mirror for qemu-user"
  options="${entry%%$'\t'*}" mirror="${entry#*$'\t'}"
  apt_dir="$QEMU_ROOT/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs"
  printf 'deb %s%s %s-backports main\n' "${options:+[$options] }" "$mirror" "$codename" \
    > "$apt_dir/sources.list"
  local private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o APT::Architectures="$(dpkg --print-architecture)" -o APT::Sandbox::User=root)
  exec 8>"$QEMU_ROOT/.lock"
  flock 8
  if [ -x "$QEMU_I386" ] && [ -f "$QEMU_ROOT/.version" ] \
     && [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Packages*' -mtime -7 2>/dev/null)" ]; then
    : # lists younger than a week: no need to ask the mirror again
  else
    run_logged "$LOG_DIR/qemu-apt-update.log" apt-get "${private[@]}" update
  fi
  version=$(apt-cache "${private[@]}" show --no-all-versions "qemu-user/$codename-backports" 2>/dev/null \
            | sed -n 's/^Version: //p' | head -n 1)
  [ -n "$version" ] || die "the $codename-backports suite of $mirror offers no qemu-user"
  case "${version#*:}" in
    "$QEMU_SERIES".*) ;;
    *) die "$codename-backports offers qemu-user $version; the route was measured with the $QEMU_SERIES series" ;;
  esac
  if [ "$(cat "$QEMU_ROOT/.version" 2>/dev/null)" != "$version" ] || [ ! -x "$QEMU_I386" ]; then
    say "fetching qemu-user $version from $codename-backports into $QEMU_ROOT (nothing is installed or registered machine-wide)"
    rm -f "$apt_dir/debs"/*.deb
    (cd "$apt_dir/debs" && run_logged "$LOG_DIR/qemu-download.log" \
       apt-get "${private[@]}" download "qemu-user/$codename-backports")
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

install_packages
generate_locales
exec 9>"$CACHE_ROOT/.lock"  # one cache build at a time across work trees
flock 9
install_cross_libraries
flock -u 9
install_qemu_route
say "ready: MinGW libraries in $CACHE_ROOT"
