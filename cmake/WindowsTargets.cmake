# Windows build: 32-bit, static, small. Nothing beside the exe is needed on the user's machine.
enable_language(RC)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX __USE_MINGW_ANSI_STDIO=0 _WIN32_WINNT=0x0601)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--gc-sections)
# The platform module resets the suffixes after the toolchain file: set them again, so that
# find_package takes libz.a and never libz.dll.a.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ZLIB_USE_STATIC_LIBS ON)

# GoogleTest from Debian's sources, built with the cross compiler for the Wine test programs.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "Debian's googletest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
