#pragma once

#include <GenApi/GenApiDll.h>

#include <cstddef>
#include <ostream>

namespace GenICam
{

// Narrow text. Every allocation and release happens inside GenApi.dll, so a text made on one side of a DLL
// boundary may be copied and destroyed on the other.
class GENAPI_API gcstring
{
public:
    gcstring();
    gcstring(const char* text);  // a null pointer gives the empty text
    gcstring(const char* text, size_t length);
    gcstring(const gcstring& other);
    gcstring(gcstring&& other) noexcept;
    ~gcstring();

    gcstring& operator=(const gcstring& other);
    gcstring& operator=(gcstring&& other) noexcept;

// Attributes
    const char* c_str() const;
    size_t size() const;
    size_t length() const;
    bool empty() const;

// Operations
    // Byte-wise, like strcmp, but embedded zeros count.
    int compare(const gcstring& other) const;

// Implementation
private:
    void Assign(const char* text, size_t length);
    void Release();

    char* m_pText;  // null for the empty text
    size_t m_Length;
};

GENAPI_API bool operator==(const gcstring& left, const gcstring& right);
GENAPI_API bool operator!=(const gcstring& left, const gcstring& right);
GENAPI_API bool operator<(const gcstring& left, const gcstring& right);

inline std::ostream& operator<<(std::ostream& stream, const gcstring& text)
{
    return stream << text.c_str();
}

}  // namespace GenICam
