# THIRD-PARTY-NOTICES.txt in the build folder: what of other authors ships with the program, under
# which licences, and the exact source it was built from (the Debian source packages, their files'
# SHA-256 sums, the project's changes to Qt and Qt's configure options), then the full licence and
# copyright texts. Made from resources/third-party-notices.txt.in and the folder that the build of
# Qt and libjpeg-turbo fills (PIPECALC_THIRD_PARTY, see tools/windows/dependencies.sh). As Windows'
# Notepad reads it everywhere: UTF-8 with a byte order mark, lines ended by CR LF.

set(third_party ${PIPECALC_THIRD_PARTY})
set(template ${PROJECT_SOURCE_DIR}/resources/third-party-notices.txt.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
foreach(part IN ITEMS qt6-base.source qt6-base.configure qt6-base.patch qt6-translations.source
                      qt6-translations.copyright libjpeg-turbo.source libjpeg-turbo.configure runtime.packages
                      compiler.version)
    if(NOT EXISTS ${third_party}/${part})
        message(FATAL_ERROR "${third_party} lacks ${part}: not a folder that tools/windows/dependencies.sh made")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${third_party}/${part})
endforeach()

# Debian's permanent archive of every source package version.
function(snapshot_address package version out)
    string(REPLACE "+" "%2B" version "${version}")
    string(REPLACE ":" "%3A" version "${version}")
    set(${out} "https://snapshot.debian.org/package/${package}/${version}/" PARENT_SCOPE)
endfunction()

# A source description (its first line the package and version, then `sha256sum` lines): the
# package, its version, an indented list of its files and the snapshot address.
function(read_source file prefix)
    file(STRINGS ${file} lines)
    list(POP_FRONT lines first)
    string(REPLACE " " ";" first "${first}")
    list(GET first 0 package)
    list(GET first 1 version)
    set(files "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([0-9a-f]+)  (.+)$")
            string(APPEND files "     ${CMAKE_MATCH_2}\n       SHA-256 ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    string(REGEX REPLACE "^[0-9]+:" "" upstream "${version}")
    string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
    snapshot_address(${package} ${version} snapshot)
    set(${prefix}_SOURCE_PACKAGE "${package} ${version}" PARENT_SCOPE)
    set(${prefix}_SOURCE_PACKAGE_APT "${package}=${version}" PARENT_SCOPE)
    string(REGEX REPLACE "\n$" "" files "${files}")
    set(${prefix}_SOURCE_FILES "${files}" PARENT_SCOPE)
    set(${prefix}_UPSTREAM_VERSION "${upstream}" PARENT_SCOPE)
    set(${prefix}_SNAPSHOT "${snapshot}" PARENT_SCOPE)
endfunction()

read_source(${third_party}/qt6-base.source QT)
read_source(${third_party}/qt6-translations.source QT_TRANSLATIONS)
read_source(${third_party}/libjpeg-turbo.source JPEG)
set(QT_VERSION ${Qt6_VERSION})
# Debian's mingw-w64 compilers tell their major version alone; the package's version is whole.
file(STRINGS ${third_party}/compiler.version compiler_version)
string(REGEX MATCH "^[0-9.]+" GCC_VERSION "${compiler_version}")
get_target_property(style_location ${style_plugin} LOCATION)
get_filename_component(QT_STYLE_PLUGIN "${style_location}" NAME)

# Options, one a line, as indented lines of a few each.
function(option_lines file indent out)
    file(STRINGS ${file} options)
    set(text "")
    set(line "")
    foreach(option IN LISTS options)
        string(LENGTH "${line} ${option}" length)
        if(line AND length GREATER 88)
            string(APPEND text "${indent}${line}\n")
            set(line "")
        endif()
        if(line)
            string(APPEND line " ")
        endif()
        string(APPEND line "${option}")
    endforeach()
    string(APPEND text "${indent}${line}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
option_lines(${third_party}/qt6-base.configure "     " QT_CONFIGURE)
option_lines(${third_party}/libjpeg-turbo.configure "   " JPEG_OPTIONS)

# The runtime's packages: binary package, source package, source version.
file(STRINGS ${third_party}/runtime.packages runtime)
foreach(line IN LISTS runtime)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 package)
    list(GET fields 1 source)
    list(GET fields 2 version)
    snapshot_address(${source} ${version} snapshot)
    if(source STREQUAL "mingw-w64")
        set(MINGW_PACKAGE ${package})
        set(MINGW_SOURCE_PACKAGE "${source} ${version}")
        set(MINGW_SNAPSHOT ${snapshot})
        string(REGEX REPLACE "-[^-]*$" "" MINGW_UPSTREAM_VERSION "${version}")
    else()
        set(GCC_RUNTIME_PACKAGE ${package})
        set(GCC_SOURCE_PACKAGE "${source} ${version}")
        set(GCC_SNAPSHOT ${snapshot})
    endif()
    list(APPEND runtime_packages ${package})
endforeach()
list(REMOVE_DUPLICATES runtime_packages)

file(READ ${template} notices)
string(CONFIGURE "${notices}" notices @ONLY)

# The texts in full, each under a heading.
set(texts
    "The project's changes to Qt's source" qt6-base.patch
    "GNU Lesser General Public License, version 3 (Qt)" LGPL-3.0-only.txt
    "GNU General Public License, version 3 (Qt, its translations, GCC's runtime)" GPL-3.0-only.txt
    "qt6-base: Debian's copyright file" qt6-base.copyright
    "qt6-translations: Debian's copyright file" qt6-translations.copyright
    "libjpeg-turbo: LICENSE.md" libjpeg-turbo.LICENSE.md
    "libjpeg-turbo: README.ijg" libjpeg-turbo.README.ijg
    "libjpeg-turbo: Debian's copyright file" libjpeg-turbo.copyright)
foreach(package IN LISTS runtime_packages)
    list(APPEND texts "${package}: Debian's copyright file" ${package}.copyright)
endforeach()
while(texts)
    list(POP_FRONT texts heading file)
    file(READ ${third_party}/${file} text)
    string(APPEND notices "\n\n${heading}\n")
    string(REGEX REPLACE "." "=" rule "${heading}")
    string(APPEND notices "${rule}\n\n${text}")
endwhile()

string(REPLACE "\r\n" "\n" notices "${notices}")
string(REPLACE "\n" "\r\n" notices "${notices}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${PROJECT_BINARY_DIR}/${PIPECALC_NOTICES_NAME} "${byte_order_mark}${notices}")
