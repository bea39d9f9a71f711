# Debian's usual hardening for optimised builds of the Linux program, the flags dpkg-buildflags
# gives with hardening=+all: fortified libc calls, stack protector, format checks, PIE, and a
# read-only GOT bound at start.
if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Only Release: fortification needs optimisation, and it would hide what the sanitizers find.
# Debian's -O2 too, after CMake's -O3 on the command line, so it wins: at -O3 GCC 12 warns
# falsely (-Wrestrict) inside libstdc++'s own string code.
add_compile_options(
    "$<$<CONFIG:Release>:-O2;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong;-Wformat;-Werror=format-security>")
add_link_options("$<$<CONFIG:Release>:LINKER:-z,relro;LINKER:-z,now>")
