# Windows test programs run under Wine through ctest, in a prefix of this build folder's own.
# The wrapper (wine-run.sh) creates the prefix once, keeps a wineserver alive for the run, runs
# 32-bit programs natively or through qemu-user where the kernel runs no 32-bit code, and limits
# each program's time; the cleanup fixture stops the wineserver when ctest is done.
set(WINE_TEST_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(WINE_RUN "${CMAKE_SOURCE_DIR}/scripts/wine-run.sh")
# The kind of program this build makes; the prefix is a 64-bit one either way.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(WINE_ARCH win64)
else()
  set(WINE_ARCH win32)
endif()
# Writes a runner for one prefix: one program path without arguments, as ctest's test
# discovery does not split an emulator list. Its prefix's wineserver is stopped by the cleanup
# test of `fixture`.
function(wine_runner runner prefix fixture)
  file(CONFIGURE OUTPUT "${runner}"
    CONTENT "#!/bin/sh\nexec \"${WINE_RUN}\" \"${prefix}\" ${WINE_ARCH} \"$@\"\n" @ONLY)
  file(CHMOD "${runner}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_test(NAME ${fixture}.stop COMMAND "${WINE_RUN}" "${prefix}" ${WINE_ARCH} --stop)
  set_tests_properties(${fixture}.stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

set(WINE_TEST_RUNNER "${CMAKE_BINARY_DIR}/wine-test")
wine_runner("${WINE_TEST_RUNNER}" "${WINE_TEST_PREFIX}" wine)
set(CMAKE_CROSSCOMPILING_EMULATOR "${WINE_TEST_RUNNER}")

# A prefix named relative to the current folder is that folder's: Wine itself refuses one that is
# not absolute. The program's exit code comes back through the runner.
add_test(NAME wine.relative_prefix
  COMMAND sh -c "\"$0\" wineprefix ${WINE_ARCH} cmd /c exit 7; test $? -eq 7" "${WINE_RUN}"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
set_tests_properties(wine.relative_prefix PROPERTIES FIXTURES_REQUIRED wine)

# Window tests get a prefix of their own: a Wine desktop that a console test started without an
# X display would otherwise take their windows, and they would never appear on Xvfb. Each window
# test has a display of its own, and wine-run.sh restarts the prefix's wineserver for a new one:
# every test that uses this runner takes RESOURCE_LOCK wine-e2e-display, so they take turns.
set(WINE_E2E_RUNNER "${CMAKE_BINARY_DIR}/wine-e2e")
wine_runner("${WINE_E2E_RUNNER}" "${CMAKE_BINARY_DIR}/wineprefix-e2e" wine-e2e)

include(GoogleTest)
# Registers every test case of a Windows GoogleTest program as a ctest test run under Wine.
function(add_wine_gtest target)
  gtest_discover_tests(${target}
    TEST_PREFIX "win."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES FIXTURES_REQUIRED wine ${ARGN})
endfunction()
