# Packages: a .deb on Linux, a .zip on Windows.
set(CPACK_PACKAGE_NAME "pellomar-tester")
set(CPACK_PACKAGE_VENDOR "Korvalen")
set(CPACK_PACKAGE_CONTACT "Korvalen Support <support@korvalen.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 79 characters, as a Debian description wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "PellomarTester collects the file names and options of a Pellomar run in one"
    "window, checks that the named files exist, shows the tool's command line and"
    "starts the tool. Three buttons open the input PDF, the output PDF and the"
    "tool's log with the associated application. Demo files are installed beside"
    "the program, so its first start names real files.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")

if(WIN32)
    # One folder holding PellomarTester.exe and its demo files: unpack anywhere and start.
    set(CPACK_GENERATOR "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "PellomarTester-${PROJECT_VERSION}-windows")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    set(CPACK_GENERATOR "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
    set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
    set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
    # dpkg-shlibdeps declares the Qt libraries the program links against.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The open buttons hand documents to xdg-open.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()

include(CPack)
