#pragma once
// ATL text conversion classes.

#include "kdmfc/CA2W.h"
