# Strict warnings, as errors, on our own targets only (never on GoogleTest or Qt). No
# -Wnull-dereference: at -O3 GCC 12 raises it falsely inside libstdc++ streams.
function(pellomar_strict_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /WX /permissive- /utf-8)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
            -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
            -Wimplicit-fallthrough -Werror)
    endif()
endfunction()
