# Warnings are errors in every target of the project; generated and third-party code opts out per target.
add_library(VantorWarnings INTERFACE)
if(MSVC)
    target_compile_options(VantorWarnings INTERFACE /W4 /WX)
else()
    target_compile_options(VantorWarnings INTERFACE
        -Wall -Wextra -Wpedantic -Werror
        -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
        -Wimplicit-fallthrough -Wno-missing-field-initializers)
    # GCC 12 at -O3 warns of an overlapping copy inside std::string's own "text" + string (its bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(VantorWarnings INTERFACE -Wno-restrict)
    endif()
endif()

# Declares a project library. Every library includes from the project's root (VantorPlatform exports it), so
# neither the compiler nor the linker refuses an include against the layers, not even one that crosses no
# symbol: Tools/check-includes.py does.
function(vantor_add_library Name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${Name} STATIC ${ARG_SOURCES})
    target_link_libraries(${Name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE VantorWarnings ${ARG_PRIVATE_LIBS})
endfunction()
