# Debian's usual hardening for optimised builds, the flags dpkg-buildflags gives with
# hardening=+all: fortified libc calls, stack protector, format checks; for the Linux program
# also PIE and a read-only GOT bound at start. The Windows linker already makes a relocatable
# program (ASLR, high entropy) with data that never runs; it is told that the program needs no
# Terminal Server compatibility shims.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

# Only Release: fortification needs optimisation, and it would hide what the sanitizers find.
# Debian's -O2 too, after CMake's -O3 on the command line, so it wins: at -O3 GCC 12 warns
# falsely (-Wrestrict) inside libstdc++'s own string code.
set(pellomar_hardening
    -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
    -Werror=format-security)
add_compile_options("$<$<CONFIG:Release>:${pellomar_hardening}>")

if(MINGW)
    # mingw-w64 takes the checks of both from libssp, which the flag links in.
    add_link_options("$<$<CONFIG:Release>:-fstack-protector-strong>" LINKER:--tsaware)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options("$<$<CONFIG:Release>:LINKER:-z,relro;LINKER:-z,now>")
