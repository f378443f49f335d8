#pragma once
// Basic definitions shared by every part of the MFC stand-in.

#include <windows.h>
#include <tchar.h>

#ifndef afx_msg
#define afx_msg
#endif

#define AFXAPI __stdcall
#define AFX_CDECL __cdecl

// Reflected notifications reach the child's map under this offset.
#define WM_REFLECT_BASE 0xBC00

// Release-build forms: the checks compile away, VERIFY keeps its expression.
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)

class CObject;
class CCmdTarget;
class CWnd;
class CDC;
struct CCreateContext;

// The 16-bit colour message that MFC maps every WM_CTLCOLORxxx to.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
