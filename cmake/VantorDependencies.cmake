# Every dependency comes from the system's packages; no third-party code is committed.
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(utf8cpp QUIET)

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(Vantor::glm INTERFACE IMPORTED)
target_include_directories(Vantor::glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(Vantor::glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(Vantor::utfcpp INTERFACE IMPORTED)
target_include_directories(Vantor::utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

if(NOT VANTOR_PLATFORM_ONLY)
    find_package(Protobuf REQUIRED)
endif()

if(VANTOR_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VANTOR_BUILD_BENCHMARKS AND NOT WIN32)
    find_package(benchmark REQUIRED)
endif()
