# The Windows launcher: VantorLauncher.exe on Win32, GDI+ and WinINet, and the resource-only
# LauncherText.dll with its message strings.

# The xdelta3 decoder is compiled from a source folder: Debian's by default; any other edition with the
# same command front end (xd3_main_cmdline) can be named here.
set(VANTOR_XDELTA3_SOURCE_DIR "${VANTOR_WINDOWS_DEPS_DIR}/src-xdelta3" CACHE PATH
    "Folder of the xdelta3 sources the launcher's decoder is built from")
if(NOT EXISTS "${VANTOR_XDELTA3_SOURCE_DIR}/xdelta3.c")
    message(FATAL_ERROR "No xdelta3.c in VANTOR_XDELTA3_SOURCE_DIR (${VANTOR_XDELTA3_SOURCE_DIR}); "
                        "Tools/Windows/build-deps.sh fetches Debian's")
endif()
find_library(VANTOR_LZMA_LIBRARY NAMES liblzma.a lzma REQUIRED)
find_path(VANTOR_LZMA_INCLUDE_DIR lzma.h REQUIRED)

add_library(VantorXdelta3 STATIC ${VANTOR_XDELTA3_SOURCE_DIR}/xdelta3.c)
target_include_directories(VantorXdelta3 PRIVATE ${VANTOR_XDELTA3_SOURCE_DIR} ${VANTOR_LZMA_INCLUDE_DIR})
target_compile_definitions(VantorXdelta3 PRIVATE
    XD3_MAIN=1 NOT_MAIN=1 XD3_WIN32=1 XD3_USE_LARGEFILE64=1 EXTERNAL_COMPRESSION=0
    SECONDARY_DJW=1 SECONDARY_FGK=1 SECONDARY_LZMA=1 LZMA_API_STATIC
    XD3_DEBUG=0 REGRESSION_TEST=0 SHELL_TESTS=0
    SIZEOF_SIZE_T=8 SIZEOF_UNSIGNED_INT=4 SIZEOF_UNSIGNED_LONG=4 SIZEOF_UNSIGNED_LONG_LONG=8)
# Third-party code: its own warnings are not ours.
target_compile_options(VantorXdelta3 PRIVATE -w)
target_link_libraries(VantorXdelta3 PUBLIC ${VANTOR_LZMA_LIBRARY})

# The skin is drawn by a script at build time; its pictures never enter the repository.
set(VANTOR_SKIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/Skin)
find_program(VANTOR_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(
    OUTPUT ${VANTOR_SKIN_DIR}/Skin.rc
    COMMAND ${VANTOR_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/Resources/make_skin.py ${VANTOR_SKIN_DIR}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Resources/make_skin.py
    COMMENT "Drawing the launcher's skin")
add_custom_target(VantorLauncherSkin DEPENDS ${VANTOR_SKIN_DIR}/Skin.rc)

# The web view: a page view over the system browser control, with its own control container.
set(VANTOR_WEBVIEW_SOURCES
    WebView/AnsiText.cpp
    WebView/AutomationObject.cpp
    WebView/Bstr.cpp
    WebView/ControlContainer.cpp
    WebView/ControlEventSink.cpp
    WebView/ControlFrame.cpp
    WebView/ControlWnd.cpp
    WebView/Explorer.cpp
    WebView/FormView.cpp
    WebView/Guids.cpp
    WebView/HtmlViewEx.cpp
    WebView/HtmlViewExBrowser.cpp
    WebView/HtmlViewExElements.cpp
    WebView/HtmlViewExHooks.cpp
    WebView/HtmlViewExOccManager.cpp
    WebView/HtmlViewExSite.cpp
    WebView/JScript.cpp
    WebView/OccManager.cpp
    WebView/OleControlSite.cpp
    WebView/PageObjects.cpp
    WebView/PatchHtmlView.cpp
    WebView/ScriptText.cpp
    WebView/UrlText.cpp
    WebView/Variant.cpp
)

# Everything of the launcher but its entry point and resources, so that tests link it too.
vantor_add_library(VantorLauncherWin
    SOURCES
        Window/BitmapButton.cpp
        Window/Dialog.cpp
        Window/DialogSK.cpp
        Window/Gdiplus.cpp
        Window/Regions.cpp
        Window/StandardDialog.cpp
        Window/TranslucentDialog.cpp
        Window/TranslucentWnd.cpp
        Window/Wnd.cpp
        ${VANTOR_WEBVIEW_SOURCES}
        Patch/Boxes.cpp
        Patch/DeltaPass.cpp
        Patch/Download.cpp
        Patch/FileOps.cpp
        Patch/GameStart.cpp
        Patch/InstallFile.cpp
        Patch/PatchShared.cpp
        Patch/PatchWorker.cpp
        Patch/PatcherDlg.cpp
        Patch/Registry.cpp
        Patch/Settings.cpp
        Patch/Xdelta.cpp
    PUBLIC_LIBS VantorLauncherCore VantorXdelta3 gdiplus wininet comctl32 ole32 oleaut32 uuid shell32 advapi32 gdi32 user32)
target_include_directories(VantorLauncherWin PUBLIC ${PROJECT_SOURCE_DIR})
# COM interfaces have no virtual destructor: an object frees itself in its Release.
set_source_files_properties(${VANTOR_WEBVIEW_SOURCES} PROPERTIES COMPILE_OPTIONS -Wno-non-virtual-dtor)

add_executable(VantorLauncher WIN32 Patch/PatcherApp.cpp Resources/Launcher.rc)
add_dependencies(VantorLauncher VantorLauncherSkin)
target_link_libraries(VantorLauncher PRIVATE VantorWarnings VantorLauncherWin)
set_source_files_properties(Resources/Launcher.rc PROPERTIES OBJECT_DEPENDS ${VANTOR_SKIN_DIR}/Skin.rc)
target_include_directories(VantorLauncher PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Resources ${VANTOR_SKIN_DIR})

configure_file(Text/LauncherText.rc.in ${CMAKE_CURRENT_BINARY_DIR}/Generated/LauncherText.rc @ONLY)
add_library(LauncherText SHARED ${CMAKE_CURRENT_BINARY_DIR}/Generated/LauncherText.rc)
set_target_properties(LauncherText PROPERTIES PREFIX "" LINKER_LANGUAGE C)
