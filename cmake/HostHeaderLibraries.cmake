# toml++ and CLI11 for the Windows build of setupkit: header-only libraries that Debian installs
# for the host in /usr/include only. The cross compiler gets a folder of links to just their
# header folders, made here in the build folder: all of /usr/include would put glibc's headers
# before MinGW's. The targets are named as the packages' own CMake files name them.
function(host_header_library target header)
  string(REGEX REPLACE "::.*" "" variable "${target}")
  find_path(${variable}_INCLUDE_DIR "${header}" PATHS /usr/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${variable}_INCLUDE_DIR)
    message(FATAL_ERROR "${header} not found in /usr/include: run scripts/bootstrap.sh")
  endif()
  cmake_path(GET header PARENT_PATH folder)
  set(links "${CMAKE_BINARY_DIR}/host-headers/${variable}")
  file(MAKE_DIRECTORY "${links}")
  file(CREATE_LINK "${${variable}_INCLUDE_DIR}/${folder}" "${links}/${folder}" SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${links}")
endfunction()

host_header_library(tomlplusplus::tomlplusplus toml++/toml.h)
host_header_library(CLI11::CLI11 CLI/CLI.hpp)
