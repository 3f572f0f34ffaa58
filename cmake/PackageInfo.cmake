# What every package of the calculator says of itself, whatever its kind.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME pipecalc)
set(CPACK_PACKAGE_VENDOR "ООО ПКФ «Омрелит»")
set(CPACK_PACKAGE_CONTACT "${SUPPLIER_MAIL}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Length and mass of steel pipe from a catalogue of sizes")
include(CatalogueSizes)
set(CPACK_PACKAGE_DESCRIPTION "Pick a pipe type, an outer diameter and a wall thickness from the
built-in catalogue of ${PIPECALC_CATALOGUE_SIZES} sizes, type a length in metres or a mass in
kilograms, and the calculator gives the other quantity. The window also
tells about the pipe supplier and links to its e-mail address and web site.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${SUPPLIER_SITE}")
# The day this version was released, for the metainfo's release entry.
set(PIPECALC_RELEASE_DATE 2026-12-22)
