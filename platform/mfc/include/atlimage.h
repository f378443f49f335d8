#pragma once
// ATL's CImage.

#include "afxwin.h"
#include "kdmfc/CImage.h"
