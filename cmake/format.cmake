# format-check: fails where a C++ source of ours is not as .clang-format writes it; a dry run,
# nothing is changed. format-fix: rewrites those same sources as .clang-format writes them. The
# generated tables are written by their generators.
pellomar_find_program(PELLOMAR_CLANG_FORMAT clang-format NAMES clang-format clang-format-14)
file(GLOB_RECURSE pellomar_formatted_sources CONFIGURE_DEPENDS
     LIST_DIRECTORIES false RELATIVE "${PROJECT_SOURCE_DIR}"
     "${PROJECT_SOURCE_DIR}/app/*.cpp" "${PROJECT_SOURCE_DIR}/app/*.h"
     "${PROJECT_SOURCE_DIR}/bench/*.cpp" "${PROJECT_SOURCE_DIR}/bench/*.h"
     "${PROJECT_SOURCE_DIR}/core/*.cpp" "${PROJECT_SOURCE_DIR}/core/*.h"
     "${PROJECT_SOURCE_DIR}/host/*.cpp" "${PROJECT_SOURCE_DIR}/host/*.h"
     "${PROJECT_SOURCE_DIR}/platform/*.cpp" "${PROJECT_SOURCE_DIR}/platform/*.h"
     "${PROJECT_SOURCE_DIR}/tests/*.cpp" "${PROJECT_SOURCE_DIR}/tests/*.h"
     "${PROJECT_SOURCE_DIR}/window/*.cpp" "${PROJECT_SOURCE_DIR}/window/*.h")
list(REMOVE_ITEM pellomar_formatted_sources core/hidden_characters_table.h
     core/quote_lookalikes_table.h)
if(PELLOMAR_CLANG_FORMAT)
    add_custom_target(format-check
        COMMAND "${PELLOMAR_CLANG_FORMAT}" --dry-run --Werror ${pellomar_formatted_sources}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Checking the sources against .clang-format"
        VERBATIM)
    add_custom_target(format-fix
        COMMAND "${PELLOMAR_CLANG_FORMAT}" -i ${pellomar_formatted_sources}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Formatting the sources as .clang-format writes them"
        VERBATIM)
else()
    foreach(target IN ITEMS format-check format-fix)
        add_custom_target(${target}
            COMMAND "${CMAKE_COMMAND}" -E echo "clang-format not found (Debian package clang-format)"
            COMMAND "${CMAKE_COMMAND}" -E false
            VERBATIM)
    endforeach()
endif()
