# Read by CPack once for each generator.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "PellomarTester-${CPACK_PACKAGE_VERSION}-windows-setup")
endif()
