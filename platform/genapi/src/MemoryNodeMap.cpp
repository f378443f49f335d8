/*
 * Builds and drives a node map held in memory, with CNodeMapCore doing the work behind it. Three
 * templates carry the adding, setting and reading: AddNode creates a node under the lock, Change
 * runs an assignment as one change with callbacks, and Read copies a value out under the lock.
 * Nodes are looked up by name and type at each call. The setters use the nodes' Assign methods,
 * not the checked interface writes.
 */
#include <GenApi/MemoryNodeMap.h>

#include "BooleanNode.h"
#include "CallGuard.h"
#include "CategoryNode.h"
#include "ChangeScope.h"
#include "CommandNode.h"
#include "EnumEntryNode.h"
#include "EnumerationNode.h"
#include "FloatNode.h"
#include "IntegerNode.h"
#include "NodeMapCore.h"
#include "StringNode.h"

#include <memory>

namespace GenApi
{

namespace
{
const char kEnumEntryPrefix[] = "EnumEntry_";

// The length is passed along, so text with embedded null characters is kept whole.
std::string Text(const GenICam::gcstring& text)
{
    return std::string(text.c_str(), text.size());
}

// Every setter is one change of the map: the node's callbacks run before it returns, unless a larger change
// (a write that runs this setter in its action) is under way.
template <class Node, class Assign>
void Change(CNodeMapCore& core, const GenICam::gcstring& name, Assign assign)
{
    // The scope comes before the lookup, because the lookup needs the lock. If the lookup or the
    // assignment throws, Complete is skipped and the destructor abandons the change.
    CChangeScope change(core);
    assign(core.Get<Node>(Text(name)));
    change.Complete();
}

// The plain auto return type drops references, so the caller gets a copy that stays valid after
// the lock is released.
template <class Node, class Reader>
auto Read(const CNodeMapCore& core, const GenICam::gcstring& name, Reader read)
{
    std::lock_guard<CMapLock> lock(core.Mutex());
    return read(core.Get<Node>(Text(name)));
}

// Extra arguments follow the core and the name into the node's constructor, as an entry's symbolic
// name and number do. No CChangeScope is opened here, only the lock is taken.
template <class Node, class... Arguments>
void AddNode(CNodeMapCore& core, const GenICam::gcstring& name, Arguments&&... arguments)
{
    std::lock_guard<CMapLock> lock(core.Mutex());
    core.Add(std::make_unique<Node>(core, Text(name), std::forward<Arguments>(arguments)...));
}
}  // namespace

CMemoryNodeMap::CMemoryNodeMap() : m_pCore(new CNodeMapCore(*this))
{
}

CMemoryNodeMap::~CMemoryNodeMap()
{
    delete m_pCore;
}

// The call is recorded under the requested name before the lookup, so a request for a name without
// a node counts too.
INode* CMemoryNodeMap::GetNode(const GenICam::gcstring& Name) const
{
    CCallGuard guard(*m_pCore, Text(Name), ENodeOperation::MapGetNode);
    return m_pCore->Find(Text(Name));
}

CCategoryBuilder CMemoryNodeMap::AddCategory(const GenICam::gcstring& name)
{
    AddNode<CCategoryNode>(*m_pCore, name);
    return CCategoryBuilder(*this, name);
}

CIntegerBuilder CMemoryNodeMap::AddInteger(const GenICam::gcstring& name)
{
    AddNode<CIntegerNode>(*m_pCore, name);
    return CIntegerBuilder(*this, name);
}

CFloatBuilder CMemoryNodeMap::AddFloat(const GenICam::gcstring& name)
{
    AddNode<CFloatNode>(*m_pCore, name);
    return CFloatBuilder(*this, name);
}

CBooleanBuilder CMemoryNodeMap::AddBoolean(const GenICam::gcstring& name)
{
    AddNode<CBooleanNode>(*m_pCore, name);
    return CBooleanBuilder(*this, name);
}

CStringBuilder CMemoryNodeMap::AddString(const GenICam::gcstring& name)
{
    AddNode<CStringNode>(*m_pCore, name);
    return CStringBuilder(*this, name);
}

CNodeBuilder CMemoryNodeMap::AddCommand(const GenICam::gcstring& name)
{
    AddNode<CCommandNode>(*m_pCore, name);
    return CNodeBuilder(*this, name);
}

CEnumerationBuilder CMemoryNodeMap::AddEnumeration(const GenICam::gcstring& name)
{
    AddNode<CEnumerationNode>(*m_pCore, name);
    return CEnumerationBuilder(*this, name);
}

void CMemoryNodeMap::AddFeature(const GenICam::gcstring& category, const GenICam::gcstring& feature)
{
    Change<CCategoryNode>(*m_pCore, category, [&](CCategoryNode& node) { node.AddFeature(Text(feature)); });
}

CNodeBuilder CMemoryNodeMap::AddEnumEntry(const GenICam::gcstring& enumeration, const GenICam::gcstring& symbolic,
                                          int64_t value)
{
    // Held over all the steps, so no other thread that takes the lock finds the entry node before
    // the enumeration lists it. The lock is recursive, which lets AddNode and Change take it
    // again.
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    // The result is dropped: a lookup that fails does so before the entry node is added, leaving
    // no orphan entry.
    m_pCore->Get<CEnumerationNode>(Text(enumeration));
    const GenICam::gcstring name = EnumEntryName(enumeration, symbolic);
    AddNode<CEnumEntryNode>(*m_pCore, name, Text(symbolic), value);
    AddEntryReference(enumeration, name);
    return CNodeBuilder(*this, name);
}

// Links the node by name alone; the enumeration resolves the name when its entries are used.
void CMemoryNodeMap::AddEntryReference(const GenICam::gcstring& enumeration, const GenICam::gcstring& node)
{
    Change<CEnumerationNode>(*m_pCore, enumeration, [&](CEnumerationNode& entries) { entries.AddEntry(Text(node)); });
}

// Enumeration TriggerMode with symbolic name On gives EnumEntry_TriggerMode_On.
GenICam::gcstring CMemoryNodeMap::EnumEntryName(const GenICam::gcstring& enumeration,
                                                const GenICam::gcstring& symbolic)
{
    return (kEnumEntryPrefix + Text(enumeration) + "_" + Text(symbolic)).c_str();
}

// Registering an action is not treated as a change, so the lock alone is enough.
void CMemoryNodeMap::OnWrite(const GenICam::gcstring& name, WriteAction action)
{
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    m_pCore->AddWriteAction(Text(name), std::move(action));
}

void CMemoryNodeMap::SetDisplayName(const GenICam::gcstring& name, const GenICam::gcstring& text)
{
    Change<CMemoryNode>(*m_pCore, name, [&](CMemoryNode& node) { node.AssignDisplayName(Text(text)); });
}

void CMemoryNodeMap::SetToolTip(const GenICam::gcstring& name, const GenICam::gcstring& text)
{
    Change<CMemoryNode>(*m_pCore, name, [&](CMemoryNode& node) { node.AssignToolTip(Text(text)); });
}

void CMemoryNodeMap::SetVisibility(const GenICam::gcstring& name, EVisibility visibility)
{
    Change<CMemoryNode>(*m_pCore, name, [&](CMemoryNode& node) { node.AssignVisibility(visibility); });
}

// The lookup asks for CMemoryNode, so this serves any node derived from it. Setting the present
// mode again reports no change.
void CMemoryNodeMap::SetAccessMode(const GenICam::gcstring& name, EAccessMode mode)
{
    Change<CMemoryNode>(*m_pCore, name, [&](CMemoryNode& node) { node.AssignAccess(mode); });
}

// Reads through Access, so unlike the node's own GetAccessMode it leaves no call record and meets
// no injected fault.
EAccessMode CMemoryNodeMap::GetAccessMode(const GenICam::gcstring& name) const
{
    return Read<CMemoryNode>(*m_pCore, name, [](const CMemoryNode& node) { return node.Access(); });
}

// Stores the number without testing access mode, limits or increment, so even a read-only node can
// be given a new value.
void CMemoryNodeMap::SetInteger(const GenICam::gcstring& name, int64_t value)
{
    Change<CIntegerNode>(*m_pCore, name, [&](CIntegerNode& node) { node.AssignValue(value); });
}

void CMemoryNodeMap::SetIntegerMin(const GenICam::gcstring& name, int64_t minimum)
{
    Change<CIntegerNode>(*m_pCore, name, [&](CIntegerNode& node) { node.AssignMin(minimum); });
}

void CMemoryNodeMap::SetIntegerMax(const GenICam::gcstring& name, int64_t maximum)
{
    Change<CIntegerNode>(*m_pCore, name, [&](CIntegerNode& node) { node.AssignMax(maximum); });
}

void CMemoryNodeMap::SetIntegerInc(const GenICam::gcstring& name, int64_t increment)
{
    Change<CIntegerNode>(*m_pCore, name, [&](CIntegerNode& node) { node.AssignInc(increment); });
}

void CMemoryNodeMap::SetRepresentation(const GenICam::gcstring& name, ERepresentation representation)
{
    Change<CIntegerNode>(*m_pCore, name, [&](CIntegerNode& node) { node.AssignRepresentation(representation); });
}

int64_t CMemoryNodeMap::GetInteger(const GenICam::gcstring& name) const
{
    return Read<CIntegerNode>(*m_pCore, name, [](const CIntegerNode& node) { return node.Value(); });
}

void CMemoryNodeMap::SetFloat(const GenICam::gcstring& name, double value)
{
    Change<CFloatNode>(*m_pCore, name, [&](CFloatNode& node) { node.AssignValue(value); });
}

void CMemoryNodeMap::SetFloatMin(const GenICam::gcstring& name, double minimum)
{
    Change<CFloatNode>(*m_pCore, name, [&](CFloatNode& node) { node.AssignMin(minimum); });
}

void CMemoryNodeMap::SetFloatMax(const GenICam::gcstring& name, double maximum)
{
    Change<CFloatNode>(*m_pCore, name, [&](CFloatNode& node) { node.AssignMax(maximum); });
}

// Must follow SetFloat when both change, since a different value discards the text. The numeric
// value stays as it was.
void CMemoryNodeMap::SetFloatText(const GenICam::gcstring& name, const GenICam::gcstring& text)
{
    Change<CFloatNode>(*m_pCore, name, [&](CFloatNode& node) { node.AssignText(Text(text)); });
}

double CMemoryNodeMap::GetFloat(const GenICam::gcstring& name) const
{
    return Read<CFloatNode>(*m_pCore, name, [](const CFloatNode& node) { return node.Value(); });
}

void CMemoryNodeMap::SetBoolean(const GenICam::gcstring& name, bool value)
{
    Change<CBooleanNode>(*m_pCore, name, [&](CBooleanNode& node) { node.AssignValue(value); });
}

bool CMemoryNodeMap::GetBoolean(const GenICam::gcstring& name) const
{
    return Read<CBooleanNode>(*m_pCore, name, [](const CBooleanNode& node) { return node.Value(); });
}

void CMemoryNodeMap::SetString(const GenICam::gcstring& name, const GenICam::gcstring& value)
{
    Change<CStringNode>(*m_pCore, name, [&](CStringNode& node) { node.AssignValue(Text(value)); });
}

GenICam::gcstring CMemoryNodeMap::GetString(const GenICam::gcstring& name) const
{
    // The string is copied under the lock and converted afterwards with its length, so embedded
    // null characters survive.
    const std::string value = Read<CStringNode>(*m_pCore, name, [](const CStringNode& node) { return node.Value(); });
    return GenICam::gcstring(value.c_str(), value.size());
}

void CMemoryNodeMap::SetEnumeration(const GenICam::gcstring& name, int64_t value)
{
    Change<CEnumerationNode>(*m_pCore, name, [&](CEnumerationNode& node) { node.AssignValue(value); });
}

int64_t CMemoryNodeMap::GetEnumeration(const GenICam::gcstring& name) const
{
    return Read<CEnumerationNode>(*m_pCore, name, [](const CEnumerationNode& node) { return node.Value(); });
}

// The fault is kept under the name and operation without looking up the node, so it can be armed
// before the node exists.
void CMemoryNodeMap::InjectFault(const GenICam::gcstring& name, ENodeOperation operation, int count,
                                 EFaultKind kind)
{
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    m_pCore->Faults().Arm(Text(name), operation, count, kind);
}

void CMemoryNodeMap::ClearFaults()
{
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    m_pCore->Faults().Clear();
}

int CMemoryNodeMap::GetCallCount(const GenICam::gcstring& name, ENodeOperation operation) const
{
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    return m_pCore->Faults().CallCount(Text(name), operation);
}

// Index 0 is the oldest call since the last reset; an index out of range throws
// InvalidArgumentException.
SNodeCall CMemoryNodeMap::GetCall(const GenICam::gcstring& name, ENodeOperation operation, int index) const
{
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    return m_pCore->Faults().Call(Text(name), operation, index);
}

// Forgets the recorded calls, but armed faults stay armed.
void CMemoryNodeMap::ResetCallCounts()
{
    std::lock_guard<CMapLock> lock(m_pCore->Mutex());
    m_pCore->Faults().ResetCounts();
}

// Each Lock needs an Unlock from the same thread, and nested locks add up: after two, the map is
// free only after the second Unlock. Other threads' calls wait meanwhile.
void CMemoryNodeMap::Lock() const
{
    m_pCore->Mutex().lock();
}

void CMemoryNodeMap::Unlock() const
{
    m_pCore->Mutex().unlock();
}

// Does not wait for another thread. Success counts like a Lock and needs its own Unlock, even when
// this thread already held the map.
bool CMemoryNodeMap::TryLock() const
{
    return m_pCore->Mutex().try_lock();
}

}  // namespace GenApi
