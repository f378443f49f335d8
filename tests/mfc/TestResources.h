#pragma once
// String ids shared by the test exe's and the test DLL's string tables.

#define IDS_OWN_TEXT 101
#define IDS_DLL_ONLY 102
