# The deployment's addresses, as CMake cache variables.
#
# https: the launcher installs and runs what the patch server sends, so the server must prove who it is. A
# build folder configured while the defaults were http keeps those in its cache, which set() never
# overwrites: such a value, the former default and no address a deployment chose, moves to https.
set(VANTOR_DEPLOYMENT_DEFAULTS
    VANTOR_PATCH_SERVER "patch.example.com/kr_update" "Default base address of the patch server"
    VANTOR_MAIN_PAGE "www.example.com/" "The maker's main page"
    VANTOR_NOTICE_PAGE "www.example.com/notice" "The notice page"
    VANTOR_SIGN_UP_PAGE "www.example.com/signup" "The page behind Sign Up"
    VANTOR_ITEM_MALL_PAGE "www.example.com/mall" "The item mall page")
list(LENGTH VANTOR_DEPLOYMENT_DEFAULTS VANTOR_DEPLOYMENT_FIELDS)
math(EXPR VANTOR_DEPLOYMENT_LAST "${VANTOR_DEPLOYMENT_FIELDS} - 1")
foreach(Index RANGE 0 ${VANTOR_DEPLOYMENT_LAST} 3)
    math(EXPR AddressIndex "${Index} + 1")
    math(EXPR DocIndex "${Index} + 2")
    list(GET VANTOR_DEPLOYMENT_DEFAULTS ${Index} Name)
    list(GET VANTOR_DEPLOYMENT_DEFAULTS ${AddressIndex} Address)
    list(GET VANTOR_DEPLOYMENT_DEFAULTS ${DocIndex} Doc)
    if("${${Name}}" STREQUAL "http://${Address}")
        set(${Name} "https://${Address}" CACHE STRING "${Doc}" FORCE)
    else()
        set(${Name} "https://${Address}" CACHE STRING "${Doc}")
    endif()
endforeach()
