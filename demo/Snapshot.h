#pragma once
#include <windows.h>

// Saves what the window's client area shows on screen as a PNG file. Returns false on any failure.
bool SaveClientAreaPng(HWND window, const wchar_t* path);
