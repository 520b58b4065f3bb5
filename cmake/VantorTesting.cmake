include(GoogleTest)

# Labels that let a run choose its tests:
#   server   the test starts a server process of its own (ejabberd, a scripted XMPP peer, a patch server)
#   wine     the test runs a Windows program under Wine
#   display  the test needs an X display (it makes its own Xvfb)
# `./test.sh quick` runs what carries none of them: `ctest --preset linux -LE "server|wine|display"`.

# The program that runs a test program: Wine's wrapper for Windows programs built on Linux.
function(vantor_test_command Out Program)
    if(CMAKE_CROSSCOMPILING AND VANTOR_TEST_LAUNCHER)
        set(${Out} ${VANTOR_TEST_LAUNCHER} ${Program} PARENT_SCOPE)
    else()
        set(${Out} ${Program} PARENT_SCOPE)
    endif()
endfunction()

# The labels every test of this build carries: under the windows preset every test runs under Wine.
function(vantor_build_labels Out)
    if(CMAKE_CROSSCOMPILING AND VANTOR_TEST_LAUNCHER)
        set(${Out} wine PARENT_SCOPE)
    else()
        set(${Out} "" PARENT_SCOPE)
    endif()
endfunction()

# A GoogleTest executable whose tests CTest finds and names one by one ("PlatformTests.FNameTest.Compares").
# A program is built from the sources it is given, wherever they sit: one program may gather several folders.
#
#   vantor_add_test(Name SOURCES ... [LIBS ...] [SUPPORT library] [LABELS ...]
#                   [SERVER_SUITES Suite ...] [SHARED_SERVER_SUITES Suite ...])
#
# SUPPORT names the support library with the main (default VantorTestSupport, which brings the engine
# stand-in). Each test of a suite in SERVER_SUITES starts a server of its own: it is labelled `server`. A
# suite in SHARED_SERVER_SUITES starts one server for all its tests (SetUpTestSuite), so it runs as a single
# CTest test named for the suite and labelled `server`, instead of starting the server once a test.
# LABELS are added to every test of the program.
function(vantor_add_test Name)
    cmake_parse_arguments(ARG "" "SUPPORT" "SOURCES;LIBS;SERVER_SUITES;SHARED_SERVER_SUITES;LABELS" ${ARGN})
    if(NOT ARG_SUPPORT)
        set(ARG_SUPPORT VantorTestSupport)
    endif()
    add_executable(${Name} ${ARG_SOURCES})
    target_link_libraries(${Name} PRIVATE VantorWarnings ${ARG_SUPPORT} ${ARG_LIBS} GTest::gtest GTest::gmock)

    vantor_build_labels(Labels)
    list(APPEND Labels ${ARG_LABELS})
    if(CMAKE_CROSSCOMPILING AND VANTOR_TEST_LAUNCHER)
        set_target_properties(${Name} PROPERTIES CROSSCOMPILING_EMULATOR ${VANTOR_TEST_LAUNCHER})
    endif()

    # One CTest test a test, but for the shared-server suites. The lists are read when CTest starts, so a
    # Windows build needs no Wine while it builds.
    set(Apart ${ARG_SERVER_SUITES} ${ARG_SHARED_SERVER_SUITES})
    list(TRANSFORM Apart APPEND ".*")
    list(JOIN Apart ":" ApartFilter)
    set(PlainFilter "*")
    if(ApartFilter)
        set(PlainFilter "-${ApartFilter}")
    endif()
    gtest_discover_tests(${Name}
        TEST_PREFIX "${Name}."
        TEST_FILTER "${PlainFilter}"
        TEST_LIST ${Name}_PLAIN_TESTS
        NO_PRETTY_VALUES NO_PRETTY_TYPES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120)
    if(ARG_SERVER_SUITES)
        set(ServerSuites ${ARG_SERVER_SUITES})
        list(TRANSFORM ServerSuites APPEND ".*")
        list(JOIN ServerSuites ":" ServerFilter)
        gtest_discover_tests(${Name}
            TEST_PREFIX "${Name}."
            TEST_FILTER "${ServerFilter}"
            TEST_LIST ${Name}_SERVER_TESTS
            NO_PRETTY_VALUES NO_PRETTY_TYPES
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            PROPERTIES TIMEOUT 120)
    endif()
    # Labels are lists, which do not survive the discovery's properties: they are set once CTest has the
    # discovered names.
    set(LabelScript ${CMAKE_CURRENT_BINARY_DIR}/${Name}_labels.cmake)
    file(WRITE ${LabelScript} "")
    if(Labels)
        file(APPEND ${LabelScript}
            "if(${Name}_PLAIN_TESTS)\n  set_tests_properties(\${${Name}_PLAIN_TESTS} PROPERTIES LABELS \"${Labels}\")\nendif()\n")
    endif()
    file(APPEND ${LabelScript}
        "if(${Name}_SERVER_TESTS)\n  set_tests_properties(\${${Name}_SERVER_TESTS} PROPERTIES LABELS \"${Labels};server\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${LabelScript})

    vantor_test_command(Command $<TARGET_FILE:${Name}>)
    foreach(Suite IN LISTS ARG_SHARED_SERVER_SUITES)
        add_test(NAME ${Name}.${Suite} COMMAND ${Command} --gtest_filter=${Suite}.*)
        set_tests_properties(${Name}.${Suite} PROPERTIES TIMEOUT 300 LABELS "${Labels};server")
    endforeach()
endfunction()
