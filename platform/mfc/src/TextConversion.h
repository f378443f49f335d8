#pragma once
// Narrow-to-UTF-16 conversion shared by CString and CA2W.

#include <string>

#include <windows.h>

namespace kdmfc
{
// nLength -1: up to the terminating zero. Bytes that do not form a character of the code page
// become U+FFFD, as MultiByteToWideChar gives them.
std::wstring NarrowToWide(const char* pch, int nLength, UINT nCodePage);
}
