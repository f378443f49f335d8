#pragma once

#include <GenApi/GCString.h>

#include <exception>

namespace GenICam
{

// Base of every GenICam exception; callers catch it by reference. The subclasses below only name the kind of
// failure, so they share this one class's text handling.
class GENAPI_API GenericException : public std::exception
{
public:
    explicit GenericException(const char* description);
    GenericException(const GenericException& other);
    GenericException& operator=(const GenericException& other);
    ~GenericException() noexcept override;

// Attributes
    const char* GetDescription() const noexcept;
    const char* what() const noexcept override;

// Implementation
private:
    gcstring m_Description;
};

// A fault of the calling code, such as the use of an empty smart pointer.
class GENAPI_API LogicalErrorException : public GenericException
{
public:
    explicit LogicalErrorException(const char* description);
    ~LogicalErrorException() noexcept override;
};

// A node read or written while its access mode does not allow it.
class GENAPI_API AccessException : public GenericException
{
public:
    explicit AccessException(const char* description);
    ~AccessException() noexcept override;
};

// A value outside a node's range or off its increment grid.
class GENAPI_API OutOfRangeException : public GenericException
{
public:
    explicit OutOfRangeException(const char* description);
    ~OutOfRangeException() noexcept override;
};

// An argument that fits nothing the node map holds.
class GENAPI_API InvalidArgumentException : public GenericException
{
public:
    explicit InvalidArgumentException(const char* description);
    ~InvalidArgumentException() noexcept override;
};

// An operation that failed while it was carried out; injected faults raise this kind.
class GENAPI_API RuntimeException : public GenericException
{
public:
    explicit RuntimeException(const char* description);
    ~RuntimeException() noexcept override;
};

}  // namespace GenICam
