#pragma once

#include <GenApi/GenApi.h>
#include <GenApi/NodeOperation.h>

#include <cstdint>
#include <functional>

namespace GenApi
{

class CNodeMapCore;
class CNodeBuilder;
class CCategoryBuilder;
class CIntegerBuilder;
class CFloatBuilder;
class CBooleanBuilder;
class CStringBuilder;
class CEnumerationBuilder;

// A node map held in memory, built by hosts and tests in a few lines:
//
//     CMemoryNodeMap map;
//     map.AddCategory("Root").Features({"Width", "Gain"});
//     map.AddInteger("Width").Min(16).Max(1280).Inc(16).Value(640).Representation(Linear);
//     map.AddFloat("Gain").Min(0.0).Max(24.0).Value(6.0).OnWrite([](CMemoryNodeMap& m) { ... });
//
// Writes through the node interfaces are checked (access, range, increment grid, entry availability) and a
// refused write raises and changes nothing. A successful write, an Execute included, runs the node's write
// actions; then the callbacks of every node that the write changed run before the write returns, on the
// writing thread, with the map's recursive lock held (cbPostInsideLock), and again once the write has released
// the lock (cbPostOutsideLock). The written node's callbacks come first, then those of the other changed nodes
// in the order they changed. Verify and IgnoreCache change nothing: every write is checked, nothing is cached;
// they are only recorded, with every interface call, so that a test can see how its callers made each call.
// The setters below change nodes as a test or a write action does: without checks, counting or write actions;
// a change of any attribute, the access mode included, counts as a change of the node (an entry's attributes
// count for the entry node only), and setting what a node already has changes nothing.
//
// A feature or entry name that names no node reads back as a null entry, as in a broken device description.
// Node defaults: display name = name, empty tool tip, Beginner, access RW (categories and entries RO, commands
// WO); integers span the whole int64 range with increment 1 and representation PureNumber; floats span all
// finite doubles. Builder misuse (a name used twice, an unknown name, a setter of another node type) raises
// InvalidArgumentException. Values that a broken device description may give are held for reading: an
// increment of 0 or below (0 lets only the minimum pass the grid, a negative one is taken by its magnitude), a
// minimum above the maximum, NaN and infinite floats; writes through the interfaces still refuse what the
// checks refuse, NaN and infinities included.
class GENAPI_API CMemoryNodeMap : public INodeMap
{
public:
    typedef std::function<void(CMemoryNodeMap&)> WriteAction;

    CMemoryNodeMap();
    // Destroys the nodes and every callback still registered with them.
    ~CMemoryNodeMap() override;

    CMemoryNodeMap(const CMemoryNodeMap&) = delete;
    CMemoryNodeMap& operator=(const CMemoryNodeMap&) = delete;

// INodeMap
    INode* GetNode(const GenICam::gcstring& Name) const override;

// Building
    CCategoryBuilder AddCategory(const GenICam::gcstring& name);
    CIntegerBuilder AddInteger(const GenICam::gcstring& name);
    CFloatBuilder AddFloat(const GenICam::gcstring& name);
    CBooleanBuilder AddBoolean(const GenICam::gcstring& name);
    CStringBuilder AddString(const GenICam::gcstring& name);
    CNodeBuilder AddCommand(const GenICam::gcstring& name);
    CEnumerationBuilder AddEnumeration(const GenICam::gcstring& name);

    // Appends a feature name to a category; the feature may be added later, and may sit in several categories.
    void AddFeature(const GenICam::gcstring& category, const GenICam::gcstring& feature);
    // Adds an entry node, named EnumEntryName(enumeration, symbolic), and appends it to the entries.
    CNodeBuilder AddEnumEntry(const GenICam::gcstring& enumeration, const GenICam::gcstring& symbolic,
                              int64_t value);
    // Appends any node name to the entries: a node that is no entry, or a name of no node.
    void AddEntryReference(const GenICam::gcstring& enumeration, const GenICam::gcstring& node);
    static GenICam::gcstring EnumEntryName(const GenICam::gcstring& enumeration, const GenICam::gcstring& symbolic);

    // Runs after every successful write of the node through its interface, or Execute of a command; what the
    // action changes gets its callbacks run before the write returns.
    void OnWrite(const GenICam::gcstring& name, WriteAction action);

// Attributes: set and read without checks or counting
    void SetDisplayName(const GenICam::gcstring& name, const GenICam::gcstring& text);
    void SetToolTip(const GenICam::gcstring& name, const GenICam::gcstring& text);
    void SetVisibility(const GenICam::gcstring& name, EVisibility visibility);
    void SetAccessMode(const GenICam::gcstring& name, EAccessMode mode);
    EAccessMode GetAccessMode(const GenICam::gcstring& name) const;

    void SetInteger(const GenICam::gcstring& name, int64_t value);
    void SetIntegerMin(const GenICam::gcstring& name, int64_t minimum);
    void SetIntegerMax(const GenICam::gcstring& name, int64_t maximum);
    void SetIntegerInc(const GenICam::gcstring& name, int64_t increment);
    void SetRepresentation(const GenICam::gcstring& name, ERepresentation representation);
    int64_t GetInteger(const GenICam::gcstring& name) const;

    void SetFloat(const GenICam::gcstring& name, double value);
    void SetFloatMin(const GenICam::gcstring& name, double minimum);
    void SetFloatMax(const GenICam::gcstring& name, double maximum);
    // The text that ToString gives, the empty text included, until the value next changes.
    void SetFloatText(const GenICam::gcstring& name, const GenICam::gcstring& text);
    double GetFloat(const GenICam::gcstring& name) const;

    void SetBoolean(const GenICam::gcstring& name, bool value);
    bool GetBoolean(const GenICam::gcstring& name) const;

    void SetString(const GenICam::gcstring& name, const GenICam::gcstring& value);
    GenICam::gcstring GetString(const GenICam::gcstring& name) const;

    // The enumeration's integer value; need not belong to an entry.
    void SetEnumeration(const GenICam::gcstring& name, int64_t value);
    int64_t GetEnumeration(const GenICam::gcstring& name) const;

// Fault injection and call recording
    // The next count calls (or every call, kFaultAlways) of the operation on the node raise RuntimeException, or
    // the foreign kind's exception, before doing anything; a count of 0 disarms. The node need not exist.
    void InjectFault(const GenICam::gcstring& name, ENodeOperation operation, int count = kFaultAlways,
                     EFaultKind kind = EFaultKind::GenICam);
    void ClearFaults();
    // Interface calls made, failed ones included.
    int GetCallCount(const GenICam::gcstring& name, ENodeOperation operation) const;
    // How the index-th of them (from 0, in the order they came) was made: the lock state the caller was in,
    // the Verify and IgnoreCache flags it passed and the type of the callback it registered. Raises
    // InvalidArgumentException for an index outside 0 to GetCallCount - 1.
    SNodeCall GetCall(const GenICam::gcstring& name, ENodeOperation operation, int index) const;
    // Forgets every call made so far.
    void ResetCallCounts();

// The recursive lock that guards every operation and is held while callbacks run
    void Lock() const;
    void Unlock() const;
    bool TryLock() const;

// Implementation
private:
    CNodeMapCore* m_pCore;
};

}  // namespace GenApi

#include <GenApi/NodeBuilder.h>
#include <GenApi/CategoryBuilder.h>
#include <GenApi/IntegerBuilder.h>
#include <GenApi/FloatBuilder.h>
#include <GenApi/BooleanBuilder.h>
#include <GenApi/StringBuilder.h>
#include <GenApi/EnumerationBuilder.h>
