# Installs the build into a fresh folder and checks what a desktop needs of it.
set(prefix "${BUILD}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE result
                OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file IN ITEMS bin/pipecalc share/applications/example.omrelit.pipecalc.desktop
                      share/metainfo/example.omrelit.pipecalc.metainfo.xml
                      share/icons/hicolor/32x32/apps/pipecalc.png)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND desktop-file-validate "${prefix}/share/applications/example.omrelit.pipecalc.desktop" RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the installed desktop file is not valid")
endif()
execute_process(COMMAND appstreamcli validate --no-net --pedantic
                        "${prefix}/share/metainfo/example.omrelit.pipecalc.metainfo.xml" RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the installed metainfo file is not valid")
endif()
