# Packages: a .deb on Linux; on Windows a .zip and an installer.

# A BMP of WIDTH x HEIGHT pixels: the program's icon of SIZE pixels centred on white. It carries
# the commit's time, since the installer stores the time of every file it unpacks, its own
# pictures too.
function(pellomar_installer_bitmap bmp width height size)
    set(commit_time "")
    if(PELLOMAR_SOURCE_DATE_EPOCH)
        set(commit_time COMMAND touch -d "@${PELLOMAR_SOURCE_DATE_EPOCH}" "${bmp}")
    endif()
    pellomar_find_program(PELLOMAR_RSVG_CONVERT librsvg2-bin REQUIRED NAMES rsvg-convert)
    pellomar_find_program(PELLOMAR_PNGTOPNM netpbm REQUIRED NAMES pngtopnm)
    pellomar_find_program(PELLOMAR_PNMPAD netpbm REQUIRED NAMES pnmpad)
    pellomar_find_program(PELLOMAR_PPMTOBMP netpbm REQUIRED NAMES ppmtobmp)
    cmake_path(GET bmp PARENT_PATH folder)
    add_custom_command(OUTPUT "${bmp}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
        COMMAND "${PELLOMAR_RSVG_CONVERT}" --width=${size} --height=${size} --background-color=white
                --output "${bmp}.png" "${PELLOMAR_ICON_SVG}"
        COMMAND sh -c "\"$1\" \"$2\" | \"$3\" -white -width=$4 -height=$5 | \"$6\" -bpp=24 >\"$7\""
                sh "${PELLOMAR_PNGTOPNM}" "${bmp}.png" "${PELLOMAR_PNMPAD}" ${width} ${height}
                "${PELLOMAR_PPMTOBMP}" "${bmp}"
        ${commit_time}
        DEPENDS "${PELLOMAR_ICON_SVG}"
        COMMENT "Drawing the installer's ${width}x${height} picture"
        VERBATIM)
endfunction()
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
    "the program, so its first start names real files."
    "."
    "The Pellomar tool itself is not included: it is a separate program, which"
    "the tester needs to run and looks for in /opt/Korvalen/Pellomar,"
    "/usr/local/Korvalen/Pellomar, /usr/local/bin and /usr/bin.")
set(CPACK_PACKAGE_VERSION "${PELLOMAR_VERSION}")
set(CPACK_STRIP_FILES ON)
# A SHA-256 file beside every package.
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Two packings of one commit give the same bytes: every file staged for a package carries the
# commit's time, and so do the packages' own entries (SOURCE_DATE_EPOCH, set for each generator).
set(CPACK_PELLOMAR_SOURCE_DATE_EPOCH "${PELLOMAR_SOURCE_DATE_EPOCH}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/package-file-times.cmake")
# The installer's own name, and the time stamps of each generator.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-per-generator.cmake")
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
    set(CPACK_PACKAGE_FILE_NAME "PellomarTester-${PELLOMAR_VERSION}-windows")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Korvalen\\PellomarTester")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Korvalen PellomarTester")
    set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
    # Our own installer script (packaging/nsis/NSIS.template.in): one Start-menu entry that
    # starts in the user's Documents, a complete Apps entry, nothing left after the uninstall.
    list(PREPEND CMAKE_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/nsis")
    # A 64-bit program, so a 64-bit installer: it writes to the 64-bit Program Files and
    # registry without redirection.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_PACKAGE_NAME "Pellomar Tester")
    set(CPACK_NSIS_DISPLAY_NAME "Pellomar Tester")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "PellomarTester.exe")
    set(CPACK_NSIS_MUI_ICON "${PROJECT_BINARY_DIR}/app/win32/pellomar_tester.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_BINARY_DIR}/app/win32/pellomar_tester.ico")
    set(CPACK_NSIS_CONTACT "${CPACK_PACKAGE_CONTACT}")
    set(CPACK_NSIS_URL_INFO_ABOUT "https://korvalen.invalid/pellomar-tester/")
    set(CPACK_PELLOMAR_FILE_VERSION "${PELLOMAR_FILE_VERSION}")
    # The uninstaller is written at install time: NSIS signs the one it will write while making
    # the installer (!uninstfinalize), then the installer itself (!finalize).
    set(CPACK_PELLOMAR_NSIS_SIGNING "")
    if(PELLOMAR_SIGNING)
        pellomar_sign_command(sign_uninstaller "%1" "PellomarTester Uninstall")
        pellomar_sign_command(sign_setup "%1" "PellomarTester Setup")
        set(CPACK_PELLOMAR_NSIS_SIGNING
            "!uninstfinalize '${sign_uninstaller}'\n  !finalize '${sign_setup}'")
    endif()
    # The installer's pictures: the program's icon on white, in place of NSIS's stock bitmaps.
    set(CPACK_PELLOMAR_WELCOME_BITMAP "${PROJECT_BINARY_DIR}/packaging/installer-welcome.bmp")
    set(CPACK_PELLOMAR_HEADER_BITMAP "${PROJECT_BINARY_DIR}/packaging/installer-header.bmp")
    pellomar_installer_bitmap("${CPACK_PELLOMAR_WELCOME_BITMAP}" 164 314 128)
    pellomar_installer_bitmap("${CPACK_PELLOMAR_HEADER_BITMAP}" 150 57 48)
    add_custom_target(pellomar_installer_bitmaps ALL
        DEPENDS "${CPACK_PELLOMAR_WELCOME_BITMAP}" "${CPACK_PELLOMAR_HEADER_BITMAP}")
else()
    set(CPACK_GENERATOR "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
    set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
    set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
    # dpkg-shlibdeps declares the Qt libraries the program links against.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The open buttons hand documents to xdg-open; in a Wayland session without X, Qt needs its
    # Wayland plugin to show the window at all.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
endif()

include(CPack)
