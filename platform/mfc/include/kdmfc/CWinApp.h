#pragma once
// The application object of an image. In a DLL that links this library, the library's DllMain runs
// InitInstance when the DLL is loaded (a FALSE result fails the load) and ExitInstance when it is
// unloaded. An exe has its own entry point and calls neither.

#include "CCmdTarget.h"
#include "CString.h"

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

// Attributes
    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;

// Overridables
    virtual BOOL InitInstance();
    virtual int ExitInstance();

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
};
