# Windows test programs run under Wine through ctest, in a prefix of this build folder's own.
# The wrapper creates the prefix once and keeps a wineserver alive for the run; the cleanup
# fixture stops it when ctest is done.
set(WINE_TEST_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(WINE_RUN "${CMAKE_SOURCE_DIR}/cmake/wine-run.sh")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(WINE_ARCH win64)
else()
  set(WINE_ARCH win32)
endif()
# One program path without arguments: ctest's test discovery does not split an emulator list.
set(WINE_TEST_RUNNER "${CMAKE_BINARY_DIR}/wine-test")
file(CONFIGURE OUTPUT "${WINE_TEST_RUNNER}"
  CONTENT "#!/bin/sh\nexec \"${WINE_RUN}\" \"${WINE_TEST_PREFIX}\" ${WINE_ARCH} \"$@\"\n" @ONLY)
file(CHMOD "${WINE_TEST_RUNNER}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${WINE_TEST_RUNNER}")

add_test(NAME wine.stop COMMAND "${WINE_RUN}" "${WINE_TEST_PREFIX}" ${WINE_ARCH} --stop)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

include(GoogleTest)
# Registers every test case of a Windows GoogleTest program as a ctest test run under Wine.
function(add_wine_gtest target)
  gtest_discover_tests(${target}
    TEST_PREFIX "win."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES FIXTURES_REQUIRED wine ${ARGN})
endfunction()
