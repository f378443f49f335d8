#pragma once
// MFC collection templates.

#include "afxwin.h"
#include "kdmfc/CArray.h"
