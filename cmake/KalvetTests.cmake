# SPDX-License-Identifier: MIT
# kalvet_discover_tests(target [ENVIRONMENT VAR=VALUE...] [gtest_discover_tests
# options...]): registers a GoogleTest program's tests. In a cross build for
# Windows the program runs under Wine (the emulator of
# cmake/KalvetWindows.cmake): it is listed when ctest starts rather than at
# build time, and the tests share the fixture `wine`, whose cleanup stops the
# prefix's wineserver.
#
# The environment is set on the discovered tests by a script of its own that
# ctest includes after the discovery: gtest_discover_tests flattens its
# PROPERTIES into one list, so a list value such as "A=1;B=2" would keep only
# its first item there.
function(kalvet_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
  set(list_var ${target}_TESTS)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS} TEST_LIST ${list_var}
      DISCOVERY_MODE PRE_TEST PROPERTIES FIXTURES_REQUIRED wine LABELS windows)
  else()
    gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS} TEST_LIST ${list_var})
  endif()
  if(arg_ENVIRONMENT)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${script} "if(${list_var})\n"
      "  set_tests_properties(\${${list_var}} PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()

# The Wine prefix, made at build time, and the cleanup of the fixture
# `wine`. A test of a Windows program outside GoogleTest sets
# FIXTURES_REQUIRED wine itself.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  add_custom_command(OUTPUT ${KALVET_WINE_PREFIX}/.kalvet-ready
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/make_prefix.sh ${KALVET_WINE64} ${KALVET_WINE_PREFIX}
    COMMENT "Making the Wine prefix of the Windows tests")
  add_custom_target(wine_prefix ALL DEPENDS ${KALVET_WINE_PREFIX}/.kalvet-ready)
  add_test(NAME wine_stop_server
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/stop_wine.sh ${KALVET_WINE64} ${KALVET_WINE_PREFIX})
  set_tests_properties(wine_stop_server PROPERTIES FIXTURES_CLEANUP wine LABELS windows)
endif()

# kalvet_unit_tests(target LIBRARIES libraries... SOURCES files...): a
# GoogleTest program of a library's unit tests, the x87 precision check
# first, with its tests registered. Platform-only sources are added by the
# caller (target_sources).
function(kalvet_unit_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;SOURCES")
  add_executable(${target} ${PROJECT_SOURCE_DIR}/tests/sysutils/precision_environment.cpp ${arg_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  kalvet_warnings(${target})
  kalvet_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
