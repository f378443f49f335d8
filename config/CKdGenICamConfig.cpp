#include "CKdGenICamConfig.h"

#include <Tesmar/CameraDevice.h>

#include <gdiplus.h>

#include <memory>

#include "CFeatureItemFactory.h"
#include "CScopedCount.h"

using GenICam::GenericException;
using namespace GenApi;

namespace
{

const char kRootNodeName[] = "Root";
const wchar_t kDissolvedCategoryName[] = L"root";
const int kUnreadableVisibility = -1;

// GDI+ stays started for the rest of the process, so its DLL must stay too, also when this module goes.
void StartGdiplus()
{
    HMODULE gdiplus = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"gdiplus.dll", &gdiplus);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);  // the result is not looked at
}

}  // namespace

CKdGenICamConfig::CKdGenICamConfig()
    : CUnknown(nullptr),
      m_pDeviceItem(nullptr),
      m_visibility(Beginner),
      m_pSource(nullptr),
      m_cookie(kNoCookie),
      m_pDevice(nullptr),
      m_filterEnabled(FALSE),
      m_busyDepth(0),
      m_callDepth(0),
      m_threadId(::GetCurrentThreadId()),
      m_released(FALSE),
      m_deferred([this](ICameraDevice* device) { return TryDeferredRebuild(device); })
{
    StartGdiplus();  // once per control, never shut down
}

CKdGenICamConfig::~CKdGenICamConfig()
{
    // The source and the deleted notifications below run host code, which finds the control refusing calls.
    m_released = TRUE;
    m_filter.RemoveAll();
    ReleaseSource();
    DestroyTree();
    DetachHostWindow();
}

COptionTree& CKdGenICamConfig::GetTree()
{
    return m_tree;
}

BOOL CKdGenICamConfig::IsOwnThread() const
{
    return ::GetCurrentThreadId() == m_threadId;
}

BOOL CKdGenICamConfig::CanBeDeleted() const
{
    return m_callDepth == 0 && !IsOldTreeOnStack();
}

BOOL CKdGenICamConfig::AcceptsCalls() const
{
    return IsOwnThread() && !m_released;
}

// --- COM-style identity ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IHalvekGenICamConfigCallback))
    {
        IHalvekGenICamConfigCallback* callback = this;
        *ppv = callback;
        callback->AddRef();
        return S_OK;
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::QueryInterface(REFIID riid, void** ppv)
{
    return GetOwner()->QueryInterface(riid, ppv);
}

ULONG STDMETHODCALLTYPE CKdGenICamConfig::AddRef()
{
    return GetOwner()->AddRef();
}

ULONG STDMETHODCALLTYPE CKdGenICamConfig::Release()
{
    return GetOwner()->Release();
}

// --- Callbacks of a device source -------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::OnDeviceChanged(ICameraDevice* device)
{
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    if (!device)
    {
        RebuildOrDefer(nullptr);
        return S_OK;
    }
    try
    {
        SetDevice(device);
    }
    catch (const GenericException&)
    {
        // The source hears nothing of a failed build.
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::OnDeviceCleared()
{
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    RebuildOrDefer(nullptr);
    return S_OK;
}

// --- Host interface ------------------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::SetDevice(ICameraDevice* device)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    if (device)
        m_pDevice = device;
    RebuildOrDefer(device);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::Reserved()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::SetParentWindow(HWND window)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    if (!window)
    {
        DetachFromHost();
        return kResultAllOnes;
    }
    if (m_hostWindow.GetSafeHwnd())
        return kResultAllOnes;

    CRect client(0, 0, 0, 0);
    if (!::GetClientRect(window, &client))
        client.SetRectEmpty();
    AttachHostWindow(window);
    // A failed create leaves the wrapper attached without a tree; only a detach allows a new attach.
    if (m_tree.Create(kTreeStyle, client, &m_hostWindow, kTreeOptions, kTreeControlId))
        m_tree.SetNotifyTarget(TRUE, &m_hostWindow);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::SetWindowSize(int width, int height)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    if (m_tree.GetSafeHwnd())
        m_tree.SetWindowPos(nullptr, -1, -1, width, height, SWP_NOMOVE | SWP_NOZORDER);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::SetDeviceSource(IUnknown* source)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    SetDevice(nullptr);
    if (!source)
        return kResultAllOnes;  // a source connected before stays connected
    ReleaseSource();

    void* queried = nullptr;
    if (FAILED(source->QueryInterface(IID_IGenICamDeviceSource, &queried)) || !queried)
        return kResultAllOnes;
    m_pSource = static_cast<IGenICamDeviceSource*>(queried);
    // A cookie of the source replaced before must never reach this one, which may have given it to another
    // client: a source that writes none leaves the cookie negative.
    m_cookie = kNoCookie;
    try
    {
        m_pSource->Advise(GetOwner(), &m_cookie);
    }
    catch (const GenericException&)
    {
        // Asked for its device all the same.
    }
    ICameraDevice* device = QuerySourceDevice();
    try
    {
        if (device)
            SetDevice(device);
    }
    catch (const GenericException&)
    {
        // The result is the same either way.
    }
    return kResultAllOnes;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::SetVisibility(DWORD threshold)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    m_visibility = threshold;
    ICameraDevice* device = m_pSource ? QuerySourceDevice() : m_pDevice;
    if (device)
        SetDevice(device);
    return S_OK;
}

DWORD STDMETHODCALLTYPE CKdGenICamConfig::GetVisibility()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return m_visibility;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::EnableFeatureFilter(BOOL enable)
{
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    m_filterEnabled = enable;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::ClearFeatureFilter()
{
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    m_filter.RemoveAll();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::AddFeatureFilter(LPCWSTR name)
{
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    const CString text = LoadFilterName(name);
    if (text.IsEmpty())
        return E_INVALIDARG;
    m_filter.Add(text);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CKdGenICamConfig::GetTreeWindow(DWORD* window)
{
    if (!AcceptsCalls())
        return E_FAIL;
    const CScopedCount call(m_callDepth);
    if (!window)
        return E_INVALIDARG;
    // Window handles keep their meaning in 32 bits.
    *window = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_tree.GetSafeHwnd()));
    return S_OK;
}

// --- Tree and source --------------------------------------------------------------------------------------

void CKdGenICamConfig::ClearTree()
{
    CScopedCount busy(m_busyDepth);
    const BOOL hasWindow = ::IsWindow(m_tree.GetSafeHwnd());
    if (hasWindow)
        ShowTree(SW_HIDE);
    m_tree.DeleteAllItems();
    m_pDeviceItem = nullptr;
    if (hasWindow)
    {
        m_tree.InvalidateRect(nullptr, TRUE);
        ShowTree(SW_SHOWNORMAL);
    }
}

void CKdGenICamConfig::DisconnectSource()
{
    // A source that raises from Unadvise stays held.
    if (m_pSource && HasCookie() && UnadviseSource())
        DropSource();
}

// Unlike DisconnectSource, lets go of the source also when Advise left the cookie negative or Unadvise
// raised: the source is being replaced or the control is going.
void CKdGenICamConfig::ReleaseSource()
{
    if (!m_pSource)
        return;
    if (HasCookie())
        UnadviseSource();
    DropSource();
}

BOOL CKdGenICamConfig::HasCookie() const
{
    return static_cast<LONG>(m_cookie) >= 0;
}

BOOL CKdGenICamConfig::UnadviseSource()
{
    try
    {
        m_pSource->Unadvise(m_cookie);
    }
    catch (const GenericException&)
    {
        return FALSE;
    }
    return TRUE;
}

void CKdGenICamConfig::DropSource()
{
    m_pSource->Release();
    m_pSource = nullptr;
}

// No source is left when the host released the control from inside one of its calls.
ICameraDevice* CKdGenICamConfig::QuerySourceDevice()
{
    ICameraDevice* device = nullptr;
    if (!m_pSource)
        return device;
    try
    {
        m_pSource->GetDevice(&device);
    }
    catch (const GenericException&)
    {
        device = nullptr;
    }
    return device;
}

void CKdGenICamConfig::DetachFromHost()
{
    DisconnectSource();
    // The rows of the last build stay in the tree object; their editor windows go with the tree window.
    if (m_tree.GetSafeHwnd())
        m_tree.DestroyWindow();
    DetachHostWindow();
}

// The host window is not the control's, and several controls may sit in one host window: the wrapper names it
// by its handle only and does not claim it in the framework's map of window objects, which allows one object
// per window. Its window procedure is never replaced.
void CKdGenICamConfig::AttachHostWindow(HWND window)
{
    m_hostWindow.m_hWnd = window;
}

// The tree's notifications go to no window from here on.
void CKdGenICamConfig::DetachHostWindow()
{
    m_hostWindow.m_hWnd = nullptr;
}

void CKdGenICamConfig::HoldRelease()
{
    m_released = TRUE;
    m_deferred.Cancel();
    DetachHostWindow();
    ShowTree(SW_HIDE);
}

// Deletes the rows while the host window can still hear of it, and the tree window before the wrapper lets go
// of the host window, which stays alive.
void CKdGenICamConfig::DestroyTree()
{
    CScopedCount busy(m_busyDepth);
    m_deferred.Cancel();
    m_tree.DeleteAllItems();
    m_pDeviceItem = nullptr;
    if (m_tree.GetSafeHwnd())
        m_tree.DestroyWindow();
}

// --- Building -------------------------------------------------------------------------------------------------

// An editor, a notification or a node callback of the old tree below the caller would go on with the rows
// that a rebuild deletes. Either the control's own build or clear is running (its notifications run host
// code), or one of the messages being dispatched on this thread in this module, at any depth, is the tree's
// (a host handling one tree's notification may drive another tree, whose messages are then the innermost).
BOOL CKdGenICamConfig::IsOldTreeOnStack() const
{
    if (m_busyDepth > 0)
        return TRUE;
    for (const MSG* message = CWnd::GetEnclosingMessage(nullptr); message;
         message = CWnd::GetEnclosingMessage(message))
    {
        if (IsTreeMessage(*message))
            return TRUE;
    }
    return FALSE;
}

// A message of the tree window or one of its children, or of a window of this module that was destroyed while
// handling it (a detach from one of the tree's notifications takes the tree window away from under the code
// that sent it).
BOOL CKdGenICamConfig::IsTreeMessage(const MSG& message) const
{
    if (!message.hwnd)
        return FALSE;
    if (!::IsWindow(message.hwnd))
        return TRUE;
    const HWND tree = m_tree.GetSafeHwnd();
    return tree && (message.hwnd == tree || ::IsChild(tree, message.hwnd));
}

void CKdGenICamConfig::RebuildOrDefer(ICameraDevice* device)
{
    if (IsOldTreeOnStack())
    {
        m_deferred.Post(device);
        return;
    }
    m_deferred.Cancel();
    RebuildTree(device);
}

BOOL CKdGenICamConfig::TryDeferredRebuild(ICameraDevice* device)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (IsOldTreeOnStack())
        return FALSE;
    RebuildTree(device);
    return TRUE;
}

void CKdGenICamConfig::RebuildTree(ICameraDevice* device)
{
    CScopedCount busy(m_busyDepth);
    ClearTree();
    if (device)
        BuildFromDevice(device);
}

void CKdGenICamConfig::BuildFromDevice(ICameraDevice* device)
{
    INodeMap* map = nullptr;
    try
    {
        map = device->GetNodeMap();
    }
    catch (const GenericException&)
    {
        map = nullptr;
    }
    if (!map)
        return;

    INode* root = nullptr;
    CString label;
    try
    {
        root = map->GetNode(kRootNodeName);
        if (!root)
            return;
        // A device without device information gets a row without a label rather than a crash.
        const Tesmar::CInfoBase* info = device->GetDeviceInfo();
        if (info)
            label = ToText(info->GetFriendlyName());
    }
    catch (const GenericException&)
    {
        return;  // the tree stays empty
    }

    ShowTree(SW_HIDE);
    {
        // Every editor window of the build is made under one creation hook, and the scroll range and the
        // picture are brought up to date once, after the last row.
        const CCreateHookScope hook;
        const COptionTree::CInsertionBatch batch(m_tree);
        InsertDeviceRow(label, root);
        AddNode(CPointer<INode>(root), m_pDeviceItem);
    }
    ShowTree(SW_SHOWNORMAL);
}

void CKdGenICamConfig::InsertDeviceRow(const CString& label, INode* root)
{
    // Its inserted notification goes out before the label is set.
    m_pDeviceItem = m_tree.InsertItem(new COptionTreeItem, nullptr);
    m_pDeviceItem->SetLabel(label);
    try
    {
        m_pDeviceItem->SetDescription(ToText(root->GetToolTip()));
    }
    catch (const GenericException&)
    {
        // The device row goes without a description.
    }
    m_pDeviceItem->SetExpanded(TRUE);
}

// A released control's tree stays hidden until it goes.
void CKdGenICamConfig::ShowTree(int command)
{
    if (m_released && command != SW_HIDE)
        return;
    if (::IsWindow(m_tree.GetSafeHwnd()))
        m_tree.ShowWindow(command);
}

// --- Node-map walker ------------------------------------------------------------------------------------

void CKdGenICamConfig::AddNode(CPointer<INode> node, COptionTreeItem* parent)
{
    m_categoryWalks.clear();
    AddNode(node, parent, nullptr);
    m_categoryWalks.clear();
}

void CKdGenICamConfig::AddNode(CPointer<INode> node, COptionTreeItem* parent, const CWalkStep* path)
{
    // An empty node pointer raises here, before anything else, and leaves to the calling category's walk.
    CPointer<ICategory> category(node);
    try
    {
        if (!PassesVisibility(node))
            return;
        if (category && category->GetAccessMode() > NA)
            AddCategory(category, parent, path);
        else
            AddFeature(node, parent);  // a category that is NI or NA implements no feature interface
    }
    catch (const GenericException&)
    {
        // The handling of this node ends; what was inserted stays.
    }
}

// Both taken as signed numbers; a visibility that cannot be read counts as -1 and passes every threshold
// from 0 upward.
BOOL CKdGenICamConfig::PassesVisibility(INode* node) const
{
    int visibility = kUnreadableVisibility;
    try
    {
        visibility = static_cast<int>(node->GetVisibility());
    }
    catch (const GenericException&)
    {
        visibility = kUnreadableVisibility;
    }
    return visibility <= static_cast<int>(m_visibility);
}

void CKdGenICamConfig::AddCategory(CPointer<ICategory> category, COptionTreeItem* parent, const CWalkStep* path)
{
    INode* node = category->GetNode();
    if (!IsWalkable(node, path))
        return;
    const CWalkStep step = { node, path, path ? path->depth + 1 : 1 };

    value_vector features;
    category->GetFeatures(features);
    CString name = ToText(node->GetName(false));
    // A "root" category of any letter case, at any depth, dissolves into its parent.
    if (name.MakeLower() == kDissolvedCategoryName)
    {
        AddFeatures(features, parent, &step);
        return;
    }
    AddFeatures(features, InsertCategoryItem(node, parent), &step);
}

// Guards the recursion: a category that is already being walked further out (a cycle in the category graph),
// a category nested deeper than kMaxCategoryDepth and a category walked kMaxCategoryWalks times already in this
// walk are left out with everything below them. A category listed in two separate places is walked in both.
BOOL CKdGenICamConfig::IsWalkable(const INode* category, const CWalkStep* path)
{
    if (path && path->depth >= kMaxCategoryDepth)
        return FALSE;
    for (const CWalkStep* step = path; step; step = step->outer)
    {
        if (step->category == category)
            return FALSE;
    }
    int& walks = m_categoryWalks[category];
    if (walks >= kMaxCategoryWalks)
        return FALSE;
    ++walks;
    return TRUE;
}

// An entry that is no node (an empty pointer) raises out of its AddNode and ends the walk of the remaining
// features; the enclosing AddNode catches it.
void CKdGenICamConfig::AddFeatures(const value_vector& features, COptionTreeItem* parent, const CWalkStep* path)
{
    for (IValue* feature : features)
        AddNode(CPointer<INode>(feature), parent, path);
}

// The row's texts are set before it is inserted. When they cannot be read the row is inserted with the texts
// read so far, so that the tree owns it and its features still have their parent.
COptionTreeItem* CKdGenICamConfig::InsertCategoryItem(INode* category, COptionTreeItem* parent)
{
    std::unique_ptr<COptionTreeItem> item(new COptionTreeItem);
    try
    {
        item->SetLabel(ToText(category->GetDisplayName()));
        item->SetDescription(ToText(category->GetToolTip()));
    }
    catch (const GenericException&)
    {
        // Inserted with the texts read so far.
    }
    COptionTreeItem* inserted = item.release();
    try
    {
        m_tree.InsertItem(inserted, parent);
        inserted->SetExpanded(FALSE);
    }
    catch (const GenericException&)
    {
        // The inserted notification ran host code; the features still go below the row.
    }
    return inserted;
}

// A feature row is inserted before its texts are set; whatever fails after the insertion leaves the row in
// the tree with the texts read so far and, before the create operation, without its editor window.
void CKdGenICamConfig::AddFeature(CPointer<INode> node, COptionTreeItem* parent)
{
    if (!node || node->GetAccessMode() == NI)
        return;
    if (!FeatureFilterPass(ToText(node->GetName(false))))
        return;
    CFeatureItemFactory::CProduct product = CFeatureItemFactory::Make(node);
    if (!product.item)
        return;
    COptionTreeItem* item = m_tree.InsertItem(product.item.release(), parent);
    item->SetLabel(ToText(node->GetDisplayName()));
    item->SetDescription(ToText(node->GetToolTip()));
    product.complete();
}

BOOL CKdGenICamConfig::FeatureFilterPass(CString name)
{
    if (!m_filterEnabled)
        return TRUE;
    name.MakeLower();
    for (INT_PTR i = 0; i < m_filter.GetSize(); ++i)
    {
        CString entry = m_filter[i];
        if (entry.MakeLower() == name)
            return TRUE;
    }
    return FALSE;
}

// --- Texts ------------------------------------------------------------------------------------------------

CString CKdGenICamConfig::ToText(const GenICam::gcstring& text)
{
    return CString(text.c_str());  // the calling thread's ANSI code page
}

// None, a resource identifier without a string and an empty text all come out empty.
CString CKdGenICamConfig::LoadFilterName(LPCWSTR name)
{
    CString text;
    if (!name)
        return text;
    if (IS_INTRESOURCE(name))
        text.LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    else
        text = name;
    return text;
}
