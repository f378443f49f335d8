/*
 * Adapts a member function of a client object to the callback interface that a node calls. The
 * factory deduces both template types and returns a heap object, to be released through Destroy.
 */
#pragma once

#include <GenApi/NodeCallback.h>

namespace GenApi
{

// Calls (client.*member)(node) when invoked with the callback type it was made for.
template <class Client, class Member>
class Member_NodeCallback : public CNodeCallback
{
public:
    Member_NodeCallback(INode* pNode, Client& client, Member member, ECallbackType CallbackType)
        : CNodeCallback(pNode, CallbackType), m_Client(client), m_pMemberFunc(member)
    {
    }

// Overridables
    void operator()(ECallbackType CallbackType) const override
    {
        // The map calls a callback for both types on a change; without this test the member would
        // run twice. A null member does nothing.
        if (m_pMemberFunc && CallbackType == m_CallbackType)
            (m_Client.*m_pMemberFunc)(m_pNode);
    }

    void Destroy() override { delete this; }

// Implementation
private:
    // Held by reference, so the client must outlive the registration.
    Client& m_Client;
    Member m_pMemberFunc;
};

template <class Client, class Member>
CNodeCallback* make_MemberNodeCallback(INode* pNode, Client& client, Member member, ECallbackType CallbackType)
{
    return new Member_NodeCallback<Client, Member>(pNode, client, member, CallbackType);
}

}  // namespace GenApi
