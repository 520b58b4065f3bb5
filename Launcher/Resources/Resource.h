// Resource ids of the launcher program: dialog templates, pictures, the icon and the controls.
#pragma once

// Dialog templates.
#define IDD_PAGES 102
#define IDD_PATCHER 103
#define IDD_SPLASH 225
#define IDD_BACKGROUND 226

// The background window's picture (raw PNG data of type "PNG") and the icon.
#define IDR_BACKGROUND_PNG 131
#define IDI_LAUNCHER 5

// Button pictures: normal, pressed, hover (also focused) and disabled of each button.
#define IDB_START_NORMAL 188
#define IDB_START_HOVER 189
#define IDB_EXIT_NORMAL 190
#define IDB_EXIT_HOVER 191
#define IDB_SIGNUP_NORMAL 192
#define IDB_SIGNUP_HOVER 193
#define IDB_GUIDE_NORMAL 194
#define IDB_GUIDE_HOVER 195
#define IDB_MINIMISE_NORMAL 196
#define IDB_MINIMISE_HOVER 197
#define IDB_OVERALL_BAR 199
#define IDB_EXIT_PRESSED 201
#define IDB_GUIDE_PRESSED 202
#define IDB_MINIMISE_PRESSED 203
#define IDB_SIGNUP_PRESSED 204
#define IDB_START_PRESSED 205
#define IDB_MINIMISE_DISABLED 206
#define IDB_REDIST_DISABLED 233
#define IDB_REDIST_HOVER 234
#define IDB_REDIST_NORMAL 235
#define IDB_REDIST_PRESSED 236
#define IDB_SPLASH 237
#define IDB_START_DISABLED 1002
#define IDB_SIGNUP_DISABLED 1003
#define IDB_EXIT_DISABLED 1004
#define IDB_STEP_BAR 1005

// Controls of the main dialog.
#define IDC_START 1002
#define IDC_EXIT 1003
#define IDC_SIGNUP 1010
#define IDC_REDIST 1011
#define IDC_GUIDE 1013
#define IDC_MINIMISE 1014
// The page dialog's two browser controls.
#define IDC_PAGE_LEFT 1000
#define IDC_PAGE_RIGHT 1001
