#pragma once
// ATL's narrow-to-wide conversion with a chosen code page (CP_THREAD_ACP unless told otherwise).

#include <string>

#include "AfxDefs.h"

class CA2W
{
public:
    CA2W(LPCSTR psz, UINT nCodePage = CP_THREAD_ACP);
    CA2W(const CA2W&) = delete;
    CA2W& operator=(const CA2W&) = delete;

    operator LPWSTR() const noexcept { return const_cast<LPWSTR>(m_str.c_str()); }

private:
    std::wstring m_str;
};

typedef CA2W CA2T;
