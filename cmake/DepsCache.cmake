# Where the bootstrap puts the libraries it builds from Debian's source packages, outside the
# clone: SETUPKIT_DEPS_CACHE, with a prefix (include/, lib/) per target triplet.
if(DEFINED ENV{SETUPKIT_DEPS_CACHE})
  set(SETUPKIT_DEPS_CACHE "$ENV{SETUPKIT_DEPS_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(SETUPKIT_DEPS_CACHE "$ENV{XDG_CACHE_HOME}/setupkit-deps")
else()
  set(SETUPKIT_DEPS_CACHE "$ENV{HOME}/.cache/setupkit-deps")
endif()
