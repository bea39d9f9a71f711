# Run by CPack after staging a package's files and before packing them: every file and folder
# gets the commit's time, so the package does not depend on when the tree was built or staged.
if(NOT CPACK_PELLOMAR_SOURCE_DATE_EPOCH)
    return()
endif()
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT IS_DIRECTORY "${staged}")
    set(staged "${CPACK_TEMPORARY_DIRECTORY}")
endif()
execute_process(
    COMMAND find "${staged}" -exec touch -h -d "@${CPACK_PELLOMAR_SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
