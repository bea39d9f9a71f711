# Read by CPack once for each generator.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "PellomarTester-${CPACK_PACKAGE_VERSION}-windows-setup")
    # The .zip's one folder means nothing to an installer.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()

# The packages' own time stamps are the commit's, unless the caller chose a time.
if(CPACK_PELLOMAR_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PELLOMAR_SOURCE_DATE_EPOCH}")
endif()
