# Builds the QTRY_COMPARE probe twice: as it stands it must build, with a narrowing in the macro's
# expression it must stop at that conversion.
#   cmake -DBUILD_DIR=... -P check-try-macros.cmake
foreach(probe clean narrowing)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target try_macros_${probe}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(probe STREQUAL clean AND NOT status EQUAL 0)
        message(FATAL_ERROR "the probe without a narrowing does not build:\n${output}")
    elseif(probe STREQUAL narrowing AND (status EQUAL 0 OR NOT output MATCHES "conversion"))
        message(FATAL_ERROR "a narrowing inside QTRY_COMPARE was not reported as an error:\n${output}")
    endif()
endforeach()
message(STATUS "a narrowing inside QTRY_COMPARE stops the build")
