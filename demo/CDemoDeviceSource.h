#pragma once

#include <windows.h>

#include "KdGenICamConfig.h"

// The sample host's device source: it hands the control the simulated camera and keeps the control's callback
// while it is advised. It lives as long as the host's window; its reference count only counts.
class CDemoDeviceSource : public IGenICamDeviceSource
{
public:
    explicit CDemoDeviceSource(ICameraDevice* device);
    virtual ~CDemoDeviceSource();
    CDemoDeviceSource(const CDemoDeviceSource&) = delete;
    CDemoDeviceSource& operator=(const CDemoDeviceSource&) = delete;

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
    static constexpr DWORD kCookie = 1;  // one control at a time

    void DropCallback();

    ICameraDevice* m_pDevice;
    IHalvekGenICamConfigCallback* m_pCallback;  // counted while advised
    LONG m_referenceCount;
};
