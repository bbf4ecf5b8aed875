# Finds libdeflate: through pkg-config natively, and as the static library the bootstrap
# cross-builds into the dependency cache for MinGW. Defines the target Libdeflate::Libdeflate.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND AND NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(LIBDEFLATE QUIET IMPORTED_TARGET libdeflate)
endif()
if(TARGET PkgConfig::LIBDEFLATE)
  add_library(Libdeflate::Libdeflate ALIAS PkgConfig::LIBDEFLATE)
  set(Libdeflate_FOUND TRUE)
else()
  find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h)
  find_library(LIBDEFLATE_LIBRARY deflate)
  include(FindPackageHandleStandardArgs)
  find_package_handle_standard_args(Libdeflate REQUIRED_VARS LIBDEFLATE_LIBRARY
                                    LIBDEFLATE_INCLUDE_DIR)
  if(Libdeflate_FOUND AND NOT TARGET Libdeflate::Libdeflate)
    add_library(Libdeflate::Libdeflate UNKNOWN IMPORTED)
    set_target_properties(Libdeflate::Libdeflate PROPERTIES
      IMPORTED_LOCATION "${LIBDEFLATE_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${LIBDEFLATE_INCLUDE_DIR}")
  endif()
endif()
