#pragma once

#include <GenApi/GCException.h>
#include <GenApi/IBoolean.h>
#include <GenApi/ICategory.h>
#include <GenApi/ICommand.h>
#include <GenApi/IEnumEntry.h>
#include <GenApi/IEnumeration.h>
#include <GenApi/IInteger.h>
#include <GenApi/INode.h>
#include <GenApi/IString.h>

namespace GenApi
{

// Smart pointer to a node interface. It counts no references: the node map owns the nodes. Made from another
// pointer, it casts dynamically and stays empty when the node lacks the interface; made from an EMPTY smart
// pointer of another interface, it raises, as does dereferencing an empty one.
template <class T>
class CPointer
{
public:
    CPointer() noexcept : m_pT(nullptr) {}
    CPointer(T* pT) noexcept : m_pT(pT) {}

    template <class U>
    CPointer(U* pU) : m_pT(pU ? dynamic_cast<T*>(pU) : nullptr)
    {
    }

    template <class U>
    CPointer(const CPointer<U>& other) : m_pT(dynamic_cast<T*>(other.operator->()))
    {
    }

// Attributes
    bool IsValid() const noexcept { return m_pT != nullptr; }
    explicit operator bool() const noexcept { return IsValid(); }
    operator T*() const noexcept { return m_pT; }

    T* operator->() const
    {
        if (!m_pT)
            throw GenICam::LogicalErrorException("NULL pointer dereferenced");
        return m_pT;
    }

    T& operator*() const { return *operator->(); }

// Implementation
private:
    T* m_pT;
};

typedef CPointer<IBase> CBasePtr;
typedef CPointer<INode> CNodePtr;
typedef CPointer<IValue> CValuePtr;
typedef CPointer<ICategory> CCategoryPtr;
typedef CPointer<IInteger> CIntegerPtr;
typedef CPointer<IBoolean> CBooleanPtr;
typedef CPointer<IString> CStringPtr;
typedef CPointer<ICommand> CCommandPtr;
typedef CPointer<IEnumeration> CEnumerationPtr;
typedef CPointer<IEnumEntry> CEnumEntryPtr;

}  // namespace GenApi
