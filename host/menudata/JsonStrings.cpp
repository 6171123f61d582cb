#include "host/menudata/JsonStrings.h"

#include "platform/WideString.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kHex[] = "0123456789abcdef";

char* PutUnitEscape(char* pOut, char16_t ch)
{
    const char aEscape[6] = {'\\',          'u', kHex[(ch >> 12) & 0xF], kHex[(ch >> 8) & 0xF], kHex[(ch >> 4) & 0xF],
                             kHex[ch & 0xF]};
    std::memcpy(pOut, aEscape, sizeof aEscape);
    return pOut + sizeof aEscape;
}

char* PutShortEscape(char* pOut, char chEscaped)
{
    pOut[0] = '\\';
    pOut[1] = chEscaped;
    return pOut + 2;
}

char* PutControl(char* pOut, char16_t ch)
{
    switch (ch) {
    case u'\b': return PutShortEscape(pOut, 'b');
    case u'\f': return PutShortEscape(pOut, 'f');
    case u'\n': return PutShortEscape(pOut, 'n');
    case u'\r': return PutShortEscape(pOut, 'r');
    case u'\t': return PutShortEscape(pOut, 't');
    default: return PutUnitEscape(pOut, ch);
    }
}

bool IsHighSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}
bool IsLowSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// Units that go out unchanged as one ASCII byte each.
bool IsPlainAscii(char16_t ch)
{
    return ch >= 0x20 && ch < 0x80 && ch != u'"' && ch != u'\\';
}

// The high bit of each 16-bit lane of nWord set where that lane is zero, exactly: no borrow crosses lanes.
uint64_t ZeroLanes(uint64_t nWord)
{
    constexpr uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFULL;
    return ~(((nWord & kLow15) + kLow15) | nWord) & ~kLow15;
}

// How many of the four little-endian units at p, from the first, are plain ASCII.
size_t LeadingPlainUnits(const uint8_t* p)
{
    uint64_t nWord;
    std::memcpy(&nWord, p, sizeof nWord);
    if constexpr (std::endian::native != std::endian::little)
        nWord = __builtin_bswap64(nWord);
    constexpr uint64_t kOnes = 0x0001000100010001ULL;
    const uint64_t nSpecial = ~ZeroLanes(nWord & (0xFF80 * kOnes)) | ZeroLanes(nWord & (0xFFE0 * kOnes)) |
                              ZeroLanes(nWord ^ (0x22 * kOnes)) | ZeroLanes(nWord ^ (0x5C * kOnes));
    const uint64_t nMarks = nSpecial & (0x8000 * kOnes);
    return nMarks ? static_cast<size_t>(std::countr_zero(nMarks)) / 16 : 4;
}

// The four little-endian units at p as four bytes, of which those of the units below 0x80 count.
void PutNarrowed(char* pOut, const uint8_t* p)
{
    uint64_t nWord;
    std::memcpy(&nWord, p, sizeof nWord);
    if constexpr (std::endian::native != std::endian::little)
        nWord = __builtin_bswap64(nWord);
    nWord = (nWord | (nWord >> 8)) & 0x0000FFFF0000FFFFULL;
    auto nBytes = static_cast<uint32_t>(nWord | (nWord >> 16));
    if constexpr (std::endian::native != std::endian::little)
        nBytes = __builtin_bswap32(nBytes);
    std::memcpy(pOut, &nBytes, sizeof nBytes);
}

#if defined(__SSE2__)
// The eight little-endian units at p stored as eight bytes at pOut; the units that are not plain.
[[gnu::always_inline]] inline unsigned PutEightNarrowed(char* pOut, const uint8_t* p)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i bytes = _mm_packus_epi16(units, units);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut), bytes);
    return JsonSpecialBytes(bytes) & 0xFF;
}

// How many of nUnits lanes, from the first, are plain, given the lanes that are not.
[[gnu::always_inline]] inline size_t PlainLanes(unsigned nSpecial, size_t nUnits)
{
    return nSpecial ? static_cast<size_t>(std::countr_zero(nSpecial)) : nUnits;
}
#endif

// Plain ASCII, the bulk of menus, as bytes at pOut: sixteen, eight or four of the nLeft little-endian
// units at p at a time, each step storing all its bytes. How many units it took; none when the first
// is not plain or fewer than four are left. The nBehind plain units before p are the bytes just
// before pOut: a last step narrower than its width goes back over them and writes them again, rather
// than leaving the end of the text to go unit by unit.
[[gnu::always_inline]] inline size_t PutPlainUnits(char* pOut, const uint8_t* p, size_t nLeft, size_t nBehind)
{
#if defined(__SSE2__)
    if (nLeft >= 16)
        return PlainLanes(PutSixteenNarrowed(pOut, p), 16);
    if (nLeft + nBehind >= 16) {
        const size_t nBack = 16 - nLeft;
        return PlainLanes(PutSixteenNarrowed(pOut - nBack, p - 2 * nBack) >> nBack, nLeft);
    }
    if (nLeft >= 8)
        return PlainLanes(PutEightNarrowed(pOut, p), 8);
    if (nLeft + nBehind >= 8) {
        const size_t nBack = 8 - nLeft;
        return PlainLanes(PutEightNarrowed(pOut - nBack, p - 2 * nBack) >> nBack, nLeft);
    }
#else
    (void)nBehind;
#endif
    if (nLeft < 4)
        return 0;
    PutNarrowed(pOut, p);
    return LeadingPlainUnits(p);
}

// Units as they lie in memory: a string's, or little-endian bytes.
class CStringUnits {
public:
    static constexpr bool kLittleEndianBytes = std::endian::native == std::endian::little;
    explicit CStringUnits(const char16_t* p) : m_p(p) {}
    char16_t At(size_t n) const { return m_p[n]; }
    const uint8_t* Bytes(size_t n) const { return reinterpret_cast<const uint8_t*>(m_p + n); }

private:
    const char16_t* m_p;
};

class CLittleEndianUnits {
public:
    static constexpr bool kLittleEndianBytes = true;
    explicit CLittleEndianUnits(const uint8_t* p) : m_p(p) {}
    char16_t At(size_t n) const { return static_cast<char16_t>(m_p[2 * n] | (m_p[2 * n + 1] << 8)); }
    const uint8_t* Bytes(size_t n) const { return m_p + 2 * n; }

private:
    const uint8_t* m_p;
};

char* PutUtf8(char* pOut, uint32_t nCode)
{
    if (nCode < 0x80) {
        *pOut++ = static_cast<char>(nCode);
    } else if (nCode < 0x800) {
        *pOut++ = static_cast<char>(0xC0 | (nCode >> 6));
        *pOut++ = static_cast<char>(0x80 | (nCode & 0x3F));
    } else if (nCode < 0x10000) {
        *pOut++ = static_cast<char>(0xE0 | (nCode >> 12));
        *pOut++ = static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | (nCode & 0x3F));
    } else {
        *pOut++ = static_cast<char>(0xF0 | (nCode >> 18));
        *pOut++ = static_cast<char>(0x80 | ((nCode >> 12) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | (nCode & 0x3F));
    }
    return pOut;
}

bool IsPlainByte(unsigned char ch)
{
    return ch < 0x80 && ch != '"' && ch != '\\';
}

// How many of the eight bytes at p, from the first, are ASCII other than a quote or a backslash.
size_t LeadingPlainBytes(const unsigned char* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t nWord;
        std::memcpy(&nWord, p, sizeof nWord);
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHigh = 0x8080808080808080ULL;
        const uint64_t nQuote = nWord ^ (0x22 * kOnes);
        const uint64_t nBackslash = nWord ^ (0x5C * kOnes);
        // A zero byte's test may also mark bytes after it, never one before: the lowest mark is exact.
        const uint64_t nSpecial = (nWord | ((nQuote - kOnes) & ~nQuote) | ((nBackslash - kOnes) & ~nBackslash)) & kHigh;
        return nSpecial ? static_cast<size_t>(std::countr_zero(nSpecial)) / 8 : 8;
    } else {
        size_t n = 0;
        while (n < 8 && IsPlainByte(p[n]))
            ++n;
        return n;
    }
}

// Where decoded units go: a string that grows, or UTF-16 little-endian bytes written in place.
class CUnitsToString {
public:
    explicit CUnitsToString(std::u16string& strOut) : m_strOut(strOut) {}
    // The first n of the eight plain bytes at p.
    void Ascii(const unsigned char* p, size_t n)
    {
        const size_t nAt = m_strOut.size();
        m_strOut.resize(nAt + n);
        char16_t* pOut = m_strOut.data() + nAt;
        for (size_t i = 0; i < n; ++i)
            pOut[i] = p[i];
    }
    void Unit(char16_t ch) { m_strOut.push_back(ch); }

private:
    std::u16string& m_strOut;
};

class CUnitsToBytes {
public:
    explicit CUnitsToBytes(uint8_t* pOut) : m_pOut(pOut), m_pBegin(pOut) {}
    // All eight bytes spread to units and stored whole, of which the first n count.
    void Ascii(const unsigned char* p, size_t n)
    {
        if constexpr (std::endian::native == std::endian::little) {
            uint64_t nWord;
            std::memcpy(&nWord, p, sizeof nWord);
            const uint64_t nLow = SpreadBytes(static_cast<uint32_t>(nWord));
            const uint64_t nHigh = SpreadBytes(static_cast<uint32_t>(nWord >> 32));
            std::memcpy(m_pOut, &nLow, sizeof nLow);
            std::memcpy(m_pOut + 8, &nHigh, sizeof nHigh);
            m_pOut += 2 * n;
        } else {
            for (size_t i = 0; i < n; ++i)
                Unit(p[i]);
        }
    }
    void Unit(char16_t ch)
    {
        m_pOut[0] = static_cast<uint8_t>(ch);
        m_pOut[1] = static_cast<uint8_t>(ch >> 8);
        m_pOut += 2;
    }
    size_t Units() const { return static_cast<size_t>(m_pOut - m_pBegin) / 2; }

private:
    // The four bytes of nValue, each widened to 16 bits.
    static uint64_t SpreadBytes(uint32_t nValue)
    {
        uint64_t n = nValue;
        n = (n | (n << 16)) & 0x0000FFFF0000FFFFULL;
        return (n | (n << 8)) & 0x00FF00FF00FF00FFULL;
    }

    uint8_t* m_pOut;
    uint8_t* m_pBegin;
};

// The escape at p, whose first byte is the backslash, into out, p moved past it; false, p unmoved, for
// a backslash that begins none of JSON's escapes. The parser checks a literal's UTF-8 but not its
// escapes, and a wrong one taken as it comes could read on past the closing quote.
template <class COut> bool DecodeEscape(const unsigned char*& p, const unsigned char* pEnd, COut& out)
{
    if (pEnd - p < 2)
        return false;
    char16_t chUnit = 0;
    ptrdiff_t nLength = 2;
    switch (p[1]) {
    case '"':
    case '\\':
    case '/': chUnit = p[1]; break;
    case 'b': chUnit = u'\b'; break;
    case 'f': chUnit = u'\f'; break;
    case 'n': chUnit = u'\n'; break;
    case 'r': chUnit = u'\r'; break;
    case 't': chUnit = u'\t'; break;
    case 'u':
        nLength = 6;
        if (pEnd - p < nLength)
            return false;
        for (ptrdiff_t i = 2; i < nLength; ++i) {
            const int nDigit = HexDigitValue(p[i]);
            if (nDigit < 0)
                return false;
            chUnit = static_cast<char16_t>((chUnit << 4) | nDigit);
        }
        break;
    default: return false;
    }
    out.Unit(chUnit);
    p += nLength;
    return true;
}

template <class COut> const char* DecodeInto(const char* pszBody, const char* pszEnd, COut& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pszBody);
    const auto* const pEnd = reinterpret_cast<const unsigned char*>(pszEnd);
    while (p < pEnd && *p != '"') {
        const unsigned char ch = *p;
        if (IsPlainByte(ch)) {
            // Plain ASCII, a word at a time while the text leaves a word to read.
            if (pEnd - p < 8) {
                out.Unit(ch);
                ++p;
                continue;
            }
            const size_t nRun = LeadingPlainBytes(p);
            out.Ascii(p, nRun);
            p += nRun;
            continue;
        }
        if (ch == '\\') {
            if (!DecodeEscape(p, pEnd, out))
                break;
            continue;
        }
        uint32_t nCode;
        if (ch < 0xE0) {
            nCode = ((ch & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            p += 2;
        } else if (ch < 0xF0) {
            nCode = ((ch & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            p += 3;
        } else {
            nCode = ((ch & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            p += 4;
        }
        if (nCode < 0x10000) {
            out.Unit(static_cast<char16_t>(nCode));
        } else {
            nCode -= 0x10000;
            out.Unit(static_cast<char16_t>(0xD800 + (nCode >> 10)));
            out.Unit(static_cast<char16_t>(0xDC00 + (nCode & 0x3FF)));
        }
    }
    return reinterpret_cast<const char*>(p);
}

// Fast path for bench/MenuDataBench.cpp export_over_store (at most 3).
// Room is made for six bytes a unit, the longest escape; a plain unit takes one, so while sixteen,
// eight or four units are left there is room to store as many bytes whole.
template <class TUnits> char* PutJsonUnits(char* pOut, TUnits units, size_t nUnits)
{
    *pOut++ = '"';
    size_t n = 0;
    size_t nPlainBehind = 0;  // units just written as their own bytes
    while (n < nUnits) {
        if constexpr (TUnits::kLittleEndianBytes) {
            const size_t nPlain = PutPlainUnits(pOut, units.Bytes(n), nUnits - n, nPlainBehind);
            if (nPlain > 0) {
                n += nPlain;
                pOut += nPlain;
                nPlainBehind += nPlain;
                continue;
            }
        }
        const char16_t ch = units.At(n++);
        if (IsPlainAscii(ch)) {
            *pOut++ = static_cast<char>(ch);
            ++nPlainBehind;
            continue;
        }
        nPlainBehind = 0;
        if (ch == u'"' || ch == u'\\') {
            pOut = PutShortEscape(pOut, static_cast<char>(ch));
        } else if (ch < 0x20) {
            pOut = PutControl(pOut, ch);
        } else if (ch == 0x2028 || ch == 0x2029) {
            pOut = PutUnitEscape(pOut, ch);
        } else if (IsHighSurrogate(ch) && n < nUnits && IsLowSurrogate(units.At(n))) {
            pOut = PutUtf8(pOut, 0x10000 + ((static_cast<uint32_t>(ch) - 0xD800) << 10) + (units.At(n++) - 0xDC00u));
        } else if (IsHighSurrogate(ch) || IsLowSurrogate(ch)) {
            pOut = PutUnitEscape(pOut, ch);
        } else {
            pOut = PutUtf8(pOut, ch);
        }
    }
    *pOut++ = '"';
    return pOut;
}

}  // namespace

char* PutJsonString(char* pOut, std::u16string_view strText)
{
    return PutJsonUnits(pOut, CStringUnits(strText.data()), strText.size());
}

char* PutJsonString(char* pOut, const uint8_t* pUnits, size_t nUnits)
{
    return PutJsonUnits(pOut, CLittleEndianUnits(pUnits), nUnits);
}

void AppendJsonString(std::string& strOut, std::u16string_view strText)
{
    const size_t nAt = strOut.size();
    strOut.resize(nAt + JsonStringRoom(strText.size()));
    const char* pEnd = PutJsonString(strOut.data() + nAt, strText);
    strOut.resize(static_cast<size_t>(pEnd - strOut.data()));
}

const char* DecodeJsonString(const char* pszBody, const char* pszEnd, std::u16string& strOut)
{
    strOut.clear();
    CUnitsToString out(strOut);
    return DecodeInto(pszBody, pszEnd, out);
}

CDecodedUnits DecodeJsonStringInPlace(const char* pszBody, const char* pszEnd, uint8_t* pOut)
{
    CUnitsToBytes out(pOut);
    const char* pStop = DecodeInto(pszBody, pszEnd, out);
    return {out.Units(), pStop};
}

bool IsBadEscapeAt(const char* pStop, const char* pszEnd)
{
    return pStop < pszEnd && *pStop == '\\';
}
