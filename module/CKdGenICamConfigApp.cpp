#include "CKdGenICamConfigApp.h"

#include <memory>
#include <new>

#include "CKdGenICamConfig.h"

CKdGenICamConfigApp theApp;

BEGIN_MESSAGE_MAP(CKdGenICamConfigApp, CWinApp)
END_MESSAGE_MAP()

CKdGenICamConfigApp::CKdGenICamConfigApp() = default;

// The list is empty after ExitInstance; only its storage is left to free.
CKdGenICamConfigApp::~CKdGenICamConfigApp() = default;

HRESULT CKdGenICamConfigApp::CreateInstance(IKdGenICamConfig2** control)
{
    if (!control)
        return E_INVALIDARG;
    // Owned here until the list holds it, so a list that cannot grow does not leak it.
    std::unique_ptr<CKdGenICamConfig> created(new (std::nothrow) CKdGenICamConfig);
    if (!created)
        return E_FAIL;
    m_controls.Add(created.get());
    // No reference is added: the count stays 0.
    *control = created.release();
    return S_OK;
}

HRESULT CKdGenICamConfigApp::ReleaseInstance(IKdGenICamConfig2* control)
{
    if (!control)
        return E_INVALIDARG;
    const INT_PTR index = FindControl(control);
    if (index < 0)
        return E_INVALIDARG;
    delete m_controls[index];
    m_controls.RemoveAt(index);
    return S_OK;
}

BOOL CKdGenICamConfigApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;  // the module always loads
}

int CKdGenICamConfigApp::ExitInstance()
{
    DeleteAllControls();
    return CWinApp::ExitInstance();
}

// Compares interface pointers only, so a pointer that names no control (or another interface of one) is
// never cast.
INT_PTR CKdGenICamConfigApp::FindControl(const IKdGenICamConfig2* control) const
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i)
    {
        const IKdGenICamConfig2* listed = m_controls[i];
        if (listed == control)
            return i;
    }
    return -1;
}

void CKdGenICamConfigApp::DeleteAllControls()
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i)
        delete m_controls[i];
    m_controls.RemoveAll();
}
