#pragma once

#include "KdGenICamConfig.h"

// The tree window a control names through GetTreeWindow: a 32-bit handle, widened back as Windows does.
HWND TreeWindowOf(IKdGenICamConfig2& control);
