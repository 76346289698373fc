# Tests of the Windows build run under wine, each in this build tree's own
# wine prefix, through the project's wrapper (scripts/wine-run.sh).
set(TINTARAMA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(TINTARAMA_WINE_RUN "${CMAKE_SOURCE_DIR}/scripts/wine-run.sh")
set(CMAKE_CROSSCOMPILING_EMULATOR "${TINTARAMA_WINE_RUN};${TINTARAMA_WINE_PREFIX}")

# Debian has no GoogleTest for mingw-w64: build it from Debian's sources.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)  # GTest::gtest, GTest::gtest_main

# One wine server for the whole test run: started first, stopped last. Each
# test then takes a fraction of a second instead of starting wine anew.
function(tintarama_add_wine_fixture)
  add_test(NAME wine.start COMMAND "${TINTARAMA_WINE_RUN}" "${TINTARAMA_WINE_PREFIX}" --start)
  add_test(NAME wine.stop COMMAND "${TINTARAMA_WINE_RUN}" "${TINTARAMA_WINE_PREFIX}" --stop)
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endfunction()
