# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE). A Debian package must link
# the system's libjpeg, so that the distribution's fixes to the decoder reach it; a build that
# embeds the static library makes no Debian package.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_PIPECALC_EMBEDS_JPEG)
    message(FATAL_ERROR "This build embeds libjpeg, which a Debian package must not: configure it with "
                        "-DPIPECALC_STATIC_JPEG=OFF, as tools/make-package does.")
endif()
