# Shared body of the MinGW-w64 toolchain files; MINGW_TRIPLET names the target.
# The posix thread model gives std::thread and std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# The cross-built libdeflate and liblzma live in a cache outside the clone.
include(${CMAKE_CURRENT_LIST_DIR}/DepsCache.cmake)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} "${SETUPKIT_DEPS_CACHE}/${MINGW_TRIPLET}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only: libz.dll.a would make the program need zlib1.dll beside it.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
