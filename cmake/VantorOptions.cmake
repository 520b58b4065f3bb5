option(VANTOR_BUILD_TESTS "Build the tests" ON)
option(VANTOR_BUILD_BENCHMARKS "Build the benchmarks" ON)
option(VANTOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VANTOR_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
option(VANTOR_FUZZ "Build the libFuzzer targets (clang only)" OFF)

# The compiler cache hashes the checkout's paths relative to the build folder and leaves the build folder's own
# path out, so what one checkout compiled serves every other (the continuous integration builds a fresh clone).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(VANTOR_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${VANTOR_COMPILER_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${VANTOR_COMPILER_LAUNCHER})
endif()
# Debug information names its folders relative to the checkout, whichever checkout compiled it: a debugger
# started in the checkout's root finds the sources.
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

if(VANTOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VANTOR_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(VANTOR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
    # <windows.h> without its seldom used parts, and without the min and max macros that break
    # std::min, std::max and std::numeric_limits<T>::max().
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
endif()
