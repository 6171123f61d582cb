#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4; BM_GetHtmlInCache, in_cache_over_large at most 2.
// Where the markup writer puts its text. The markup of a large menu is written twice by the same
// code: once into a counter, to learn its exact length, then into one allocation of that length that
// nothing clears first. Sinks are small values that the writer passes along and gets back, so that
// the writing position stays in a register; the writer asks a sink once per part of an item (its
// opening, its closing) whether the most that part can write fits, and then writes without a check.
// Copies of the short pieces a menu is made of are inlined moves rather than library calls; literals
// keep their length in their type.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace Output {

// What a fast write may scribble past the end of the text it writes, on space that later writes cover.
inline constexpr size_t g_nScribble = 32;

class CLengthSink {
public:
    static constexpr bool s_bCounts = true;

    bool Fits(size_t) const { return true; }
    void Append(std::u16string_view strText) { m_nLength += strText.size(); }
    template <size_t N> void Append(const char16_t (&)[N]) { m_nLength += N - 1; }
    void Push(char16_t) { ++m_nLength; }
    void Blanks(size_t nCount) { m_nLength += nCount; }
    void Add(size_t nLength) { m_nLength += nLength; }

    size_t m_nLength = 0;
};

// Copies nCount characters; up to 64 of them with fixed-size moves that overlap where needed.
[[gnu::always_inline]] inline void CopyCharacters(char16_t* pTarget, const char16_t* pSource, size_t nCount)
{
    constexpr size_t n8 = 8 * sizeof(char16_t);
    constexpr size_t n32 = 32 * sizeof(char16_t);
    if (nCount > 64) {
        std::memcpy(pTarget, pSource, nCount * sizeof(char16_t));
    } else if (nCount > 32) {
        std::memcpy(pTarget, pSource, n32);
        std::memcpy(pTarget + nCount - 32, pSource + nCount - 32, n32);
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

// The most blanks one Blanks call writes.
inline constexpr size_t g_nMaxBlanks = 96;
inline constexpr struct CBlankLine {
    char16_t aChars[g_nMaxBlanks];
    constexpr CBlankLine() : aChars()
    {
        for (char16_t& ch : aChars)
            ch = u' ';
    }
} g_blankLine;

// Writes where it is told with no check of its own: the writer has asked Fits for the most a part
// writes, its scribble included. Once a part did not fit even written with checks, the sink is spent:
// it has no room left, so nothing more is written, and Ends says so.
class CBufferSink {
public:
    static constexpr bool s_bCounts = false;

    CBufferSink(char16_t* pNext, char16_t* pEnd) : m_pNext(pNext), m_pEnd(pEnd) {}

    // Inlined, all of them: a call would take the sink's address and keep it out of registers.
    bool Fits(size_t nMost) const { return nMost <= static_cast<size_t>(m_pEnd - m_pNext); }
    [[gnu::always_inline]] void Append(std::u16string_view strText)
    {
        CopyCharacters(m_pNext, strText.data(), strText.size());
        m_pNext += strText.size();
    }
    template <size_t N> [[gnu::always_inline]] void Append(const char16_t (&aLiteral)[N])
    {
        std::memcpy(m_pNext, aLiteral, (N - 1) * sizeof(char16_t));
        m_pNext += N - 1;
    }
    void Push(char16_t ch) { *m_pNext++ = ch; }
    // Up to g_nMaxBlanks; an indent of most levels is one move of 16 or 32 blanks, of which the rest
    // is scribble.
    [[gnu::always_inline]] void Blanks(size_t nCount)
    {
        if (nCount <= g_nScribble / 2)
            std::memcpy(m_pNext, g_blankLine.aChars, g_nScribble / 2 * sizeof(char16_t));
        else if (nCount <= g_nScribble)
            std::memcpy(m_pNext, g_blankLine.aChars, g_nScribble * sizeof(char16_t));
        else
            CopyCharacters(m_pNext, g_blankLine.aChars, nCount);
        m_pNext += nCount;
    }
    // Space for up to nCount characters that the caller writes itself and then ends with Commit.
    char16_t* Room(size_t) { return m_pNext; }
    void Commit(char16_t* pWritten) { m_pNext = pWritten; }

    // Whether everything written so far fits and ends at pEnd.
    bool Ends(const char16_t* pEnd) const { return m_pNext && m_pNext == pEnd; }

    char16_t* m_pNext;
    char16_t* m_pEnd;
};

// A part near the end of the buffer, written exactly and with a check before every write: a write
// that does not fit writes nothing, and nothing after it is written either.
class CCheckedBufferSink {
public:
    static constexpr bool s_bCounts = false;

    explicit CCheckedBufferSink(CBufferSink sink) : m_pNext(sink.m_pNext), m_pEnd(sink.m_pEnd) {}

    bool Fits(size_t) const { return true; }
    void Append(std::u16string_view strText)
    {
        if (Reserve(strText.size())) {
            CopyCharacters(m_pNext, strText.data(), strText.size());
            m_pNext += strText.size();
        }
    }
    template <size_t N> void Append(const char16_t (&aLiteral)[N]) { Append(std::u16string_view(aLiteral, N - 1)); }
    void Push(char16_t ch) { Append(std::u16string_view(&ch, 1)); }
    void Blanks(size_t nCount) { Append(std::u16string_view(g_blankLine.aChars, std::min(nCount, g_nMaxBlanks))); }
    // Null, and nothing spoilt, when nCount would not fit.
    char16_t* Room(size_t nCount) { return Fit(nCount) ? m_pNext : nullptr; }
    void Commit(char16_t* pWritten) { m_pNext = pWritten; }

    // Where the unchecked writing goes on; a spent sink when something did not fit.
    CBufferSink Resume() const { return m_bSpent ? CBufferSink(nullptr, nullptr) : CBufferSink(m_pNext, m_pEnd); }

private:
    bool Fit(size_t nCount) const { return !m_bSpent && nCount <= static_cast<size_t>(m_pEnd - m_pNext); }
    bool Reserve(size_t nCount)
    {
        if (Fit(nCount))
            return true;
        m_bSpent = true;
        return false;
    }

    char16_t* m_pNext;
    char16_t* m_pEnd;
    bool m_bSpent = false;
};

// Appends to a string, for the small texts that are written once.
class CStringSink {
public:
    static constexpr bool s_bCounts = false;

    explicit CStringSink(std::u16string& strOut) : m_pOut(&strOut) {}

    bool Fits(size_t) const { return true; }
    void Append(std::u16string_view strText) { m_pOut->append(strText); }
    template <size_t N> void Append(const char16_t (&aLiteral)[N]) { m_pOut->append(aLiteral, N - 1); }
    void Push(char16_t ch) { m_pOut->push_back(ch); }
    void Blanks(size_t nCount) { m_pOut->append(std::min(nCount, g_nMaxBlanks), u' '); }

private:
    std::u16string* m_pOut;
};

// Out of line, so that the common path keeps its sink in registers; the sink's two ends go as two
// values, which keeps the compiler from moving them as one vector through memory, where the second
// half of a store stalls the load that follows. The writer comes by value, so that only this rare
// path needs it in memory.
template <typename TWrite> [[gnu::noinline]] CBufferSink WriteChecked(char16_t* pNext, char16_t* pEnd, TWrite write)
{
    CCheckedBufferSink checked(CBufferSink(pNext, pEnd));
    write(checked);
    return checked.Resume();
}

// Writes one part of the text, of which write(sink) writes at most most() characters, scribble
// included; only the buffer asks, so that measuring reads nothing for it. A part that may not fit in
// the buffer's rest is written with checks.
template <typename TSink, typename TMost, typename TWrite>
TSink WritePart(TSink sink, const TMost& most, const TWrite& write)
{
    if constexpr (std::is_same_v<TSink, CBufferSink>) {
        if (!sink.Fits(most())) [[unlikely]]
            return WriteChecked(sink.m_pNext, sink.m_pEnd, write);
    }
    write(sink);
    return sink;
}

// What AppendMeasured writes, in each of its passes: each Fill returns the sink it was given, after
// writing to it.
class CMarkupFill {
public:
    virtual CLengthSink Fill(CLengthSink sink) const = 0;
    virtual CBufferSink Fill(CBufferSink sink) const = 0;
    virtual CStringSink Fill(CStringSink sink) const = 0;

protected:
    ~CMarkupFill() = default;
};

// Appends the text that fill writes: measured first, then written into its place at once. Were the
// two passes ever to disagree, the text is written again the plain way.
void AppendMeasured(std::u16string& strOut, const CMarkupFill& fill);

// The same for a callable that takes any sink by value and returns it.
template <typename TFill> void AppendMeasured(std::u16string& strOut, const TFill& fill)
{
    class CFill final : public CMarkupFill {
    public:
        explicit CFill(const TFill& fill) : m_fill(fill) {}
        CLengthSink Fill(CLengthSink sink) const override { return m_fill(sink); }
        CBufferSink Fill(CBufferSink sink) const override { return m_fill(sink); }
        CStringSink Fill(CStringSink sink) const override { return m_fill(sink); }

    private:
        const TFill& m_fill;
    };
    AppendMeasured(strOut, static_cast<const CMarkupFill&>(CFill(fill)));
}

}  // namespace Output
