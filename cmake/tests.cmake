# How a test is added. Included once by every test folder that may be configured alone (the
# core's tests in the Windows build).
include_guard(GLOBAL)
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  # No GoogleTest is packaged for the cross compiler; Debian's googletest package ships
  # the sources.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

if(CMAKE_CROSSCOMPILING)
  # Windows programs run under Wine (the toolchain's emulator), in a prefix of this build's
  # own that the first test makes afresh.
  # A cache entry, so that every folder that adds tests sees it, whichever includes this first.
  set(TAVILUNE_WINE_ENVIRONMENT
    WINEPREFIX=${PROJECT_BINARY_DIR}/wine-prefix WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml="
    CACHE INTERNAL "How the Windows tests run Wine")
  add_test(NAME wine_prefix
    COMMAND sh -c "rm -rf \"$WINEPREFIX\" && wineboot -i && wineserver -w")
  set_tests_properties(wine_prefix PROPERTIES
    FIXTURES_SETUP wine ENVIRONMENT "${TAVILUNE_WINE_ENVIRONMENT}" LABELS windows RESOURCE_LOCK wine_prefix)
endif()

# A core test: plain C++, no display. Under Wine a test program runs whole, as one test:
# every start of a Windows program there costs a good part of a second.
function(tavilune_add_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    # One Wine prefix: its tests take turns, as the end-to-end ones end all of its programs.
    set_tests_properties(${name} PROPERTIES
      FIXTURES_REQUIRED wine ENVIRONMENT "${TAVILUNE_WINE_ENVIRONMENT}" LABELS windows RESOURCE_LOCK wine_prefix)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# A GUI test: runs in-process on Qt's offscreen platform unless told otherwise.
function(tavilune_add_gui_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${TEST_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/gui_test_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} Qt6::Widgets GTest::gtest GTest::gmock)
  if(TEST_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
