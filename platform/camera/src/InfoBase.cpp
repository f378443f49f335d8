/*
 * Stores a device's friendly name as a string and returns it by value.
 */
#include <Tesmar/InfoBase.h>

namespace Tesmar
{

CInfoBase::CInfoBase(const char* friendlyName) : m_FriendlyName(friendlyName)
{
}

CInfoBase::~CInfoBase() = default;

GenICam::gcstring CInfoBase::GetFriendlyName() const
{
    return m_FriendlyName;
}

}  // namespace Tesmar
