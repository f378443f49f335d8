#pragma once
// The MFC stand-in: windows with message maps, controls, device contexts and GDI objects,
// CString, geometry, the application object and module state.

#include <windows.h>
#include <commctrl.h>
#include <tchar.h>

#include "kdmfc/AfxDefs.h"
#include "kdmfc/CObject.h"
#include "kdmfc/CException.h"
#include "kdmfc/CString.h"
#include "kdmfc/CSize.h"
#include "kdmfc/CPoint.h"
#include "kdmfc/CRect.h"
#include "kdmfc/MessageMap.h"
#include "kdmfc/CCmdTarget.h"
#include "kdmfc/CGdiObject.h"
#include "kdmfc/CPen.h"
#include "kdmfc/CBrush.h"
#include "kdmfc/CFont.h"
#include "kdmfc/CBitmap.h"
#include "kdmfc/CRgn.h"
#include "kdmfc/CDC.h"
#include "kdmfc/CPaintDC.h"
#include "kdmfc/CClientDC.h"
#include "kdmfc/CWindowDC.h"
#include "kdmfc/CWnd.h"
#include "kdmfc/CCreateHookScope.h"
#include "kdmfc/CEdit.h"
#include "kdmfc/CComboBox.h"
#include "kdmfc/CStatic.h"
#include "kdmfc/CScrollBar.h"
#include "kdmfc/WndClass.h"
#include "kdmfc/ModuleState.h"
#include "kdmfc/CWinApp.h"
#include "atlconv.h"
