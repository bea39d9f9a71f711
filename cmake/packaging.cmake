# Packages: a .deb on Linux; on Windows a .zip and an installer.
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
# Values reach CPack exactly as written here: backslashes of Windows paths included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")

if(WIN32)
    # The .zip: one folder holding PellomarTester.exe, its demo files, README.txt and
    # LICENSE.txt, to unpack anywhere.
    # The installer (Debian's makensis): the same files in Program Files, a Start-menu entry,
    # an uninstaller.
    set(CPACK_GENERATOR "ZIP;NSIS")
    set(CPACK_PACKAGE_FILE_NAME "PellomarTester-${PROJECT_VERSION}-windows")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    # The installer's own name, so it is never mistaken for the program.
    set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Korvalen\\PellomarTester")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Korvalen PellomarTester")
    set(CPACK_PACKAGE_EXECUTABLES "PellomarTester" "Pellomar Tester")
    set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
    # A 64-bit program, so a 64-bit installer: it writes to the 64-bit Program Files and
    # registry without redirection.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
    set(CPACK_NSIS_PACKAGE_NAME "Pellomar Tester")
    set(CPACK_NSIS_DISPLAY_NAME "Pellomar Tester ${PROJECT_VERSION}")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "PellomarTester.exe")
    set(CPACK_NSIS_MUI_ICON "${PROJECT_BINARY_DIR}/app/win32/pellomar_tester.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_BINARY_DIR}/app/win32/pellomar_tester.ico")
    set(CPACK_NSIS_CONTACT "${CPACK_PACKAGE_CONTACT}")
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    # The uninstaller removes the folder it installed to; the Korvalen folder above it goes too
    # once empty (RMDir without /r), so nothing the install made is left. This hook runs after
    # the install folder is gone.
    set(CPACK_NSIS_DELETE_ICONS_EXTRA "RMDir \"$PROGRAMFILES64\\Korvalen\"")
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
