# Signs the Windows program FILE in place: osslsigncode with the certificate CERT and its key KEY,
# a SHA-256 digest, the description DESCRIPTION and, where given, the signing time TIME.
set(time_arguments "")
if(NOT TIME STREQUAL "")
    set(time_arguments -time "${TIME}")
endif()
file(REMOVE "${FILE}.signed")
execute_process(
    COMMAND "${OSSLSIGNCODE}" sign -certs "${CERT}" -key "${KEY}" -h sha256 -n "${DESCRIPTION}"
            ${time_arguments} -in "${FILE}" -out "${FILE}.signed"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    file(REMOVE "${FILE}.signed")
    message(FATAL_ERROR "osslsigncode could not sign ${FILE}:\n${output}")
endif()
file(RENAME "${FILE}.signed" "${FILE}")
