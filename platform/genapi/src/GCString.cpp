/*
 * Implements an owning string with an explicit length. Empty text is held as a null pointer with
 * length 0, so it needs no buffer and c_str supplies a literal instead. Constructors that copy
 * text do so through Assign; the destructor and move assignment free the buffer through Release.
 */
#include <GenApi/GCString.h>

#include <cstring>
#include <utility>

namespace GenICam
{

gcstring::gcstring() : m_pText(nullptr), m_Length(0)
{
}

gcstring::gcstring(const char* text) : m_pText(nullptr), m_Length(0)
{
    if (text)
        Assign(text, std::strlen(text));
}

gcstring::gcstring(const char* text, size_t length) : m_pText(nullptr), m_Length(0)
{
    if (text)
        Assign(text, length);
}

gcstring::gcstring(const gcstring& other) : m_pText(nullptr), m_Length(0)
{
    Assign(other.m_pText, other.m_Length);
}

gcstring::gcstring(gcstring&& other) noexcept : m_pText(other.m_pText), m_Length(other.m_Length)
{
    // The source must give up the buffer, or both destructors would free it.
    other.m_pText = nullptr;
    other.m_Length = 0;
}

gcstring::~gcstring()
{
    Release();
}

gcstring& gcstring::operator=(const gcstring& other)
{
    if (this != &other)
    {
        // The copy is made first, so a failed allocation leaves this string unchanged.
        gcstring copy(other);
        *this = std::move(copy);
    }
    return *this;
}

gcstring& gcstring::operator=(gcstring&& other) noexcept
{
    if (this != &other)
    {
        Release();
        std::swap(m_pText, other.m_pText);
        std::swap(m_Length, other.m_Length);
    }
    return *this;
}

const char* gcstring::c_str() const
{
    return m_pText ? m_pText : "";
}

size_t gcstring::size() const
{
    return m_Length;
}

size_t gcstring::length() const
{
    return m_Length;
}

bool gcstring::empty() const
{
    return m_Length == 0;
}

int gcstring::compare(const gcstring& other) const
{
    // For "ab" and "abc" the two common bytes are equal, so the shorter string sorts first and the
    // result is -1.
    const size_t common = m_Length < other.m_Length ? m_Length : other.m_Length;
    const int order = common ? std::memcmp(m_pText, other.m_pText, common) : 0;
    if (order != 0)
        return order;
    if (m_Length == other.m_Length)
        return 0;
    return m_Length < other.m_Length ? -1 : 1;
}

// Does not free an earlier buffer, so the object must be empty on entry.
void gcstring::Assign(const char* text, size_t length)
{
    if (length == 0)
        return;
    // One extra byte holds the terminator, which m_Length does not count.
    m_pText = new char[length + 1];
    std::memcpy(m_pText, text, length);
    m_pText[length] = '\0';
    m_Length = length;
}

void gcstring::Release()
{
    delete[] m_pText;
    m_pText = nullptr;
    m_Length = 0;
}

bool operator==(const gcstring& left, const gcstring& right)
{
    return left.compare(right) == 0;
}

bool operator!=(const gcstring& left, const gcstring& right)
{
    return left.compare(right) != 0;
}

bool operator<(const gcstring& left, const gcstring& right)
{
    return left.compare(right) < 0;
}

}  // namespace GenICam
