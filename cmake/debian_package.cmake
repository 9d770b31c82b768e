# A Debian package of what `cmake --install` puts in place (scripts/package makes it). The
# libraries it needs come from dpkg-shlibdeps; Qt's SVG image plugin and xdg-open are
# loaded or run, not linked, so they are recommended by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavilune)
set(CPACK_PACKAGE_VENDOR Tavilune)
set(CPACK_PACKAGE_CONTACT "Tavilune maintainers <tavilune@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Launcher bar: a row of ten buttons that open programs and documents")
set(CPACK_PACKAGE_DESCRIPTION "A small frameless window with a row of ten square buttons, each
showing the icon of a program or document and opening it when clicked; one
hundred buttons in ten rows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
