// KdGenICamConfig.dll: an embeddable GenICam camera-configuration control.
//
// A host creates one control per call of CreateConfigControlInstance, attaches it to one of its windows,
// hands it a camera device (or a device source that reports device changes), and ends with
// ReleaseConfigControlInstance:
//
//     IKdGenICamConfig2* control = nullptr;
//     CreateConfigControlInstance(&control);
//     control->SetParentWindow(hostWindow);
//     control->SetVisibility(1);                  // Expert
//     control->SetDevice(device);                 // or SetDeviceSource(source)
//     ...                                         // WM_SIZE: control->SetWindowSize(width, height)
//     control->SetParentWindow(nullptr);
//     ReleaseConfigControlInstance(control);
//
// The tree's item events reach the attached window as WM_NOTIFY with an NMOPTIONTREE record
// (KdOptionTreeNotify.h).
//
// Threads: a control belongs to the thread that created it, normally the one that owns the host window; its
// windows are made there. A call from any other thread, to ReleaseConfigControlInstance or to any operation
// below but GetVisibility and Reserved, gives E_FAIL (0x80004005) and does nothing: hand such a call to the
// control's thread (post it to a window of yours) instead.
//
// Calls from inside the control's own code answer at once; what would delete rows or windows that this code
// still uses waits until it has returned and the thread's message loop runs next:
// - SetDevice, SetVisibility, OnDeviceChanged and OnDeviceCleared from a handler of one of the tree's
//   notifications, or from a node callback caused by the tree's own write: the rebuild (or clear) waits, and
//   a newer request replaces a waiting one. SetVisibility stores the threshold at once. Until the rebuild the
//   tree shows the rows it had.
// - SetParentWindow(none) is carried out at once from there too: the tree window goes, its rows stay.
// - ReleaseConfigControlInstance from there, or from a device source's GetDevice, Advise or Unadvise while the
//   control calls it: S_OK at once, and the control is out of the module's list (a second release gives
//   E_INVALIDARG); from then on it hides its tree, sends no notification and answers every call with E_FAIL.
//   It is deleted (its source let go, its rows and tree window destroyed) when the wait ends, or at the latest
//   when the module is unloaded.
// A device whose rows are still shown, because their rebuild or the control's release waits, must stay valid
// until that has been carried out.
#ifndef KD_GENICAM_CONFIG_H
#define KD_GENICAM_CONFIG_H

#include <windows.h>
#include <unknwn.h>

#include "KdGenICamConfigStrings.h"
#include "KdOptionTreeNotify.h"

// The camera SDK's device (Tesmar/CameraDevice.h). The control reads its device information and its node
// map; it never counts, releases or deletes a device. The host keeps a device valid until it has handed the
// control another one or released the control, and the hand-over or release has been carried out (above).
class ICameraDevice;

// {946935F5-E246-486F-BC10-467680B08B23}
static const IID IID_IHalvekGenICamConfigCallback = {
    0x946935f5, 0xe246, 0x486f, {0xbc, 0x10, 0x46, 0x76, 0x80, 0xb0, 0x8b, 0x23}};
// {3FE177E4-4B33-4D50-9F27-ABB2CE4F7E14}
static const IID IID_IGenICamDeviceSource = {
    0x3fe177e4, 0x4b33, 0x4d50, {0x9f, 0x27, 0xab, 0xb2, 0xce, 0x4f, 0x7e, 0x14}};

// Implemented by the control. A device source obtains it by QueryInterface from the sink that Advise gives.
class IHalvekGenICamConfigCallback : public IUnknown
{
public:
    // A device rebuilds the tree from it; none clears the tree.
    virtual HRESULT STDMETHODCALLTYPE OnDeviceChanged(ICameraDevice* device) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDeviceCleared() = 0;
};

// Implemented by the host, queried by IID_IGenICamDeviceSource. The control does not look at the results.
class IGenICamDeviceSource : public IUnknown
{
public:
    // The current device, or none: the control presets *device to none.
    virtual HRESULT STDMETHODCALLTYPE GetDevice(ICameraDevice** device) = 0;
    // Registers the control's callback; the source writes a non-negative cookie.
    virtual HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) = 0;
};

// The host interface of a control (no IUnknown, no interface identifier: the two exports hand it out and take
// it back). Results are HRESULTs unless stated otherwise.
class IKdGenICamConfig
{
public:
    // Rebuilds the tree from the device: a row labelled with its friendly name, the features of its node map
    // below. None clears the tree. S_OK on the control's thread.
    virtual HRESULT STDMETHODCALLTYPE SetDevice(ICameraDevice* device) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
    // A window attaches the control (S_OK); none detaches it (0xFFFFFFFF). A window handed while attached
    // changes nothing and also gives 0xFFFFFFFF. Several controls may share one host window; each tree starts
    // over the whole client area, so place them with SetWindowSize and the tree windows' handles.
    virtual HRESULT STDMETHODCALLTYPE SetParentWindow(HWND window) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetWindowSize(int width, int height) = 0;
    // Connects a device source (none: only clears the tree). 0xFFFFFFFF on the control's thread.
    virtual HRESULT STDMETHODCALLTYPE SetDeviceSource(IUnknown* source) = 0;
    // GenApi visibility up to which features are shown: 0 Beginner, 1 Expert, 2 Guru, 3 Invisible. Rebuilds.
    virtual HRESULT STDMETHODCALLTYPE SetVisibility(DWORD threshold) = 0;
    // The threshold itself, not a result code, from any thread.
    virtual DWORD STDMETHODCALLTYPE GetVisibility() = 0;

protected:
    ~IKdGenICamConfig() = default;
};

class IKdGenICamConfig2 : public IKdGenICamConfig
{
public:
    // The feature filter takes effect at the next build. Names compare case-blind in A to Z, whole names only.
    virtual HRESULT STDMETHODCALLTYPE EnableFeatureFilter(BOOL enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearFeatureFilter() = 0;
    // A feature name, or MAKEINTRESOURCEW of a string in the module's string table (KdGenICamConfigStrings.h).
    // E_INVALIDARG when the name comes out empty.
    virtual HRESULT STDMETHODCALLTYPE AddFeatureFilter(LPCWSTR name) = 0;
    // The tree window's handle as a 32-bit value, 0 while there is none; E_INVALIDARG for a null pointer.
    // Sign-extend it to get the handle back: (HWND)(LONG_PTR)(LONG)value. Focusing the tree window gives the
    // control the keyboard.
    virtual HRESULT STDMETHODCALLTYPE GetTreeWindow(DWORD* window) = 0;

protected:
    ~IKdGenICamConfig2() = default;
};

#if defined(KDGENICAMCONFIG_EXPORTS)
#define KDGENICAMCONFIG_API
#else
#define KDGENICAMCONFIG_API __declspec(dllimport)
#endif

extern "C" {

// Ordinal 1. S_OK; E_INVALIDARG for a null out pointer; E_FAIL when no control can be allocated.
KDGENICAMCONFIG_API HRESULT WINAPI CreateConfigControlInstance(IKdGenICamConfig2** control);
// Ordinal 2. Deletes the control (or, from inside its own code, lets it go as told at the top); E_INVALIDARG
// for a null pointer or one that names no live control; E_FAIL from another thread than the control's.
KDGENICAMCONFIG_API HRESULT WINAPI ReleaseConfigControlInstance(IKdGenICamConfig2* control);

}

// For hosts that load the DLL themselves: GetProcAddress(module, MAKEINTRESOURCEA(ordinal)).
typedef HRESULT(WINAPI* PFN_CREATECONFIGCONTROLINSTANCE)(IKdGenICamConfig2** control);
typedef HRESULT(WINAPI* PFN_RELEASECONFIGCONTROLINSTANCE)(IKdGenICamConfig2* control);
#define KDGC_ORDINAL_CREATE  1
#define KDGC_ORDINAL_RELEASE 2

#endif  // KD_GENICAM_CONFIG_H
