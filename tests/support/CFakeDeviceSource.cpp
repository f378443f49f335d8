/*
 * Plays a COM device source whose answers the setters choose, and appends a line to the shared log
 * on entry to each interface method except AddRef. Advise stores the sink and asks it for the
 * callback interface, keeping the reference which that query returns; Unadvise gives the reference
 * back and forgets both pointers. The log is held by reference, so it must outlive the source.
 */
#include "CFakeDeviceSource.h"

#include <GenApi/GCException.h>

CFakeDeviceSource::CFakeDeviceSource(std::vector<std::string>& log, const char* name, DWORD cookie)
    : m_log(log),
      m_name(name),
      m_cookie(cookie),
      m_supportsSource(true),
      m_adviseRaises(false),
      m_unadviseRaises(false),
      m_pDevice(nullptr),
      m_pSink(nullptr),
      m_pCallback(nullptr),
      m_referenceCount(1)
{
}

CFakeDeviceSource::~CFakeDeviceSource() = default;

IUnknown* CFakeDeviceSource::GetSink() const
{
    return m_pSink;
}

IHalvekGenICamConfigCallback* CFakeDeviceSource::GetCallback() const
{
    return m_pCallback;
}

LONG CFakeDeviceSource::GetReferenceCount() const
{
    return m_referenceCount;
}

void CFakeDeviceSource::SetDevice(ICameraDevice* device)
{
    m_pDevice = device;
}

void CFakeDeviceSource::SetCookie(DWORD cookie)
{
    m_cookie = cookie;
}

void CFakeDeviceSource::SetSupportsSourceInterface(bool supports)
{
    m_supportsSource = supports;
}

void CFakeDeviceSource::SetAdviseRaises(bool raises)
{
    m_adviseRaises = raises;
}

void CFakeDeviceSource::SetUnadviseRaises(bool raises)
{
    m_unadviseRaises = raises;
}

HRESULT STDMETHODCALLTYPE CFakeDeviceSource::QueryInterface(REFIID riid, void** ppv)
{
    Log("QueryInterface");
    // With the source interface switched off, IID_IUnknown still succeeds, so the object remains a
    // COM object that is merely no source.
    const bool known = IsEqualIID(riid, IID_IUnknown) || (m_supportsSource && IsEqualIID(riid, IID_IGenICamDeviceSource));
    if (!known)
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IGenICamDeviceSource*>(this);
    // The count starts at 1, so a successful query and its matching Release take it 1, 2, 1.
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CFakeDeviceSource::AddRef()
{
    return static_cast<ULONG>(++m_referenceCount);
}

ULONG STDMETHODCALLTYPE CFakeDeviceSource::Release()
{
    Log("Release");
    return static_cast<ULONG>(--m_referenceCount);
}

HRESULT STDMETHODCALLTYPE CFakeDeviceSource::GetDevice(ICameraDevice** device)
{
    Log("GetDevice");
    *device = m_pDevice;
    // Success even when no device was set; the caller then gets a null pointer.
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeDeviceSource::Advise(IUnknown* sink, DWORD* cookie)
{
    // Logged before the raise, so a refused call still shows in the log although no sink is
    // stored.
    Log("Advise");
    if (m_adviseRaises)
        throw GenICam::RuntimeException("advise refused");
    m_pSink = sink;
    void* callback = nullptr;
    if (sink && SUCCEEDED(sink->QueryInterface(IID_IHalvekGenICamConfigCallback, &callback)))
        m_pCallback = static_cast<IHalvekGenICamConfigCallback*>(callback);
    // With kNoCookie the caller's variable keeps whatever it held before the call.
    if (m_cookie != kNoCookie)
        *cookie = m_cookie;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFakeDeviceSource::Unadvise(DWORD cookie)
{
    Log("Unadvise(" + std::to_string(cookie) + ")");
    if (m_unadviseRaises)
        throw GenICam::RuntimeException("unadvise refused");
    // Null when the sink had no callback interface or Advise never succeeded, so there is nothing
    // to give back. The cookie is only logged, not compared with m_cookie.
    if (m_pCallback)
        m_pCallback->Release();
    m_pCallback = nullptr;
    m_pSink = nullptr;
    return S_OK;
}

void CFakeDeviceSource::Log(const std::string& call)
{
    m_log.push_back(m_name + "." + call);
}
