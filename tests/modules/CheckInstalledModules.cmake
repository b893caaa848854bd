# Installs the programs into a scratch prefix and checks that the modules sit where an
# installed program looks for them.
#   cmake -DBUILD=... -DPREFIX=... -DRELATIVE=<modules from bin/> -P CheckInstalledModules.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/InstallComponent.cmake)
install_component_or_fail(${BUILD} programs ${PREFIX}
    bin/clipwise bin/clipwise-cli bin/${RELATIVE}/clipwise-chart.so
    bin/${RELATIVE}/clipwise-reel.so bin/${RELATIVE}/clipwise-player.so)
file(REMOVE_RECURSE ${PREFIX})
