# Windows tests of the launcher, run under Wine.
add_executable(LauncherFakeGame Wine/FakeGame.cpp)
target_link_libraries(LauncherFakeGame PRIVATE VantorWarnings)
