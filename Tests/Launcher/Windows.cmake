# Windows tests of the launcher, run under Wine.
add_executable(LauncherFakeGame Wine/FakeGame.cpp)
target_link_libraries(LauncherFakeGame PRIVATE VantorWarnings)

# The real launcher under Wine against the local patch server (it needs a display: its own Xvfb, or
# the one VANTOR_DISPLAY names).
add_test(NAME LauncherWineScenarios
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/Wine/launcher_scenarios.py ${CMAKE_BINARY_DIR}/bin)
# Alone: it presses buttons on a display, and its waits are for a machine that is not busy elsewhere.
set_tests_properties(LauncherWineScenarios PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)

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
# The message library beside the tests, as beside the launcher.
add_dependencies(LauncherWindowsTests LauncherText)

# The launcher's figures under Wine (Tests/Benchmarks/Launcher/launcher_benchmarks.py runs it).
add_executable(LauncherBenchmarks ${PROJECT_SOURCE_DIR}/Tests/Benchmarks/Launcher/LauncherBenchmarks.cpp)
target_link_libraries(LauncherBenchmarks PRIVATE VantorWarnings VantorLauncherWin psapi)
