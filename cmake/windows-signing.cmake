# Authenticode signatures for the Windows program, its uninstaller and its installer, made with
# osslsigncode when a certificate and its key are given (PELLOMAR_SIGN_CERT, PELLOMAR_SIGN_KEY,
# as cache variables or in the environment when configuring). The signing time is fixed, the
# commit's unless PELLOMAR_SIGN_TIME names another, so one certificate gives the same bytes at
# every build. Without a certificate the packages are unsigned, and the configure step says so.
#
#   PELLOMAR_SIGNING          ON when the packages are signed
#   pellomar_sign_command()   the command that signs one file in place, for a given description

set(PELLOMAR_SIGN_CERT "" CACHE FILEPATH
    "Certificate (PEM or DER) the Windows packages are signed with; or the environment's PELLOMAR_SIGN_CERT")
set(PELLOMAR_SIGN_KEY "" CACHE FILEPATH
    "The certificate's private key, unencrypted; or the environment's PELLOMAR_SIGN_KEY")
set(PELLOMAR_SIGN_TIME "" CACHE STRING "Signing time in Unix seconds (default: the commit's time)")

set(pellomar_sign_cert "${PELLOMAR_SIGN_CERT}")
set(pellomar_sign_key "${PELLOMAR_SIGN_KEY}")
if(pellomar_sign_cert STREQUAL "")
    set(pellomar_sign_cert "$ENV{PELLOMAR_SIGN_CERT}")
endif()
if(pellomar_sign_key STREQUAL "")
    set(pellomar_sign_key "$ENV{PELLOMAR_SIGN_KEY}")
endif()

set(PELLOMAR_SIGNING OFF)
if(pellomar_sign_cert STREQUAL "" AND pellomar_sign_key STREQUAL "")
    message(STATUS "Windows packages: unsigned (no PELLOMAR_SIGN_CERT and PELLOMAR_SIGN_KEY given)")
    return()
endif()
foreach(file IN ITEMS "${pellomar_sign_cert}" "${pellomar_sign_key}")
    if(file STREQUAL "" OR NOT EXISTS "${file}")
        message(FATAL_ERROR "Signing needs both PELLOMAR_SIGN_CERT and PELLOMAR_SIGN_KEY, as "
                            "existing files; found '${pellomar_sign_cert}' and '${pellomar_sign_key}'.")
    endif()
endforeach()
pellomar_find_program(PELLOMAR_OSSLSIGNCODE osslsigncode REQUIRED NAMES osslsigncode)
set(pellomar_sign_time "${PELLOMAR_SIGN_TIME}")
if(pellomar_sign_time STREQUAL "")
    set(pellomar_sign_time "${PELLOMAR_SOURCE_DATE_EPOCH}")
endif()
set(PELLOMAR_SIGNING ON)
message(STATUS "Windows packages: signed with ${pellomar_sign_cert}, signing time "
               "'${pellomar_sign_time}'")

# The command that signs FILE with DESCRIPTION, as double-quoted words: one line for a shell
# (NSIS's !finalize) and arguments for CMake's execute_process alike.
function(pellomar_sign_command out_var file description)
    set(${out_var}
        "\"${CMAKE_COMMAND}\" \"-DOSSLSIGNCODE=${PELLOMAR_OSSLSIGNCODE}\" \"-DCERT=${pellomar_sign_cert}\" \"-DKEY=${pellomar_sign_key}\" \"-DTIME=${pellomar_sign_time}\" \"-DDESCRIPTION=${description}\" \"-DFILE=${file}\" -P \"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sign-windows-file.cmake\""
        PARENT_SCOPE)
endfunction()
