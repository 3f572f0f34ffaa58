# Run by CPack on the folder it is about to pack: strips every program and DLL in it, the
# third-party ones included (install(TARGETS ... ) alone would strip only the project's own).
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll")
foreach(binary IN LISTS binaries)
    execute_process(COMMAND ${CPACK_STRIP_COMMAND} --strip-unneeded "${binary}" RESULT_VARIABLE result)
    if(result)
        message(FATAL_ERROR "could not strip ${binary}")
    endif()
endforeach()
