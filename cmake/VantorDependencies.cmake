# Every dependency comes from the system's packages; no third-party code is committed.
find_package(Threads REQUIRED)

if(VANTOR_WINDOWS_DEPS_DIR)
    # Cross-building for Windows: headers and MinGW builds of the packages' sources, in one folder that
    # the toolchain searches.
    execute_process(
        COMMAND ${PROJECT_SOURCE_DIR}/Tools/Windows/build-deps.sh ${VANTOR_WINDOWS_DEPS_DIR}
        RESULT_VARIABLE VANTOR_DEPS_RESULT)
    if(NOT VANTOR_DEPS_RESULT EQUAL 0)
        message(FATAL_ERROR "Tools/Windows/build-deps.sh failed")
    endif()

    # fmt as headers alone: its compiled part is included where the headers are.
    find_path(FMT_INCLUDE_DIR fmt/printf.h REQUIRED)
    add_library(fmt::fmt INTERFACE IMPORTED)
    target_include_directories(fmt::fmt SYSTEM INTERFACE ${FMT_INCLUDE_DIR})
    target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
else()
    find_package(fmt REQUIRED)
    find_package(utf8cpp QUIET)
endif()

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(Vantor::glm INTERFACE IMPORTED)
target_include_directories(Vantor::glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(Vantor::glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(Vantor::utfcpp INTERFACE IMPORTED)
target_include_directories(Vantor::utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

find_package(Protobuf REQUIRED)
# Generated message classes only build against the runtime of protoc's own release; cross-building, protoc
# is the host's and the runtime is built from sources.
execute_process(COMMAND ${Protobuf_PROTOC_EXECUTABLE} --version OUTPUT_VARIABLE VANTOR_PROTOC_VERSION
    OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^libprotoc " "" VANTOR_PROTOC_VERSION "${VANTOR_PROTOC_VERSION}")
if(NOT VANTOR_PROTOC_VERSION VERSION_EQUAL Protobuf_VERSION)
    message(FATAL_ERROR "protoc ${VANTOR_PROTOC_VERSION} (${Protobuf_PROTOC_EXECUTABLE}) does not match the "
        "protobuf library ${Protobuf_VERSION} (${Protobuf_INCLUDE_DIR})")
endif()

if(VANTOR_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VANTOR_BUILD_BENCHMARKS AND NOT WIN32)
    find_package(benchmark REQUIRED)
endif()
