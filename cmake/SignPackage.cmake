# Run by CPack after StripPackage.cmake on the folder it is about to pack: signs the program
# (tools/windows/sign, which says what it would have run when no certificate is given).
if(NOT CPACK_PIPECALC_SIGN)
    return()
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/pipecalc.exe")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_PIPECALC_SIGN} "${program}" "${CPACK_NSIS_PIPECALC_DESCRIPTION}"
                            "${CPACK_NSIS_URL_INFO_ABOUT}" RESULT_VARIABLE result)
    if(result)
        message(FATAL_ERROR "could not sign ${program}")
    endif()
endforeach()
