# pellomar_find_program(VAR PACKAGE [REQUIRED] NAMES name...): find_program that names the Debian
# package bringing the program when it is missing. scripts/check-deps.sh reads these calls and
# checks that each package is installed by a default group of scripts/install-deps.sh.
function(pellomar_find_program var package)
    cmake_parse_arguments(PARSE_ARGV 2 arg "REQUIRED" "" "NAMES")
    find_program(${var} NAMES ${arg_NAMES})
    if(NOT ${var} AND arg_REQUIRED)
        list(GET arg_NAMES 0 name)
        message(FATAL_ERROR "${name} not found (Debian package ${package}; "
                            "bash scripts/install-deps.sh installs it).")
    endif()
endfunction()
