#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include <GenApi/GenApi.h>

#include <unordered_map>

#include "CDeferredRebuild.h"
#include "COptionTree.h"
#include "CUnknown.h"
#include "KdGenICamConfig.h"

// One embedded configuration control: a tree window inside a host window, filled from a camera device's
// node map, optionally following a host's device source. COM-style, but its lifetime belongs to the module's
// application object: the reference count never deletes it.
class CKdGenICamConfig : public CUnknown, public IHalvekGenICamConfigCallback, public IKdGenICamConfig2
{
public:
    static constexpr UINT kTreeControlId = 1001;
    static constexpr DWORD kTreeStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    static constexpr UINT kTreeOptions = OTO_INFOPANE | OTO_SHADEDMARGIN | OTO_SHADEDTOPLEVEL;
    // Result of SetParentWindow after a detach or for a second attach, and of SetDeviceSource always.
    static constexpr HRESULT kResultAllOnes = static_cast<HRESULT>(0xFFFFFFFF);
    // Advise cookie while none was given; negative as a signed number.
    static constexpr DWORD kNoCookie = 0xFFFFFFFF;
    // Nesting of categories that the walk follows; deeper categories are left out with everything below.
    static constexpr int kMaxCategoryDepth = 64;
    // Walks of one category in one build; a description whose categories list each other over and over would
    // otherwise multiply the rows with every level.
    static constexpr int kMaxCategoryWalks = 16;

    CKdGenICamConfig();
    ~CKdGenICamConfig() override;

// Attributes
    COptionTree& GetTree();
    // The control belongs to the thread that created it; its windows are made there and every other thread's
    // call is refused.
    BOOL IsOwnThread() const;
    // TRUE when no code of this control runs on the calling thread, so that deleting it frees nothing in use.
    BOOL CanBeDeleted() const;

// INonDelegatingUnknown
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

// IUnknown of IHalvekGenICamConfigCallback: passed to the owner
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

// IHalvekGenICamConfigCallback
    HRESULT STDMETHODCALLTYPE OnDeviceChanged(ICameraDevice* device) override;
    HRESULT STDMETHODCALLTYPE OnDeviceCleared() override;

// IKdGenICamConfig
    HRESULT STDMETHODCALLTYPE SetDevice(ICameraDevice* device) override;
    HRESULT STDMETHODCALLTYPE Reserved() override;
    HRESULT STDMETHODCALLTYPE SetParentWindow(HWND window) override;
    HRESULT STDMETHODCALLTYPE SetWindowSize(int width, int height) override;
    HRESULT STDMETHODCALLTYPE SetDeviceSource(IUnknown* source) override;
    HRESULT STDMETHODCALLTYPE SetVisibility(DWORD threshold) override;
    DWORD STDMETHODCALLTYPE GetVisibility() override;

// IKdGenICamConfig2
    HRESULT STDMETHODCALLTYPE EnableFeatureFilter(BOOL enable) override;
    HRESULT STDMETHODCALLTYPE ClearFeatureFilter() override;
    HRESULT STDMETHODCALLTYPE AddFeatureFilter(LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE GetTreeWindow(DWORD* window) override;

// Operations
    // Hides the tree window, deletes every row and shows the window again.
    void ClearTree();
    // Unadvises and releases the source, unless Advise left the cookie negative (the source then stays held).
    void DisconnectSource();
    // Adds the rows for the node and everything below it under the parent. GenICam exceptions are caught
    // inside, except the one an empty node pointer raises.
    void AddNode(GenApi::CPointer<GenApi::INode> node, COptionTreeItem* parent);
    // TRUE when the feature name passes the host's feature filter.
    BOOL FeatureFilterPass(CString name);
    // The host released the control while its code runs: from now on it refuses every call, tells the host
    // nothing more and hides its tree, until it is deleted once CanBeDeleted.
    void HoldRelease();

// Implementation
private:
    // The categories being walked, innermost first, on the walk's own stack.
    struct CWalkStep
    {
        const GenApi::INode* category;
        const CWalkStep* outer;
        int depth;
    };

    void AddNode(GenApi::CPointer<GenApi::INode> node, COptionTreeItem* parent, const CWalkStep* path);
    BOOL PassesVisibility(GenApi::INode* node) const;
    void AddCategory(GenApi::CPointer<GenApi::ICategory> category, COptionTreeItem* parent,
                     const CWalkStep* path);
    BOOL IsWalkable(const GenApi::INode* category, const CWalkStep* path);
    void AddFeatures(const GenApi::value_vector& features, COptionTreeItem* parent, const CWalkStep* path);
    COptionTreeItem* InsertCategoryItem(GenApi::INode* category, COptionTreeItem* parent);
    void AddFeature(GenApi::CPointer<GenApi::INode> node, COptionTreeItem* parent);

    // FALSE for a call from another thread or to a released control.
    BOOL AcceptsCalls() const;
    BOOL IsOldTreeOnStack() const;
    BOOL IsTreeMessage(const MSG& message) const;
    void RebuildOrDefer(ICameraDevice* device);
    BOOL TryDeferredRebuild(ICameraDevice* device);
    void RebuildTree(ICameraDevice* device);
    void BuildFromDevice(ICameraDevice* device);
    void InsertDeviceRow(const CString& label, GenApi::INode* root);
    void ShowTree(int command);
    ICameraDevice* QuerySourceDevice();
    void ReleaseSource();
    BOOL HasCookie() const;
    // FALSE when the source raised a GenICam exception.
    BOOL UnadviseSource();
    void DropSource();
    void DetachFromHost();
    void AttachHostWindow(HWND window);
    void DetachHostWindow();
    void DestroyTree();

    static CString ToText(const GenICam::gcstring& text);
    static CString LoadFilterName(LPCWSTR name);

    CWnd m_hostWindow;  // names the host window without claiming it: see AttachHostWindow
    COptionTree m_tree;
    COptionTreeItem* m_pDeviceItem;  // owned by the tree
    DWORD m_visibility;
    IGenICamDeviceSource* m_pSource;  // holds one reference
    DWORD m_cookie;
    ICameraDevice* m_pDevice;  // not counted
    BOOL m_filterEnabled;
    CArray<CString, const CString&> m_filter;
    int m_busyDepth;  // builds and clears running on this control, whose notifications run host code
    int m_callDepth;  // host calls and source callbacks running on this control
    const DWORD m_threadId;
    BOOL m_released;
    CDeferredRebuild m_deferred;
    std::unordered_map<const GenApi::INode*, int> m_categoryWalks;  // of the walk under way
};
