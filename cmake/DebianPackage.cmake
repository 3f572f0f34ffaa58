# The Debian package: `cpack -G DEB` in a build folder. Its dependencies are what dpkg-shlibdeps
# finds the program linked against and Qt's translations, which the program loads at run time for
# Qt's own texts in Russian; it recommends the two other packages that it loads without linking
# them: the layout's faces and Qt's Wayland platform.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_VENDOR} <${SUPPLIER_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
if(PIPECALC_STATIC_JPEG AND JPEG_STATIC_LIBRARY)
    set(CPACK_PIPECALC_EMBEDS_JPEG ON)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianPackageChecks.cmake)
