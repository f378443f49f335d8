/*
 * Sign-extends the control's 32-bit value, so in a 64-bit build 0x80000001 becomes
 * 0xFFFFFFFF80000001.
 */
#include "ControlWindows.h"

HWND TreeWindowOf(IKdGenICamConfig2& control)
{
    DWORD value = 0;
    control.GetTreeWindow(&value);
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(value)));
}
