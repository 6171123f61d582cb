#pragma once
// An immutable UTF-16 string in one pointer: empty costs no allocation, any other value one block
// holding its length and characters. Menu trees hold millions of mostly short or empty texts, and
// a standard string's 32 inline bytes per field would dominate their memory.

#include <cstdint>
#include <string>
#include <string_view>

class CCompactString {
public:
    CCompactString() noexcept = default;
    CCompactString(std::u16string_view strValue) { Assign(strValue); }  // NOLINT: implicit like a string
    CCompactString(const char16_t* pszValue) : CCompactString(std::u16string_view(pszValue)) {}
    CCompactString(const std::u16string& strValue) : CCompactString(std::u16string_view(strValue)) {}
    CCompactString(const CCompactString& other) { Assign(other.View()); }
    CCompactString(CCompactString&& other) noexcept : m_pBlock(other.m_pBlock) { other.m_pBlock = nullptr; }
    ~CCompactString() { Release(); }

    // A string of nLength characters that fill(char16_t*) writes in place, without a staging copy.
    template <typename TFill> static CCompactString Build(size_t nLength, TFill&& fill)
    {
        CCompactString strValue;
        if (nLength == 0)
            return strValue;
        char16_t* pChars = strValue.Allocate(nLength);
        fill(pChars);
        return strValue;
    }

    CCompactString& operator=(const CCompactString& other);
    CCompactString& operator=(CCompactString&& other) noexcept;
    CCompactString& operator=(std::u16string_view strValue);
    CCompactString& operator=(const char16_t* pszValue) { return *this = std::u16string_view(pszValue); }
    CCompactString& operator=(const std::u16string& strValue) { return *this = std::u16string_view(strValue); }

    std::u16string_view View() const noexcept
    {
        return m_pBlock ? std::u16string_view(Characters(), m_pBlock->nLength) : std::u16string_view();
    }
    operator std::u16string_view() const noexcept { return View(); }  // NOLINT: reads like a string
    std::u16string ToString() const { return std::u16string(View()); }

    size_t size() const noexcept { return m_pBlock ? m_pBlock->nLength : 0; }
    bool empty() const noexcept { return m_pBlock == nullptr; }

    friend bool operator==(const CCompactString& left, const CCompactString& right) noexcept
    {
        return left.View() == right.View();
    }
    friend bool operator==(const CCompactString& left, std::u16string_view right) noexcept
    {
        return left.View() == right;
    }
    friend bool operator==(const CCompactString& left, const char16_t* right) noexcept
    {
        return left.View() == std::u16string_view(right);
    }
    friend bool operator==(const CCompactString& left, const std::u16string& right) noexcept
    {
        return left.View() == std::u16string_view(right);
    }

private:
    struct CBlock {
        uint32_t nLength;
    };

    const char16_t* Characters() const noexcept { return reinterpret_cast<const char16_t*>(m_pBlock + 1); }
    char16_t* Allocate(size_t nLength);
    void Assign(std::u16string_view strValue);
    void Release() noexcept;

    CBlock* m_pBlock = nullptr;
};
