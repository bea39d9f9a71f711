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

# One CTest entry per test program; under a cross build CMake runs it through the emulator.
function(pellomar_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    if(CMAKE_CROSSCOMPILING AND WIN32)
        target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/started_mark_win32.cpp")
    endif()
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    pellomar_strict_warnings(${name})
    if(PELLOMAR_TEST_LAUNCHER)
        add_test(NAME ${name} COMMAND ${PELLOMAR_TEST_LAUNCHER} $<TARGET_FILE:${name}>
                                      --gtest_brief=1)
    else()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
