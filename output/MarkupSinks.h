#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4 (and vs_copy beside it).
// Where the markup writer puts its text. The markup of a large menu is written twice by the same
// code: once into a counter, to learn its exact length, then into one allocation of that length, so
// that the text is never moved while it grows. Copies of the short pieces a menu is made of are
// inlined moves rather than library calls; literals keep their length in their type.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace Output {

class CLengthSink {
public:
    static constexpr bool s_bCounts = true;

    void Append(std::u16string_view strText) { m_nLength += strText.size(); }
    template <size_t N> void Append(const char16_t (&)[N]) { m_nLength += N - 1; }
    void Push(char16_t) { ++m_nLength; }
    void Repeat(size_t nCount, char16_t) { m_nLength += nCount; }
    void Add(size_t nLength) { m_nLength += nLength; }

    size_t m_nLength = 0;
};

// Copies nCount characters; up to 32 of them with fixed-size moves that overlap where needed.
inline void CopyCharacters(char16_t* pTarget, const char16_t* pSource, size_t nCount)
{
    constexpr size_t n8 = 8 * sizeof(char16_t);
    if (nCount > 32) {
        std::memcpy(pTarget, pSource, nCount * sizeof(char16_t));
    } else if (nCount > 16) {
        std::memcpy(pTarget, pSource, n8);
        std::memcpy(pTarget + 8, pSource + 8, n8);
        std::memcpy(pTarget + nCount - 16, pSource + nCount - 16, n8);
        std::memcpy(pTarget + nCount - 8, pSource + nCount - 8, n8);
    } else if (nCount >= 8) {
        std::memcpy(pTarget, pSource, n8);
        std::memcpy(pTarget + nCount - 8, pSource + nCount - 8, n8);
    } else if (nCount >= 4) {
        std::memcpy(pTarget, pSource, 4 * sizeof(char16_t));
        std::memcpy(pTarget + nCount - 4, pSource + nCount - 4, 4 * sizeof(char16_t));
    } else if (nCount >= 2) {
        std::memcpy(pTarget, pSource, 2 * sizeof(char16_t));
        std::memcpy(pTarget + nCount - 2, pSource + nCount - 2, 2 * sizeof(char16_t));
    } else if (nCount == 1) {
        *pTarget = *pSource;
    }
}

// Writes into a string whose capacity a CLengthSink measured, lengthening it a step at a time just
// ahead of the writing: each step's fresh memory is still in the cache when the text lands there,
// instead of the whole length being cleared up front and fetched again. Should the text come out
// longer than measured, nothing is written past it and the sink says so.
class CBufferSink {
public:
    static constexpr bool s_bCounts = false;

    CBufferSink(std::u16string& strOut, size_t nLength) : m_strOut(strOut), m_nLimit(strOut.size() + nLength)
    {
        m_strOut.reserve(m_nLimit);
        m_pNext = m_strOut.data() + m_strOut.size();
        m_pEnd = m_pNext;
    }

    void Append(std::u16string_view strText)
    {
        if (Reserve(strText.size())) {
            CopyCharacters(m_pNext, strText.data(), strText.size());
            m_pNext += strText.size();
        }
    }
    template <size_t N> void Append(const char16_t (&aLiteral)[N])
    {
        if (Reserve(N - 1)) {
            std::memcpy(m_pNext, aLiteral, (N - 1) * sizeof(char16_t));
            m_pNext += N - 1;
        }
    }
    void Push(char16_t ch)
    {
        if (Reserve(1))
            *m_pNext++ = ch;
    }
    void Repeat(size_t nCount, char16_t ch)
    {
        if (Reserve(nCount)) {
            for (size_t n = 0; n < nCount; ++n)
                m_pNext[n] = ch;
            m_pNext += nCount;
        }
    }

    // Space for up to nCount characters that the caller writes itself and then ends with Commit; null,
    // and nothing spoilt, when that many would run past the measured length.
    char16_t* Room(size_t nCount)
    {
        if (nCount <= static_cast<size_t>(m_pEnd - m_pNext)) [[likely]]
            return m_pNext;
        if (m_bOverflow || nCount > m_nLimit - Position())
            return nullptr;
        Lengthen(nCount);
        return m_pNext;
    }
    void Commit(char16_t* pWritten) { m_pNext = pWritten; }

    bool Filled() const { return !m_bOverflow && Position() == m_nLimit; }

private:
    static constexpr size_t s_nStep = 32768;

    size_t Position() const { return static_cast<size_t>(m_pNext - m_strOut.data()); }

    bool Reserve(size_t nCount)
    {
        if (nCount <= static_cast<size_t>(m_pEnd - m_pNext)) [[likely]]
            return true;
        return Lengthen(nCount);
    }

    // After an overflow nothing fits any more: the end is pulled back to the writing position.
    [[gnu::noinline]] bool Lengthen(size_t nCount)
    {
        const size_t nPosition = Position();
        if (m_bOverflow || nCount > m_nLimit - nPosition) {
            m_bOverflow = true;
            m_pEnd = m_pNext;
            return false;
        }
        m_strOut.resize(std::min(m_nLimit, std::max(nPosition + nCount, m_strOut.size() + s_nStep)));
        m_pNext = m_strOut.data() + nPosition;
        m_pEnd = m_strOut.data() + m_strOut.size();
        return true;
    }

    std::u16string& m_strOut;
    size_t m_nLimit;
    char16_t* m_pNext;
    char16_t* m_pEnd;
    bool m_bOverflow = false;
};

// Appends to a string, for the small texts that are written once.
class CStringSink {
public:
    static constexpr bool s_bCounts = false;

    explicit CStringSink(std::u16string& strOut) : m_strOut(strOut) {}

    void Append(std::u16string_view strText) { m_strOut.append(strText); }
    template <size_t N> void Append(const char16_t (&aLiteral)[N]) { m_strOut.append(aLiteral, N - 1); }
    void Push(char16_t ch) { m_strOut.push_back(ch); }
    void Repeat(size_t nCount, char16_t ch) { m_strOut.append(nCount, ch); }

private:
    std::u16string& m_strOut;
};

// Appends the text that fill(sink) writes, measured first so that it is written into its place at
// once. Were the two passes ever to disagree, the text is written again the plain way.
template <typename TFill> void AppendMeasured(std::u16string& strOut, TFill&& fill)
{
    CLengthSink length;
    fill(length);
    const size_t nStart = strOut.size();
    CBufferSink buffer(strOut, length.m_nLength);
    fill(buffer);
    if (!buffer.Filled()) {
        strOut.resize(nStart);
        CStringSink plain(strOut);
        fill(plain);
    }
}

}  // namespace Output
