/*
 * Turns a node's access mode into yes-or-no answers for reading and writing. The IValue overloads
 * go through the value's node, and a null pointer at either step counts as NI, which passes
 * neither test.
 */
#include "COptionTreeNodeAccess.h"

bool COptionTreeNodeAccess::IsReadable(GenApi::IValue* pValue)
{
    const GenApi::EAccessMode mode = AccessModeOf(pValue);
    return mode == GenApi::RO || mode == GenApi::RW;
}

bool COptionTreeNodeAccess::IsReadable(GenApi::INode* pNode)
{
    const GenApi::EAccessMode mode = AccessModeOf(pNode);
    return mode == GenApi::RO || mode == GenApi::RW;
}

bool COptionTreeNodeAccess::IsWritable(GenApi::IValue* pValue)
{
    const GenApi::EAccessMode mode = AccessModeOf(pValue);
    return mode == GenApi::WO || mode == GenApi::RW;
}

bool COptionTreeNodeAccess::IsWritable(GenApi::INode* pNode)
{
    const GenApi::EAccessMode mode = AccessModeOf(pNode);
    return mode == GenApi::WO || mode == GenApi::RW;
}

GenApi::EAccessMode COptionTreeNodeAccess::AccessModeOf(GenApi::IValue* pValue)
{
    // GetNode's result needs no check here, since the INode overload maps null to NI.
    return pValue ? AccessModeOf(pValue->GetNode()) : GenApi::NI;
}

GenApi::EAccessMode COptionTreeNodeAccess::AccessModeOf(GenApi::INode* pNode)
{
    return pNode ? pNode->GetAccessMode() : GenApi::NI;
}
