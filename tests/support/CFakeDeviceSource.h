#pragma once

#include <string>
#include <vector>

#include "KdGenICamConfig.h"

// A host's device source that writes every call the control makes into a log shared with other sources, so
// that a test sees their order. It lives on the test's stack: Release only counts.
class CFakeDeviceSource : public IGenICamDeviceSource
{
public:
    // Advise leaves the cookie as it is.
    static constexpr DWORD kNoCookie = 0xFFFFFFFF;

    CFakeDeviceSource(std::vector<std::string>& log, const char* name, DWORD cookie = kNoCookie);
    virtual ~CFakeDeviceSource();
    CFakeDeviceSource(const CFakeDeviceSource&) = delete;
    CFakeDeviceSource& operator=(const CFakeDeviceSource&) = delete;

// Attributes
    IUnknown* GetSink() const;
    IHalvekGenICamConfigCallback* GetCallback() const;
    LONG GetReferenceCount() const;

// Operations
    void SetDevice(ICameraDevice* device);
    void SetCookie(DWORD cookie);
    // Without the interface, QueryInterface for it fails as for any object that is no source.
    void SetSupportsSourceInterface(bool supports);
    // Advise (before it writes the cookie) or Unadvise raises a GenICam exception, as a source built on
    // GenApi might.
    void SetAdviseRaises(bool raises);
    void SetUnadviseRaises(bool raises);

// IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

// IGenICamDeviceSource
    HRESULT STDMETHODCALLTYPE GetDevice(ICameraDevice** device) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;

// Implementation
private:
    void Log(const std::string& call);

    std::vector<std::string>& m_log;
    std::string m_name;
    DWORD m_cookie;
    bool m_supportsSource;
    bool m_adviseRaises;
    bool m_unadviseRaises;
    ICameraDevice* m_pDevice;
    IUnknown* m_pSink;
    IHalvekGenICamConfigCallback* m_pCallback;  // holds the reference its QueryInterface gave
    LONG m_referenceCount;
};
