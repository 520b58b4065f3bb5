// Win32 with COM and automation: the program is built lean, so the OLE headers come in by name, after
// the base headers they need.
#pragma once

// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
// clang-format on
