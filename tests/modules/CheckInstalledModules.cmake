# Installs the programs into a scratch prefix and checks that the modules sit where an
# installed program looks for them.
#   cmake -DBUILD=... -DPREFIX=... -DRELATIVE=<modules from bin/> -P CheckInstalledModules.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component programs --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/clipwise bin/clipwise-cli bin/${RELATIVE}/clipwise-chart.so
             bin/${RELATIVE}/clipwise-reel.so bin/${RELATIVE}/clipwise-player.so)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
