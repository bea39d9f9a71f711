# GoogleTest from Debian's source package, so the native and the cross builds use the same one.
set(PELLOMAR_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
if(NOT TARGET GTest::gtest_main)
    if(NOT EXISTS "${PELLOMAR_GTEST_SOURCE_DIR}/CMakeLists.txt")
        message(FATAL_ERROR "GoogleTest sources not found in ${PELLOMAR_GTEST_SOURCE_DIR} "
                            "(Debian package googletest).")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory("${PELLOMAR_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_deps/googletest"
                     EXCLUDE_FROM_ALL SYSTEM)
endif()

# A native test program runs on a session bus of its own, which ends with it: Qt's accessibility
# bridge looks for one, and where none runs libdbus may start a bus that outlives the test.
# Tests of the accessibility (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) find AT-SPI through it.
set(PELLOMAR_TEST_LAUNCHER "")
if(NOT CMAKE_CROSSCOMPILING AND NOT PELLOMAR_FRONT_END STREQUAL "none")
    pellomar_find_program(PELLOMAR_DBUS_RUN_SESSION dbus-daemon REQUIRED NAMES dbus-run-session)
    set(PELLOMAR_TEST_LAUNCHER "${PELLOMAR_DBUS_RUN_SESSION}" --)
endif()

include(GoogleTest)

# One CTest entry per test case, named PROGRAM.Suite.Case: `ctest -R Suite.Case` runs one case,
# `ctest -R '^PROGRAM\.'` one program. ctest lists a program's cases just before it runs them
# (PRE_TEST), so building never runs a test program (nor Wine). The listing and each case run
# through the program's CROSSCOMPILING_EMULATOR: under a cross build the emulator, natively the
# launcher (used natively too under the policies of CMake 3.25, CMP0158 unset).
#   pellomar_add_test(PROGRAM SOURCES file... LIBRARIES library... [ENVIRONMENT VAR=VALUE...])
function(pellomar_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;ENVIRONMENT")
    add_executable(${name} ${arg_SOURCES})
    if(CMAKE_CROSSCOMPILING AND WIN32)
        target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/started_mark_win32.cpp")
    endif()
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    pellomar_strict_warnings(${name})
    if(PELLOMAR_TEST_LAUNCHER)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${PELLOMAR_TEST_LAUNCHER}")
    endif()
    pellomar_add_test_cases(${name} ${name} ENVIRONMENT ${arg_ENVIRONMENT})
endfunction()

# The cases of PROGRAM (or those FILTER picks) as the entries ENTRY.Suite.Case: a program's own,
# or a variant that runs them in another environment.
#   pellomar_add_test_cases(ENTRY PROGRAM [FILTER PATTERN] [ENVIRONMENT VAR=VALUE...])
function(pellomar_add_test_cases entry program)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FILTER" "ENVIRONMENT")
    set(filter "")
    if(arg_FILTER)
        set(filter TEST_FILTER "${arg_FILTER}")
    endif()
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         TEST_PREFIX "${entry}." TEST_LIST ${entry}_cases ${filter}
                         NO_PRETTY_TYPES NO_PRETTY_VALUES
                         EXTRA_ARGS --gtest_brief=1)
    # gtest_discover_tests splits a property's list (ENVIRONMENT) into words: the properties are
    # set once ctest has read the cases, from a file read after the cases' own.
    set(properties "${CMAKE_CURRENT_BINARY_DIR}/${entry}_properties.cmake")
    file(WRITE "${properties}"
         "if(${entry}_cases)\n"
         "  set_tests_properties(\${${entry}_cases} PROPERTIES TIMEOUT 300\n"
         "                       ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()
