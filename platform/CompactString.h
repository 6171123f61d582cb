#pragma once
// Fast path for bench/ModelBench.cpp memory_over_budget (at most 0.75) and load_over_floor (at most 1.2).
// An immutable UTF-16 string in one pointer: empty costs no allocation, any other value one shared,
// counted text holding its length and characters. Menu trees hold millions of mostly short or empty
// texts, and a standard string's 32 inline bytes per field would dominate their memory. Copies share
// the text, as the framework's own string shares its buffer, so copying an item or a tree costs a
// count per text rather than an allocation; a changed text always gets a place of its own.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CCompactStringArena;

class CCompactString {
public:
    CCompactString() noexcept = default;
    CCompactString(std::u16string_view strValue) { Assign(strValue); }  // NOLINT: implicit like a string
    CCompactString(const char16_t* pszValue) : CCompactString(std::u16string_view(pszValue)) {}
    CCompactString(const std::u16string& strValue) : CCompactString(std::u16string_view(strValue)) {}
    CCompactString(const CCompactString& other) noexcept : m_pWord(other.m_pWord) { AddReference(); }
    CCompactString(CCompactString&& other) noexcept : m_pWord(other.m_pWord) { other.m_pWord = nullptr; }
    ~CCompactString() { Release(); }

    // A string of nLength characters that fill(char16_t*) writes in place, without a staging copy.
    template <typename TFill> static CCompactString Build(size_t nLength, TFill&& fill)
    {
        CCompactString strValue;
        if (nLength == 0)
            return strValue;
        strValue.m_pWord = NewHeapText(nLength);
        fill(Characters(strValue.m_pWord));
        return strValue;
    }

    CCompactString& operator=(const CCompactString& other) noexcept;
    CCompactString& operator=(CCompactString&& other) noexcept;
    CCompactString& operator=(std::u16string_view strValue);
    CCompactString& operator=(const char16_t* pszValue) { return *this = std::u16string_view(pszValue); }
    CCompactString& operator=(const std::u16string& strValue) { return *this = std::u16string_view(strValue); }

    std::u16string_view View() const noexcept
    {
        return m_pWord ? std::u16string_view(Characters(m_pWord), LengthOf(m_pWord)) : std::u16string_view();
    }
    operator std::u16string_view() const noexcept { return View(); }  // NOLINT: reads like a string
    // The text for a copy that reads it in whole blocks: bReadPastEnd says whether kReadPastEnd bytes
    // past its last character may be read as well (their values are any). Only a text of its own is
    // no longer than it is.
    static constexpr size_t kReadPastEnd = 64;
    std::u16string_view ViewForBlockCopy(bool& bReadPastEnd) const noexcept
    {
        if (!m_pWord) {
            bReadPastEnd = true;
            return std::u16string_view();
        }
        const uint32_t nWord = m_pWord->load(std::memory_order_relaxed);
        bReadPastEnd = (nWord & kPacked) != 0;
        const size_t nLength = bReadPastEnd ? (nWord & kPackedLengthMask) : HeapTextOf(m_pWord)->nLength;
        return std::u16string_view(Characters(m_pWord), nLength);
    }
    std::u16string ToString() const { return std::u16string(View()); }

    size_t size() const noexcept { return m_pWord ? LengthOf(m_pWord) : 0; }
    bool empty() const noexcept { return m_pWord == nullptr; }
    // Whether all of the texts are empty, with one test for them all rather than one each.
    template <class... TTexts> static bool AllEmpty(const TTexts&... texts) noexcept
    {
        return (reinterpret_cast<uintptr_t>(static_cast<const CCompactString&>(texts).m_pWord) | ...) == 0;
    }

    friend bool operator==(const CCompactString& left, const CCompactString& right) noexcept
    {
        return left.m_pWord == right.m_pWord || left.View() == right.View();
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
    friend class CCompactStringArena;

    // A text is reached through the word just before its characters. A text of its own has a heap
    // block holding its length and then that word, its count of sharing handles. A text laid out by
    // an arena has the word alone, marked kPacked, holding its length and its distance from the
    // start of its chunk; the chunk counts the handles of all its texts.
    using CWord = std::atomic<uint32_t>;
    struct CHeapText {
        uint32_t nLength;
        CWord nReferences;
    };
    static constexpr uint32_t kPacked = 0x80000000u;
    static constexpr int kPackedLengthBits = 13;
    static constexpr uint32_t kPackedLengthMask = (1u << kPackedLengthBits) - 1;

    explicit CCompactString(CWord* pWord) noexcept : m_pWord(pWord) {}

    static char16_t* Characters(CWord* pWord) noexcept { return reinterpret_cast<char16_t*>(pWord + 1); }
    static const char16_t* Characters(const CWord* pWord) noexcept
    {
        return reinterpret_cast<const char16_t*>(pWord + 1);
    }
    static const CHeapText* HeapTextOf(const CWord* pWord) noexcept
    {
        return reinterpret_cast<const CHeapText*>(reinterpret_cast<const char*>(pWord) -
                                                  offsetof(CHeapText, nReferences));
    }
    static size_t LengthOf(const CWord* pWord) noexcept
    {
        const uint32_t nWord = pWord->load(std::memory_order_relaxed);
        return (nWord & kPacked) ? (nWord & kPackedLengthMask) : HeapTextOf(pWord)->nLength;
    }

    static CWord* NewHeapText(size_t nLength);
    void Assign(std::u16string_view strValue);
    void AddReference() const noexcept
    {
        if (m_pWord)
            Share(m_pWord);
    }
    void Release() noexcept
    {
        if (m_pWord)
            Unshare(m_pWord);
        m_pWord = nullptr;
    }
    static void Share(CWord* pWord) noexcept;
    static void Unshare(CWord* pWord) noexcept;

    CWord* m_pWord = nullptr;
};
