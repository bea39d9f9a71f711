# Strict warnings on our own targets only (never on GoogleTest or Qt). No -Wnull-dereference: at
# -O3 GCC 12 raises it falsely inside libstdc++ streams. Warnings stop the build only where a
# developer's preset asks: a newer compiler's new warning must not break a user's build.
option(PELLOMAR_WARNINGS_AS_ERRORS "Make the strict warnings of our own targets errors" OFF)

function(pellomar_strict_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8
                                                 $<$<BOOL:${PELLOMAR_WARNINGS_AS_ERRORS}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
            -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
            -Wimplicit-fallthrough $<$<BOOL:${PELLOMAR_WARNINGS_AS_ERRORS}>:-Werror>)
    endif()
endfunction()
