#include "CKdGenICamConfigApp.h"

#include <new>
#include <utility>

#include "CKdGenICamConfig.h"
#include "CMessageLoopRetry.h"

CKdGenICamConfigApp theApp;

BEGIN_MESSAGE_MAP(CKdGenICamConfigApp, CWinApp)
END_MESSAGE_MAP()

typedef std::lock_guard<std::mutex> CListLock;

CKdGenICamConfigApp::CKdGenICamConfigApp() = default;

// The lists are empty after ExitInstance; only their storage is left to free.
CKdGenICamConfigApp::~CKdGenICamConfigApp() = default;

HRESULT CKdGenICamConfigApp::CreateInstance(IKdGenICamConfig2** control)
{
    if (!control)
        return E_INVALIDARG;
    // Owned here until the list holds it, so a list that cannot grow does not leak it.
    std::unique_ptr<CKdGenICamConfig> created(new (std::nothrow) CKdGenICamConfig);
    if (!created)
        return E_FAIL;
    {
        const CListLock lock(m_lock);
        m_controls.Add(created.get());
    }
    // No reference is added: the count stays 0.
    *control = created.release();
    return S_OK;
}

HRESULT CKdGenICamConfigApp::ReleaseInstance(IKdGenICamConfig2* control)
{
    if (!control)
        return E_INVALIDARG;
    CKdGenICamConfig* taken = nullptr;
    const HRESULT result = TakeControl(control, taken);
    if (FAILED(result))
        return result;
    // Out of the list before it goes, so that a release asked for again meanwhile finds nothing.
    if (taken->CanBeDeleted())
        delete taken;
    else
        HoldRelease(taken);
    return S_OK;
}

BOOL CKdGenICamConfigApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;  // the module always loads
}

// Held-back releases go too: nothing of the module may stay behind.
int CKdGenICamConfigApp::ExitInstance()
{
    DeleteAllControls();
    DeleteHeldReleases();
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

HRESULT CKdGenICamConfigApp::TakeControl(IKdGenICamConfig2* control, CKdGenICamConfig*& taken)
{
    const CListLock lock(m_lock);
    const INT_PTR index = FindControl(control);
    if (index < 0)
        return E_INVALIDARG;
    // Its windows belong to its own thread, which alone may destroy them.
    if (!m_controls[index]->IsOwnThread())
        return E_FAIL;
    taken = m_controls[index];
    m_controls.RemoveAt(index);
    return S_OK;
}

// Without a window to wait in, the control stays held until the module goes: deleting it now is what must
// not happen.
void CKdGenICamConfigApp::HoldRelease(CKdGenICamConfig* control)
{
    control->HoldRelease();
    CHeldRelease held = { control, std::make_unique<CMessageLoopRetry>([this, control] {
                              return TryHeldRelease(control);
                          }) };
    held.retry->Post();
    const CListLock lock(m_lock);
    m_heldReleases.push_back(std::move(held));
}

// Runs from the held control's own retry, which goes with the record, after the control.
BOOL CKdGenICamConfigApp::TryHeldRelease(CKdGenICamConfig* control)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!control->CanBeDeleted())
        return FALSE;
    std::unique_ptr<CMessageLoopRetry> retry;
    {
        const CListLock lock(m_lock);
        for (auto held = m_heldReleases.begin(); held != m_heldReleases.end(); ++held)
        {
            if (held->control == control)
            {
                retry = std::move(held->retry);
                m_heldReleases.erase(held);
                break;
            }
        }
    }
    delete control;
    return TRUE;
}

// Each batch leaves the lists before its controls go, first to last: a destructor may call the exports, and
// controls it creates meanwhile go with the next batch.
void CKdGenICamConfigApp::DeleteAllControls()
{
    for (;;)
    {
        CArray<CKdGenICamConfig*, CKdGenICamConfig*> batch;
        {
            const CListLock lock(m_lock);
            batch.Copy(m_controls);
            m_controls.RemoveAll();
        }
        if (batch.IsEmpty())
            return;
        for (INT_PTR i = 0; i < batch.GetSize(); ++i)
            delete batch[i];
    }
}

void CKdGenICamConfigApp::DeleteHeldReleases()
{
    for (;;)
    {
        std::vector<CHeldRelease> batch;
        {
            const CListLock lock(m_lock);
            batch.swap(m_heldReleases);
        }
        if (batch.empty())
            return;
        for (CHeldRelease& held : batch)
            delete held.control;
    }
}
