# Windows build: 32-bit, static, small. Nothing beside the exe is needed on the user's machine.
enable_language(RC)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX __USE_MINGW_ANSI_STDIO=0 _WIN32_WINNT=0x0601)
add_compile_options(-ffunction-sections -fdata-sections)
# No run-time type information: without it no class's vtable drags in a typeinfo record and its
# mangled name, nor std::function one per target (about 9 KB in setup.exe). Exceptions still match
# by the typeinfo the compiler emits for every thrown and caught type; nothing calls typeid or
# dynamic_cast (the window framework's tree walks ask Control::AsContainer and AsForm).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--gc-sections)
# Link-time optimisation in the release configurations. The PE linker keeps each object's
# .eh_frame section whole, and it refers to every function of its object, so --gc-sections drops
# no function of an object the program needs one function of; compiled as one program, the unused
# functions are gone before code is generated. One partition: partitioned, GCC 12 stops with an
# internal compiler error on this target.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
add_link_options($<$<CONFIG:MinSizeRel,Release>:-flto-partition=one>)
# The system libraries every program links, less libuuid: the programs define the few COM
# identifiers they use themselves (platform/com_interface_ids.cpp).
set(CMAKE_C_STANDARD_LIBRARIES
  "-lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -lcomdlg32 -ladvapi32")
set(CMAKE_CXX_STANDARD_LIBRARIES "${CMAKE_C_STANDARD_LIBRARIES}")

# The shipped programs link the runtime of the compiler's win32 thread model (libstdc++, libgcc
# and its unwinder built on Win32 critical sections and thread-local storage) instead of the posix
# model's, which brings winpthread, about 26 KB, into every program. The programs start their
# threads with Win32 and use no std::thread or std::mutex, so the headers of either model compile
# them alike; the test programs keep the posix model, whose std::thread GoogleTest needs.
execute_process(
  COMMAND ${MINGW_TRIPLET}-gcc-win32 -print-libgcc-file-name
  OUTPUT_VARIABLE win32_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
if(status EQUAL 0 AND EXISTS "${win32_libgcc}")
  get_filename_component(SETUPKIT_WIN32_RUNTIME_DIR "${win32_libgcc}" DIRECTORY)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  message(FATAL_ERROR "${MINGW_TRIPLET}-gcc-win32 is missing: the shipped programs link its "
    "runtime (apt-get install g++-mingw-w64-i686-win32, or run scripts/bootstrap.sh)")
else()
  message(STATUS "${MINGW_TRIPLET}-gcc-win32 is missing: the programs link the posix runtime")
endif()
function(link_win32_thread_runtime target)
  if(SETUPKIT_WIN32_RUNTIME_DIR)
    target_link_options(${target} PRIVATE "-B${SETUPKIT_WIN32_RUNTIME_DIR}/")
  endif()
endfunction()
# The platform module resets the suffixes after the toolchain file: set them again, so that
# find_package takes libz.a and never libz.dll.a.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ZLIB_USE_STATIC_LIBS ON)

# GoogleTest from Debian's sources, built with the cross compiler for the Wine test programs.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "Debian's googletest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# GoogleTest's older policy settings would ignore the link-time optimisation above, with a warning.
set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
