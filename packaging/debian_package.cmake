# The Debian package, vesk_VERSION_ARCH.deb (scripts/package.sh builds it): the
# install above under /usr, its dependencies taken by dpkg-shlibdeps from the
# shared libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The VESK Magazine crew <crew@vesk.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for a text-mode disk magazine, issue x005")
set(CPACK_PACKAGE_DESCRIPTION "VESK Magazine is a disk magazine in the style of the DOS scene: an\n\
80x25 colour text screen with an intro that fades in and out, a lightbar\n\
main menu over built-in art screens, reading sections, a scrolling\n\
article viewer, export of an article to a text or ANSI file, 17 screen\n\
fonts and MOD music. This package holds the reader, vesk-pack (the\n\
editors' tool for the issue's data file) and the sample issue x005.\n\
.\n\
The reader shows its screen in a window (SDL2, VGA text mode pixel for\n\
pixel), in a terminal (also over SSH) or on a headless machine driven by\n\
key scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WebAddress})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian's own forms, applied to the staged files only: manual pages and the
# changelog compressed (gzip -9n, so the same input gives the same bytes).
set(CPACK_VESK_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian_staging.cmake)
include(CPack)
