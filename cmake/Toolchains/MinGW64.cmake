# Windows x64 with MinGW-w64's GCC, the posix-threads variant (std::thread and std::mutex need it).
# Programs carry their C and C++ runtimes and the threads library inside, so Wine runs them with no DLL
# beside them. Libraries come from the MinGW sysroot and from the folder Tools/Windows/build-deps.sh fills.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTOR_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTOR_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTOR_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTOR_MINGW_TARGET}-windres)

get_filename_component(VANTOR_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(VANTOR_WINDOWS_DEPS_DIR ${VANTOR_SOURCE_ROOT}/build/windows-deps)

# On a fresh machine the cross compiler itself may be missing: the package list brings it.
find_program(VANTOR_MINGW_CXX ${CMAKE_CXX_COMPILER})
if(NOT VANTOR_MINGW_CXX)
    execute_process(
        COMMAND ${VANTOR_SOURCE_ROOT}/Tools/install-packages.sh ${VANTOR_SOURCE_ROOT}/Tools/packages-windows.txt
        RESULT_VARIABLE VANTOR_INSTALL_RESULT)
    if(NOT VANTOR_INSTALL_RESULT EQUAL 0)
        message(FATAL_ERROR "Could not install the packages in Tools/packages-windows.txt")
    endif()
endif()

# Headers and libraries only from the Windows folders; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTOR_MINGW_TARGET} ${VANTOR_WINDOWS_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Tests run as "wine-run.sh Test.exe".
set(VANTOR_TEST_LAUNCHER ${VANTOR_SOURCE_ROOT}/Tools/Windows/wine-run.sh)
