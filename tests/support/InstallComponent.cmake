# For the install checks that run as cmake -P scripts: installs one component of the build into
# a scratch prefix, emptied first, and fails unless every file listed (relative to the prefix)
# is there.
#   include(.../InstallComponent.cmake)
#   install_component_or_fail(<build> <component> <prefix> <files...>)
function(install_component_or_fail build component prefix)
    file(REMOVE_RECURSE ${prefix})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --component ${component}
                            --prefix ${prefix}
                    OUTPUT_QUIET RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cmake --install failed")
    endif()
    foreach(file ${ARGN})
        if(NOT EXISTS ${prefix}/${file})
            message(FATAL_ERROR "${file} was not installed")
        endif()
    endforeach()
endfunction()
