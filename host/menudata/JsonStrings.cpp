#include "JsonStrings.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnitEscape(std::string& strOut, char16_t ch)
{
    const char aEscape[6] = {'\\', 'u', kHex[(ch >> 12) & 0xF], kHex[(ch >> 8) & 0xF], kHex[(ch >> 4) & 0xF],
                             kHex[ch & 0xF]};
    strOut.append(aEscape, sizeof aEscape);
}

void AppendControl(std::string& strOut, char16_t ch)
{
    switch (ch) {
    case u'\b': strOut.append("\\b"); return;
    case u'\f': strOut.append("\\f"); return;
    case u'\n': strOut.append("\\n"); return;
    case u'\r': strOut.append("\\r"); return;
    case u'\t': strOut.append("\\t"); return;
    default: AppendUnitEscape(strOut, ch); return;
    }
}

bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// Units that go out unchanged as one ASCII byte each.
bool IsPlainAscii(char16_t ch) { return ch >= 0x20 && ch < 0x80 && ch != u'"' && ch != u'\\'; }

// Four units at a time are plain ASCII: none at or above 0x80, none below 0x20, no quote or backslash.
bool FourPlain(const char16_t* p)
{
    uint64_t nWord;
    std::memcpy(&nWord, p, sizeof nWord);
    constexpr uint64_t kOnes = 0x0001000100010001ULL;
    if (nWord & (0xFF80FF80FF80FF80ULL))
        return false;
    const uint64_t nBelow20 = (nWord - 0x20 * kOnes) & ~nWord & (0x8000 * kOnes);
    const uint64_t nQuote = nWord ^ (0x22 * kOnes);
    const uint64_t nBackslash = nWord ^ (0x5C * kOnes);
    const uint64_t nHasQuote = (nQuote - kOnes) & ~nQuote & (0x8000 * kOnes);
    const uint64_t nHasBackslash = (nBackslash - kOnes) & ~nBackslash & (0x8000 * kOnes);
    return (nBelow20 | nHasQuote | nHasBackslash) == 0;
}

void AppendUtf8(std::string& strOut, uint32_t nCode)
{
    char aBytes[4];
    size_t n = 0;
    if (nCode < 0x80) {
        aBytes[n++] = static_cast<char>(nCode);
    } else if (nCode < 0x800) {
        aBytes[n++] = static_cast<char>(0xC0 | (nCode >> 6));
        aBytes[n++] = static_cast<char>(0x80 | (nCode & 0x3F));
    } else if (nCode < 0x10000) {
        aBytes[n++] = static_cast<char>(0xE0 | (nCode >> 12));
        aBytes[n++] = static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        aBytes[n++] = static_cast<char>(0x80 | (nCode & 0x3F));
    } else {
        aBytes[n++] = static_cast<char>(0xF0 | (nCode >> 18));
        aBytes[n++] = static_cast<char>(0x80 | ((nCode >> 12) & 0x3F));
        aBytes[n++] = static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        aBytes[n++] = static_cast<char>(0x80 | (nCode & 0x3F));
    }
    strOut.append(aBytes, n);
}

// Eight bytes at a time are ASCII without a quote or backslash.
bool EightPlain(const unsigned char* p)
{
    uint64_t nWord;
    std::memcpy(&nWord, p, sizeof nWord);
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    const uint64_t nQuote = nWord ^ (0x22 * kOnes);
    const uint64_t nBackslash = nWord ^ (0x5C * kOnes);
    const uint64_t nHasQuote = (nQuote - kOnes) & ~nQuote;
    const uint64_t nHasBackslash = (nBackslash - kOnes) & ~nBackslash;
    return ((nWord | nHasQuote | nHasBackslash) & kHigh) == 0;
}

uint32_t HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<uint32_t>(ch - '0');
    return static_cast<uint32_t>((ch | 0x20) - 'a' + 10);
}

}  // namespace

void AppendJsonString(std::string& strOut, std::u16string_view strText)
{
    strOut.push_back('"');
    const char16_t* p = strText.data();
    const char16_t* const pEnd = p + strText.size();
    while (p < pEnd) {
        // Runs of plain ASCII, the bulk of menus, in one append.
        const char16_t* pRun = p;
        while (pEnd - p >= 4 && FourPlain(p))
            p += 4;
        while (p < pEnd && IsPlainAscii(*p))
            ++p;
        if (p > pRun) {
            const size_t nAt = strOut.size();
            strOut.resize(nAt + static_cast<size_t>(p - pRun));
            char* pOut = strOut.data() + nAt;
            for (const char16_t* q = pRun; q < p; ++q)
                *pOut++ = static_cast<char>(*q);
            continue;
        }
        const char16_t ch = *p++;
        if (ch == u'"' || ch == u'\\') {
            strOut.push_back('\\');
            strOut.push_back(static_cast<char>(ch));
        } else if (ch < 0x20) {
            AppendControl(strOut, ch);
        } else if (ch == 0x2028 || ch == 0x2029) {
            AppendUnitEscape(strOut, ch);
        } else if (IsHighSurrogate(ch) && p < pEnd && IsLowSurrogate(*p)) {
            AppendUtf8(strOut, 0x10000 + ((static_cast<uint32_t>(ch) - 0xD800) << 10) + (*p++ - 0xDC00u));
        } else if (IsHighSurrogate(ch) || IsLowSurrogate(ch)) {
            AppendUnitEscape(strOut, ch);
        } else {
            AppendUtf8(strOut, ch);
        }
    }
    strOut.push_back('"');
}

const char* DecodeJsonString(const char* pszBody, const char* pszEnd, std::u16string& strOut)
{
    strOut.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(pszBody);
    const auto* const pEnd = reinterpret_cast<const unsigned char*>(pszEnd);
    while (p < pEnd && *p != '"') {
        const unsigned char ch = *p;
        if (ch < 0x80) {
            const unsigned char* pRun = p;
            while (pEnd - p >= 8 && EightPlain(p))
                p += 8;
            while (p < pEnd && *p < 0x80 && *p != '"' && *p != '\\')
                ++p;
            if (p > pRun) {
                const size_t nAt = strOut.size();
                strOut.resize(nAt + static_cast<size_t>(p - pRun));
                char16_t* pOut = strOut.data() + nAt;
                for (const unsigned char* q = pRun; q < p; ++q)
                    *pOut++ = *q;
                continue;
            }
            // A backslash: the escape after it.
            const char chEscape = static_cast<char>(p[1]);
            p += 2;
            switch (chEscape) {
            case 'b': strOut.push_back(u'\b'); break;
            case 'f': strOut.push_back(u'\f'); break;
            case 'n': strOut.push_back(u'\n'); break;
            case 'r': strOut.push_back(u'\r'); break;
            case 't': strOut.push_back(u'\t'); break;
            case 'u': {
                uint32_t nUnit = 0;
                for (int i = 0; i < 4; ++i)
                    nUnit = (nUnit << 4) | HexDigit(static_cast<char>(p[i]));
                p += 4;
                strOut.push_back(static_cast<char16_t>(nUnit));
                break;
            }
            default: strOut.push_back(static_cast<char16_t>(chEscape)); break;  // " \ /
            }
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
            strOut.push_back(static_cast<char16_t>(nCode));
        } else {
            nCode -= 0x10000;
            strOut.push_back(static_cast<char16_t>(0xD800 + (nCode >> 10)));
            strOut.push_back(static_cast<char16_t>(0xDC00 + (nCode & 0x3FF)));
        }
    }
    return reinterpret_cast<const char*>(p);
}
