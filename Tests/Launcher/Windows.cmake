# Windows tests of the launcher, run under Wine.
add_executable(LauncherFakeGame Wine/FakeGame.cpp)
target_link_libraries(LauncherFakeGame PRIVATE VantorWarnings)
# The scenarios' other programs: an installer that runs until told to end, a program that holds a file
# open, one that makes the prefix trust a throwaway certificate authority, and one that closes a window.
add_executable(LauncherFakeInstaller WIN32 Wine/FakeInstaller.cpp)
target_link_libraries(LauncherFakeInstaller PRIVATE VantorWarnings)
add_executable(LauncherFileHolder Wine/FileHolder.cpp)
target_link_libraries(LauncherFileHolder PRIVATE VantorWarnings)
add_executable(LauncherTrustRoot Wine/TrustRoot.cpp)
target_link_libraries(LauncherTrustRoot PRIVATE VantorWarnings crypt32)
add_executable(LauncherCloseWindow Wine/CloseWindow.cpp)
target_link_libraries(LauncherCloseWindow PRIVATE VantorWarnings)

# The real launcher under Wine against the local patch server, in shards that run side by side: each shard
# presses buttons on an Xvfb of its own, in a Wine prefix of its own (a prefix's Wine server serves one
# display, and a program for another restarts it under the programs that run). ./test.sh makes the
# prefixes before the tests; it reads the number of shards from this line.
set(VANTOR_LAUNCHER_SCENARIO_SHARDS 8)
foreach(Shard RANGE 1 ${VANTOR_LAUNCHER_SCENARIO_SHARDS})
    add_test(NAME LauncherWineScenarios.Shard${Shard}
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/Wine/launcher_scenarios.py
                --shard ${Shard}/${VANTOR_LAUNCHER_SCENARIO_SHARDS} ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(LauncherWineScenarios.Shard${Shard} PROPERTIES TIMEOUT 600 LABELS "wine;display;server"
        ENVIRONMENT "VANTOR_WINEPREFIX=${PROJECT_SOURCE_DIR}/build/wine-scenarios-${Shard}")
endforeach()

# The worker's Windows operations on a real file system, and the delta branch with its state set.
vantor_add_test(LauncherWindowsTests
    SUPPORT VantorLauncherTestSupport
    SOURCES
        Windows/DeltaBranchTests.cpp
        Windows/SettingsTests.cpp
        Windows/WidgetTests.cpp
        Windows/WorkerFileTests.cpp
        Windows/WorkerFixture.cpp
    LIBS VantorLauncherWin)
# The message library beside the tests, as beside the launcher, and one whose entry point leaves a mark.
add_library(LauncherEntryPointText SHARED Windows/EntryPointText.cpp Windows/EntryPointText.rc)
set_target_properties(LauncherEntryPointText PROPERTIES PREFIX "")
add_dependencies(LauncherWindowsTests LauncherText LauncherEntryPointText)

# The launcher's figures under Wine (Tests/Benchmarks/Launcher/launcher_benchmarks.py runs it).
add_executable(LauncherBenchmarks ${PROJECT_SOURCE_DIR}/Tests/Benchmarks/Launcher/LauncherBenchmarks.cpp)
target_link_libraries(LauncherBenchmarks PRIVATE VantorWarnings VantorLauncherWin psapi)

# The web view against the real browser control and script engine under Wine, and its element
# operations against a fake page made of stubs generated from the system's headers.
set(VANTOR_STUB_HEADER ${CMAKE_CURRENT_BINARY_DIR}/Generated/Tests/Launcher/WebView/Generated/HtmlStubs.h)
set(VANTOR_STUB_INTERFACES
    IHTMLDocument2 IHTMLElementCollection IHTMLElement IHTMLInputElement IHTMLSelectElement IHTMLButtonElement
    IHTMLTextAreaElement IHTMLFormElement IHTMLLinkElement IHTMLWindow2 IHTMLOptionElementFactory
    IHTMLOptionElement IHTMLEventObj IWebBrowser2)
find_path(VANTOR_MINGW_INCLUDE_DIR mshtml.h REQUIRED)
add_custom_command(
    OUTPUT ${VANTOR_STUB_HEADER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/Generated/Tests/Launcher/WebView/Generated
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/WebView/make_stubs.py ${VANTOR_STUB_HEADER}
            ${VANTOR_MINGW_INCLUDE_DIR} oaidl.h mshtml.h exdisp.h -- ${VANTOR_STUB_INTERFACES}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/WebView/make_stubs.py
    COMMENT "Generating the page interfaces' stubs")
add_executable(LauncherWebViewTests
        ${VANTOR_STUB_HEADER}
        WebView/ElementTests.cpp
        WebView/FakePage.cpp
        WebView/HtmlViewTests.cpp
        WebView/JScriptTests.cpp
        WebView/ScriptEngine.cpp
        WebView/SiteTests.cpp
        WebView/WebViewTestSupport.cpp)
target_link_libraries(LauncherWebViewTests PRIVATE VantorWarnings VantorLauncherTestSupport VantorLauncherWin
    GTest::gtest GTest::gmock)
# The browser control makes windows: the tests run on a display of their own unless VANTOR_DISPLAY names one,
# in a Wine prefix of their own, whose desktop never outlives that display under the other tests' programs.
add_test(NAME LauncherWebViewTests
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/WebView/run_on_display.sh ${VANTOR_TEST_LAUNCHER}
            $<TARGET_FILE:LauncherWebViewTests>)
set_tests_properties(LauncherWebViewTests PROPERTIES TIMEOUT 300 LABELS "wine;display"
    ENVIRONMENT "VANTOR_WINEPREFIX=${PROJECT_SOURCE_DIR}/build/wine-display")
target_include_directories(LauncherWebViewTests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Generated)
# COM interfaces have no virtual destructor, and a fake overrides one name of several interfaces at once.
get_target_property(VANTOR_WEBVIEW_TEST_SOURCES LauncherWebViewTests SOURCES)
set_source_files_properties(${VANTOR_WEBVIEW_TEST_SOURCES} TARGET_DIRECTORY LauncherWebViewTests
    PROPERTIES COMPILE_OPTIONS "-Wno-non-virtual-dtor;-Wno-overloaded-virtual")
