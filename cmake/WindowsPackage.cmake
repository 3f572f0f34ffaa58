# What a Windows user downloads: the program's folder with the Qt and compiler runtime DLLs and
# the plugins that it loads, as an installer (NSIS: Start-menu entry, uninstaller) and as a zip.
# Both are made by CPack, with every program and DLL in them stripped.

# Qt finds its plugins in folders beside the program.
foreach(library IN ITEMS Qt6::Core Qt6::Gui Qt6::Widgets)
    install(FILES $<TARGET_FILE:${library}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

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

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Pipe Calculator")
set(CPACK_PACKAGE_EXECUTABLES pipecalc "Трубный калькулятор")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME pipecalc.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icon.ico)
set(CPACK_NSIS_DISPLAY_NAME "Трубный калькулятор $\\\"Омрелит$\\\"")
set(CPACK_NSIS_PACKAGE_NAME "${CPACK_NSIS_DISPLAY_NAME}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer is a 64-bit program like what it installs, so that it runs wherever the program
# does. Its Start-menu folder would be named after the package, whose quotes a folder cannot hold.
# The uninstaller also takes away the vendor's registry key, once nothing else is left in it.
string(CONFIGURE [=[
Target amd64-unicode
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "Трубный калькулятор"
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@"
FunctionEnd
]=] CPACK_NSIS_DEFINES @ONLY)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_STRIP_COMMAND ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripPackage.cmake)
