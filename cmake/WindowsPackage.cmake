# What a Windows user downloads: the program's folder with the Qt and compiler runtime DLLs and
# the plugins that it loads, and the notices of those third-party parts, as an installer (NSIS:
# Start-menu entry, uninstaller, an entry in the system's list of programs) and as a zip. Both
# are made by CPack, with every program and DLL in them stripped (and signed, when a certificate
# is given: tools/windows/sign). Also what the program file says of itself, its version resource.

# The program's names as Windows shows them: the file's description (Task Manager, the Start
# menu) and the product's name (Explorer's details, the list of installed programs).
set(PIPECALC_DESCRIPTION "Трубный калькулятор")
set(PIPECALC_PRODUCT "Трубный калькулятор \"Омрелит\"")
string(SUBSTRING "${PIPECALC_RELEASE_DATE}" 0 4 PIPECALC_RELEASE_YEAR)
set(PIPECALC_COPYRIGHT "© ${PIPECALC_RELEASE_YEAR} ${CPACK_PACKAGE_VENDOR}")

# resources/pipecalc.rc takes them from a header made here; the compiler of resources does not see
# which files a script includes, so they are named to it.
string(REPLACE "\"" "\"\"" rc_product "${PIPECALC_PRODUCT}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/resources/pipecalc-version.h CONTENT [=[
#define PIPECALC_VERSION_NUMBERS @PROJECT_VERSION_MAJOR@, @PROJECT_VERSION_MINOR@, @PROJECT_VERSION_PATCH@, 0
#define PIPECALC_VERSION "@PROJECT_VERSION@"
#define PIPECALC_COMPANY "@CPACK_PACKAGE_VENDOR@"
#define PIPECALC_DESCRIPTION "@PIPECALC_DESCRIPTION@"
#define PIPECALC_PRODUCT "@rc_product@"
#define PIPECALC_COPYRIGHT "@PIPECALC_COPYRIGHT@"
]=] @ONLY)
target_include_directories(pipecalc PRIVATE $<$<COMPILE_LANGUAGE:RC>:${PROJECT_BINARY_DIR}/resources>)
set_source_files_properties(${PROJECT_SOURCE_DIR}/resources/pipecalc.rc DIRECTORY ${PROJECT_SOURCE_DIR}/app
    PROPERTIES OBJECT_DEPENDS "${PROJECT_BINARY_DIR}/resources/pipecalc-version.h;${PROJECT_SOURCE_DIR}/resources/icon.ico;${PROJECT_SOURCE_DIR}/resources/pipecalc.manifest")

# Qt finds its plugins in folders beside the program. Qt 6.7 merged the Vista style into the
# modern Windows one.
foreach(library IN ITEMS Qt6::Core Qt6::Gui Qt6::Widgets)
    install(FILES $<TARGET_FILE:${library}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(style_plugin Qt6::QModernWindowsStylePlugin)
else()
    set(style_plugin Qt6::QWindowsVistaStylePlugin)
endif()
install(FILES $<TARGET_FILE:${style_plugin}> DESTINATION styles)
# Qt's own texts in Russian, where Qt looks for its translations in a program's folder.
set(PIPECALC_QT_TRANSLATION ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm)
if(EXISTS ${PIPECALC_QT_TRANSLATION})
    install(FILES ${PIPECALC_QT_TRANSLATION} DESTINATION translations)
else()
    message(WARNING "${PIPECALC_QT_TRANSLATION} is missing: the packages leave Qt's own texts in English")
endif()

# The compiler's own runtime, which the program and Qt are linked against.
if(MINGW)
    foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "The compiler's runtime ${runtime} was not found")
        endif()
        install(FILES "${path}" DESTINATION .)
    endforeach()
endif()

# The licences of what is shipped beside the program, and where its source is: gathered by the
# build of Qt and libjpeg-turbo (tools/windows/dependencies.sh) into PIPECALC_THIRD_PARTY.
set(PIPECALC_THIRD_PARTY "" CACHE PATH "The folder of the shipped third-party parts' licences and sources")
set(PIPECALC_NOTICES_NAME THIRD-PARTY-NOTICES.txt)
if(PIPECALC_THIRD_PARTY)
    include(WindowsNotices)
    install(FILES ${PROJECT_BINARY_DIR}/${PIPECALC_NOTICES_NAME} DESTINATION .)
else()
    message(WARNING "PIPECALC_THIRD_PARTY is not set: the packages carry no third-party notices")
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Pipe Calculator")
# The uninstall entry's name: one for every version, so that a new version finds the old one.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY pipecalc)
set(CPACK_PACKAGE_EXECUTABLES pipecalc "${PIPECALC_DESCRIPTION}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME pipecalc.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icon.ico)
# The texts of cmake/NSIS.template.in, NSIS's own way: $\" is a quote, $\r$\n breaks a line.
string(REPLACE "\"" "$\\\"" CPACK_NSIS_DISPLAY_NAME "${PIPECALC_PRODUCT}")
set(CPACK_NSIS_PACKAGE_NAME "${CPACK_NSIS_DISPLAY_NAME}")
set(CPACK_NSIS_BRANDING_TEXT "${CPACK_NSIS_DISPLAY_NAME}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_URL_INFO_ABOUT "${SUPPLIER_SITE}")
set(CPACK_NSIS_CONTACT "${SUPPLIER_MAIL}")
set(CPACK_NSIS_HELP_LINK "mailto:${SUPPLIER_MAIL}")
set(CPACK_NSIS_PIPECALC_DESCRIPTION "${PIPECALC_DESCRIPTION}")
set(CPACK_NSIS_PIPECALC_COPYRIGHT "${PIPECALC_COPYRIGHT}")
set(CPACK_NSIS_PIPECALC_NOTICES "${PIPECALC_NOTICES_NAME}")
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_STRIP_COMMAND ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripPackage.cmake ${PROJECT_SOURCE_DIR}/cmake/SignPackage.cmake)
# A release is signed by tools/windows/sign, which does nothing but say what it would have run
# when no certificate is given: the program before it is packed, then the uninstaller and the
# installer as makensis writes them.
if(CMAKE_HOST_UNIX)
    set(CPACK_PIPECALC_SIGN ${PROJECT_SOURCE_DIR}/tools/windows/sign)
    set(sign "'\"${CPACK_PIPECALC_SIGN}\" \"%1\" \"${PIPECALC_DESCRIPTION}\" \"${SUPPLIER_SITE}\"' = 0")
    set(CPACK_NSIS_PIPECALC_FINALIZE "!finalize ${sign}\n!uninstfinalize ${sign}")
endif()
