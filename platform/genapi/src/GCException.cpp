/*
 * Implements the GenICam exceptions: the base class stores the description, and the five derived
 * classes only pass it on, so they differ just in the type a handler catches. A handler for
 * GenericException receives them all.
 */
#include <GenApi/GCException.h>

namespace GenICam
{

GenericException::GenericException(const char* description) : m_Description(description)
{
}

GenericException::GenericException(const GenericException& other) = default;
GenericException& GenericException::operator=(const GenericException& other) = default;
GenericException::~GenericException() noexcept = default;

const char* GenericException::GetDescription() const noexcept
{
    return m_Description.c_str();
}

// Gives the same text as GetDescription, for handlers that know only what(). The pointer refers to
// the exception's own storage, so text that must outlive the exception has to be copied.
const char* GenericException::what() const noexcept
{
    return m_Description.c_str();
}

LogicalErrorException::LogicalErrorException(const char* description) : GenericException(description) {}
LogicalErrorException::~LogicalErrorException() noexcept = default;

AccessException::AccessException(const char* description) : GenericException(description) {}
AccessException::~AccessException() noexcept = default;

OutOfRangeException::OutOfRangeException(const char* description) : GenericException(description) {}
OutOfRangeException::~OutOfRangeException() noexcept = default;

InvalidArgumentException::InvalidArgumentException(const char* description) : GenericException(description) {}
InvalidArgumentException::~InvalidArgumentException() noexcept = default;

RuntimeException::RuntimeException(const char* description) : GenericException(description) {}
RuntimeException::~RuntimeException() noexcept = default;

}  // namespace GenICam
