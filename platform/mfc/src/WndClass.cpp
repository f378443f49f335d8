/*
 * Registers window classes under names built from their attributes, so that equal requests share
 * one class, and unregisters them together. The set of names, guarded by one lock, is the record
 * of what is registered and also owns the strings handed to callers.
 */
#include "kdmfc/WndClass.h"

#include <cwchar>
#include <set>
#include <string>

#include "TempMap.h"
#include "kdmfc/CWnd.h"
#include "kdmfc/ModuleState.h"

namespace
{
struct RegisteredClasses
{
    SRWLOCK lock = SRWLOCK_INIT;
    std::set<std::wstring> names;  // node-based: the returned pointers stay put
};

RegisteredClasses& Registry()
{
    // Never deleted, so the lock and the names stay usable while static objects are being
    // destroyed.
    static auto* s_registry = new RegisteredClasses;
    return *s_registry;
}

std::wstring ClassName(HINSTANCE hInstance, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The longest name in a 64-bit process has 80 characters: four pointers of 16 digits, 8 for
    // the style and 8 of fixed text.
    wchar_t name[128] = {};
    std::swprintf(name, ARRAYSIZE(name), L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    return name;
}
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    const HINSTANCE hInstance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    RegisteredClasses& registry = Registry();
    kdmfc::SrwExclusiveLock guard(registry.lock);
    auto inserted = registry.names.insert(ClassName(hInstance, nClassStyle, hCursor, hbrBackground, hIcon));
    const std::wstring& name = *inserted.first;
    // A name already present means a registered class, because a failed registration takes its
    // name out again.
    if (!inserted.second)
        return name.c_str();
    WNDCLASSW wndClass = {};
    wndClass.style = nClassStyle;
    wndClass.lpfnWndProc = AfxWndProc;
    wndClass.hInstance = hInstance;
    wndClass.hIcon = hIcon;
    wndClass.hCursor = hCursor;
    wndClass.hbrBackground = hbrBackground;
    wndClass.lpszClassName = name.c_str();
    if (::RegisterClassW(&wndClass) == 0)
    {
        // A name that no class has: creating a window of it fails, which callers handle.
        registry.names.erase(inserted.first);
        return L"";
    }
    return name.c_str();
}

void AFXAPI AfxUnregisterWndClasses()
{
    const HINSTANCE hInstance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    RegisteredClasses& registry = Registry();
    kdmfc::SrwExclusiveLock guard(registry.lock);
    for (const std::wstring& name : registry.names)
        ::UnregisterClassW(name.c_str(), hInstance);
    // Frees the strings, so pointers from AfxRegisterWndClass must not be used afterwards.
    registry.names.clear();
}
