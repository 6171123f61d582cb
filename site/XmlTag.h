#pragma once
// An element's tag name. The reader points it at characters in the document's arena, which all
// elements of one name share; a tag assigned afterwards holds a heap copy of its own.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CXmlTag {
public:
    CXmlTag() = default;
    ~CXmlTag() { Free(); }
    CXmlTag(const CXmlTag&) = delete;
    CXmlTag& operator=(const CXmlTag&) = delete;

    // A copy of strTag, which may point into this tag itself.
    CXmlTag& operator=(std::u16string_view strTag);
    // Characters that outlive the tag, not copied.
    void Share(const char16_t* pChars, uint32_t nLength)
    {
        Free();
        m_pChars = pChars;
        m_nLength = nLength;
    }
    void clear() { Share(nullptr, 0); }

    operator std::u16string_view() const { return {m_pChars, m_nLength}; }
    const char16_t* data() const { return m_pChars; }
    size_t size() const { return m_nLength; }
    bool empty() const { return m_nLength == 0; }
    const char16_t* begin() const { return m_pChars; }
    const char16_t* end() const { return m_pChars + m_nLength; }

    friend bool operator==(const CXmlTag& tag, std::u16string_view strText)
    {
        return std::u16string_view(tag) == strText;
    }
    friend bool operator==(const CXmlTag& left, const CXmlTag& right)
    {
        return std::u16string_view(left) == std::u16string_view(right);
    }

private:
    void Free()
    {
        if (m_bOwned)
            delete[] m_pChars;
        m_bOwned = false;
    }

    const char16_t* m_pChars = nullptr;
    uint32_t m_nLength = 0;
    bool m_bOwned = false;
};
