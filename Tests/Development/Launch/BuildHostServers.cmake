# Builds the local servers as programs of this machine in BINARY_DIR, configuring it with the linux preset of
# SOURCE_DIR when it has not been configured yet.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -P BuildHostServers.cmake
if(NOT EXISTS ${BINARY_DIR}/CMakeCache.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} --preset linux -B ${BINARY_DIR}
        WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE Result)
    if(NOT Result EQUAL 0)
        message(FATAL_ERROR "Could not configure ${BINARY_DIR}")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target VantorVNServer VantorLobbyServer
    RESULT_VARIABLE Result)
if(NOT Result EQUAL 0)
    message(FATAL_ERROR "Could not build the local servers in ${BINARY_DIR}")
endif()
