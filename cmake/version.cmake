# What a build calls itself, from the top project()'s version and, where the sources are a git
# checkout, the commit built. A release is the commit that gave CHANGELOG.md the section of
# project()'s version; git tags need not travel with the repository, that section does.
#
#   PELLOMAR_VERSION              0.2.0 for the release commit, 0.2.1~dev.20261224.eff840d for a
#                                 later one (above the release, below the next), the plain
#                                 version for sources without git
#   PELLOMAR_FILE_VERSION         four numbers for Windows' version fields, the same version:
#                                 0.2.0.0 for the release, 0.2.1.N for the Nth commit after it
#                                 (PELLOMAR_FILE_VERSION_MAJOR, _MINOR, _PATCH, _BUILD each)
#   PELLOMAR_PRERELEASE           ON for a build of a commit that is not a release
#   PELLOMAR_VERSION_DATE         the built commit's date, 2026-12-24; PELLOMAR_CHANGELOG_DATE
#                                 the same time as Debian's changelog writes it
#   PELLOMAR_SOURCE_DATE_EPOCH    the built commit's time, so that packages of one commit are
#                                 byte-identical (empty without git)

set(PELLOMAR_VERSION "${PROJECT_VERSION}")
set(PELLOMAR_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(PELLOMAR_SOURCE_DATE_EPOCH "")

find_package(Git QUIET)
function(pellomar_git out_var)
    execute_process(COMMAND "${GIT_EXECUTABLE}" ${ARGN}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(output "")
    endif()
    set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# Dates of the commit's time, in UTC (string(TIMESTAMP) takes the time from SOURCE_DATE_EPOCH).
function(pellomar_commit_time out_var format)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    if(PELLOMAR_SOURCE_DATE_EPOCH)
        set(ENV{SOURCE_DATE_EPOCH} "${PELLOMAR_SOURCE_DATE_EPOCH}")
    endif()
    string(TIMESTAMP time "${format}" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(${out_var} "${time}" PARENT_SCOPE)
endfunction()

# Only the sources' own repository counts: a tarball unpacked inside another one has none.
set(head "")
if(GIT_FOUND)
    pellomar_git(top rev-parse --show-toplevel)
    if(top)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
    endif()
    if(top AND top STREQUAL source)
        pellomar_git(head rev-parse --verify --quiet HEAD)
    endif()
endif()
if(head)
    pellomar_git(PELLOMAR_SOURCE_DATE_EPOCH log -1 --format=%ct HEAD)
    pellomar_commit_time(commit_day "%Y%m%d")
    pellomar_git(short rev-parse --short=7 HEAD)
    # The commit that added this version's section to the changelog.
    pellomar_git(release log --format=%H -S "## [${PROJECT_VERSION}]" -- CHANGELOG.md)
    string(REGEX REPLACE ".*\n" "" release "${release}")

    if(release STREQUAL head)
        # The release itself.
    elseif(release)
        pellomar_git(since rev-list --count "${release}..HEAD")
        math(EXPR next_patch "${PROJECT_VERSION_PATCH} + 1")
        set(base "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch}")
    else()
        # project() names the next release, whose section is not written yet.
        pellomar_git(since rev-list --count HEAD)
        set(base "${PROJECT_VERSION}")
    endif()
    if(NOT release STREQUAL head)
        if(since GREATER 65535)
            set(since 65535)
        endif()
        set(PELLOMAR_VERSION "${base}~dev.${commit_day}.${short}")
        set(PELLOMAR_FILE_VERSION "${base}.${since}")
    endif()

    # A commit or a branch switched to changes the version: configure again then.
    foreach(ref IN ITEMS HEAD logs/HEAD)
        pellomar_git(path rev-parse --git-path "${ref}")
        cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
        if(EXISTS "${path}")
            set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                         "${path}")
        endif()
    endforeach()
endif()
pellomar_commit_time(PELLOMAR_VERSION_DATE "%Y-%m-%d")
pellomar_commit_time(PELLOMAR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000")

string(REPLACE "." ";" file_version_numbers "${PELLOMAR_FILE_VERSION}")
list(GET file_version_numbers 0 PELLOMAR_FILE_VERSION_MAJOR)
list(GET file_version_numbers 1 PELLOMAR_FILE_VERSION_MINOR)
list(GET file_version_numbers 2 PELLOMAR_FILE_VERSION_PATCH)
list(GET file_version_numbers 3 PELLOMAR_FILE_VERSION_BUILD)
set(PELLOMAR_PRERELEASE OFF)
if(PELLOMAR_VERSION MATCHES "~dev\\.")
    set(PELLOMAR_PRERELEASE ON)
endif()

message(STATUS "PellomarTester ${PELLOMAR_VERSION} (file version ${PELLOMAR_FILE_VERSION})")

# The linker writes no time of its own into a Windows program, so a rebuild gives the same bytes.
if(MINGW)
    add_link_options(LINKER:--no-insert-timestamp)
endif()

# The tools the build runs take the commit's time (the caller's SOURCE_DATE_EPOCH where given)
# for what they would stamp with a file's time: Qt's resource compiler stores one for every file,
# and the icons it packs are rendered at build time, so a clean rebuild would differ.
set(PELLOMAR_BUILD_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(PELLOMAR_BUILD_EPOCH STREQUAL "")
    set(PELLOMAR_BUILD_EPOCH "${PELLOMAR_SOURCE_DATE_EPOCH}")
endif()
if(NOT PELLOMAR_BUILD_EPOCH STREQUAL "")
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
                 "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${PELLOMAR_BUILD_EPOCH}")
endif()

# For the package stage: what this build calls itself.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/version.txt"
     CONTENT "@PELLOMAR_VERSION@ @PELLOMAR_FILE_VERSION@\n" @ONLY)
