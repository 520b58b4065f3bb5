// The interface and class ids the system's id library lacks are defined here, once for the program.
// clang-format off
#include <initguid.h>
#include <mshtmhst.h>
#include <mshtml.h>
// clang-format on
