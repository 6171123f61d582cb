#include "host/menudata/PlainItemList.h"

#include "boundary/Archive.h"
#include "host/menudata/JsonStrings.h"

#include <bit>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Fast path for bench/MenuDataBench.cpp import_over_load (at most 3): a menu's JSON is mostly short
// ASCII texts between field names that always come in one order, which a JSON parser indexes token by
// token and this reader steps over with a few comparisons.
namespace {

constexpr size_t kItemTexts = 5;
constexpr size_t kExpandedField = 5;
constexpr size_t kChildrenField = 6;
constexpr size_t kNoField = 7;
// Before each field, as the export writes an item.
constexpr std::string_view kUsualSeparators[] = {"\"caption\":", ", \"link\":",     ", \"target\":",  ", \"icon\":",
                                                 ", \"name\":",  ", \"expanded\":", ", \"children\":"};

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
}

// The zero bytes after the text stop every scan.
const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// How many bytes from p are plain text: up to a quote, a backslash, a control character or a byte
// above 0x7F, sixteen at a time.
size_t PlainRun(const char* p)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i firstPrintable = _mm_set1_epi8(0x20);
    for (size_t n = 0;; n += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        // As signed bytes, those above 0x7F are below 0x20 too.
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                         _mm_cmplt_epi8(chunk, firstPrintable));
        if (const auto nMask = static_cast<unsigned>(_mm_movemask_epi8(special)))
            return n + static_cast<size_t>(std::countr_zero(nMask));
    }
#else
    size_t n = 0;
    for (auto ch = static_cast<unsigned char>(p[0]); ch >= 0x20 && ch < 0x80 && ch != '"' && ch != '\\';
         ch = static_cast<unsigned char>(p[++n])) {
    }
    return n;
#endif
}

// nBytes of ASCII as UTF-16 little-endian, sixteen at a time: up to 31 bytes past the units are
// scribbled on.
void WidenAscii(uint8_t* pOut, const char* p, size_t nBytes)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (size_t n = 0; n < nBytes; n += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + 2 * n), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + 2 * n + 16), _mm_unpackhi_epi8(chunk, zero));
    }
#else
    for (size_t n = 0; n < nBytes; ++n) {
        pOut[2 * n] = static_cast<uint8_t>(p[n]);
        pOut[2 * n + 1] = 0;
    }
#endif
}
constexpr size_t kWidenSlackUnits = 16;

// The length of the well-formed UTF-8 sequence at p, whose first byte is above 0x7F; 0 for none
// (overlong forms, surrogates and code points past U+10FFFF included), as the JSON parser refuses them.
size_t Utf8SequenceLength(const char* pszAt)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pszAt);
    auto isContinuation = [](unsigned char ch) { return (ch & 0xC0) == 0x80; };
    const unsigned char ch = p[0];
    if (ch >= 0xC2 && ch <= 0xDF)
        return isContinuation(p[1]) ? 2 : 0;
    if (ch >= 0xE0 && ch <= 0xEF) {
        const unsigned char nLow = ch == 0xE0 ? 0xA0 : 0x80;
        const unsigned char nHigh = ch == 0xED ? 0x9F : 0xBF;
        return p[1] >= nLow && p[1] <= nHigh && isContinuation(p[2]) ? 3 : 0;
    }
    if (ch >= 0xF0 && ch <= 0xF4) {
        const unsigned char nLow = ch == 0xF0 ? 0x90 : 0x80;
        const unsigned char nHigh = ch == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= nLow && p[1] <= nHigh && isContinuation(p[2]) && isContinuation(p[3]) ? 4 : 0;
    }
    return 0;
}

// The closing quote of a string literal from p on, where p is the first byte that is not plain: null
// for a control character or malformed UTF-8. An escape's backslash steps over the byte after it;
// whether the escape is one of JSON's is left to the decoder.
const char* CheckedStringEnd(const char* p)
{
    for (;;) {
        p += PlainRun(p);
        const auto ch = static_cast<unsigned char>(*p);
        if (ch == '"')
            return p;
        if (ch == '\\') {
            p += 2;
            continue;
        }
        if (ch < 0x20)
            return nullptr;
        const size_t nLength = Utf8SequenceLength(p);
        if (nLength == 0)
            return nullptr;
        p += nLength;
    }
}

// Where the reader writes: the builder's next byte, the end of its room and the block's first byte,
// held in locals rather than read back from the builder after every byte stored.
struct CPlace {
    uint8_t* pAt;
    uint8_t* pRoomEnd;
    uint8_t* pBlock;
};

CPlace PlaceOf(CBlockBuilder& writer)
{
    uint8_t* pAt = writer.WriteAt();
    return {pAt, writer.RoomEnd(), pAt - writer.Used()};
}

size_t UsedBytes(const CPlace& place)
{
    return static_cast<size_t>(place.pAt - place.pBlock);
}

[[gnu::noinline]] CPlace MoreRoom(CBlockBuilder& writer, const CPlace& place, size_t nBytes)
{
    writer.WrittenUpTo(place.pAt);
    writer.MakeRoom(nBytes);
    return PlaceOf(writer);
}

// What an item writes besides its texts at the most: five empty texts, its flag and an empty list's
// count. Each room check holds this much past what it checks for, so the fields between two checks
// need none of their own.
constexpr size_t kItemFixedBytes = 5 * 4 + 4 + 2;

[[gnu::always_inline]] inline void EnsureRoom(CBlockBuilder& writer, CPlace& place, size_t nBytes)
{
    if (static_cast<size_t>(place.pRoomEnd - place.pAt) < nBytes + kItemFixedBytes) [[unlikely]]
        place = MoreRoom(writer, place, nBytes + kItemFixedBytes);
}

[[gnu::always_inline]] inline void PutFixed(CPlace& place, const void* pBytes, size_t nBytes)
{
    std::memcpy(place.pAt, pBytes, nBytes);
    place.pAt += nBytes;
}

void PutEmptyText(CPlace& place)
{
    place.pAt = CArchive::PutShortStringHeader(place.pAt, 0);
}

void PutFlag(CPlace& place, int32_t bExpanded)
{
    const uint8_t aFlag[4] = {static_cast<uint8_t>(bExpanded), 0, 0, 0};
    PutFixed(place, aFlag, sizeof aFlag);
}

// The count of an empty list of children.
void PutNoItems(CPlace& place)
{
    constexpr uint8_t aCount[2] = {0, 0};
    PutFixed(place, aCount, sizeof aCount);
}

// A text that is not short plain ASCII, through the builder: escapes decoded, UTF-8 widened, a long
// header. pAt of the place returned is null when the text is not plain or past the limits.
[[gnu::noinline]] CPlace ReadOtherText(const char* pBody, const char* pQuote, const char* pEnd, CBlockBuilder& writer,
                                       const CPlace& place, const CMenuJsonLimits& limits, const char*& pAfter)
{
    writer.WrittenUpTo(place.pAt);
    const auto nPlain = static_cast<size_t>(pQuote - pBody);
    if (*pQuote == '"') {
        if (nPlain > limits.m_nMaxTextLength)
            return {};
        WidenAscii(writer.BeginText(nPlain + kWidenSlackUnits), pBody, nPlain);
        writer.EndText(nPlain);
    } else {
        pQuote = CheckedStringEnd(pQuote);
        if (!pQuote)
            return {};
        const auto nBytes = static_cast<size_t>(pQuote - pBody);
        const CDecodedUnits decoded =
            DecodeJsonStringInPlace(pBody, pEnd, writer.BeginText(nBytes + kDecodeSlackBytes / 2));
        if (decoded.pStop != pQuote || decoded.nUnits > limits.m_nMaxTextLength)
            return {};
        writer.EndText(decoded.nUnits);
    }
    writer.MakeRoom(kItemFixedBytes);
    pAfter = pQuote + 1;
    return PlaceOf(writer);
}

// The string literal at p (its opening quote) as an item text; the place after its closing quote, or
// null when it is not a plain text within the limits. A short ASCII text, the usual one, is widened
// straight into the block with one room check.
[[gnu::always_inline]] inline const char* ReadText(const char* p, const char* pEnd, CBlockBuilder& writer,
                                                   CPlace& place, const CMenuJsonLimits& limits)
{
    if (*p != '"')
        return nullptr;
    const char* pBody = p + 1;
    const size_t nPlain = PlainRun(pBody);
    const char* pQuote = pBody + nPlain;
    const char* pAfter = pQuote + 1;
    if (*pQuote == '"' && nPlain < 0xFF && nPlain <= limits.m_nMaxTextLength) [[likely]] {
        EnsureRoom(writer, place, 4 + 2 * (nPlain + kWidenSlackUnits));
        WidenAscii(CArchive::PutShortStringHeader(place.pAt, nPlain), pBody, nPlain);
        place.pAt += 4 + 2 * nPlain;
    } else {
        place = ReadOtherText(pBody, pQuote, pEnd, writer, place, limits, pAfter);
        if (!place.pAt)
            return nullptr;
    }
    if (UsedBytes(place) > limits.m_nMaxBlockBytes)
        return nullptr;
    return pAfter;
}

// The item field whose name begins at p, after its opening quote, with p moved past its closing quote;
// kNoField for any other name, or one written with escapes.
size_t ItemFieldAt(const char*& p)
{
    auto isName = [&p](std::string_view strQuotedName) {
        if (std::memcmp(p, strQuotedName.data(), strQuotedName.size()) != 0)
            return false;
        p += strQuotedName.size();
        return true;
    };
    switch (*p) {
    case 'c':
        if (isName("caption\""))
            return 0;
        return isName("children\"") ? kChildrenField : kNoField;
    case 'l': return isName("link\"") ? 1 : kNoField;
    case 't': return isName("target\"") ? 2 : kNoField;
    case 'i': return isName("icon\"") ? 3 : kNoField;
    case 'n': return isName("name\"") ? 4 : kNoField;
    case 'e': return isName("expanded\"") ? kExpandedField : kNoField;
    default: return kNoField;
    }
}

// The fields from nFrom up to nTo that an item leaves out, as the full reader writes them.
[[gnu::always_inline]] inline void WriteDefaults(CPlace& place, size_t nFrom, size_t nTo)
{
    for (size_t nField = nFrom; nField < nTo; ++nField) {
        if (nField < kItemTexts)
            PutEmptyText(place);
        else
            PutFlag(place, 1);
    }
}

// The place after the string literal whose body begins at p; null when it does not end.
const char* StringEnd(const char* p, const char* pEnd)
{
    for (; p < pEnd; ++p) {
        if (*p == '\\')
            ++p;
        else if (*p == '"')
            return p + 1;
    }
    return nullptr;
}

// The place after the value at p, stepped over rather than checked: the full reader checks it.
const char* SkipValue(const char* p, const char* pEnd)
{
    if (*p == '"')
        return StringEnd(p + 1, pEnd);
    if (*p != '{' && *p != '[') {
        while (p < pEnd && *p != ',' && *p != '}' && *p != ']' && !IsBlank(*p))
            ++p;
        return p;
    }
    size_t nOpen = 0;
    while (p < pEnd) {
        const char ch = *p++;
        if (ch == '"') {
            p = StringEnd(p, pEnd);
            if (!p)
                return nullptr;
        } else if (ch == '{' || ch == '[') {
            ++nOpen;
        } else if ((ch == '}' || ch == ']') && --nOpen == 0) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

const char* FindTopLevelItems(const char* pBegin, const char* pEnd)
{
    const char* p = SkipBlanks(pBegin);
    if (*p != '{')
        return nullptr;
    p = SkipBlanks(p + 1);
    while (p < pEnd && *p == '"') {
        const char* pKeyEnd = StringEnd(p + 1, pEnd);
        if (!pKeyEnd)
            return nullptr;
        const bool bItems = std::string_view(p, static_cast<size_t>(pKeyEnd - p)) == "\"items\"";
        p = SkipBlanks(pKeyEnd);
        if (*p != ':')
            return nullptr;
        p = SkipBlanks(p + 1);
        if (bItems)
            return *p == '[' ? p : nullptr;
        p = SkipValue(p, pEnd);
        if (!p)
            return nullptr;
        p = SkipBlanks(p);
        if (*p != ',')
            return nullptr;
        p = SkipBlanks(p + 1);
    }
    return nullptr;
}

namespace {

// Items are read with a count of open lists rather than by recursion; an item whose children have
// begun is closed when its list ends, since children is the last of its fields. An item without
// children writes its empty list's count itself; a list with items goes through the builder, which
// fills its count in when it ends.
const char* ReadItems(const char* pList, const char* pEnd, CBlockBuilder& writer, CPlace& place,
                      const CMenuJsonLimits& limits)
{
    const auto nMaxDepth = static_cast<size_t>(limits.m_nMaxDepth);
    // A block that grows much faster than the text it comes from (a list of empty items, say) is
    // left to the full reader, which refuses too many items before it builds any.
    auto isOutgrown = [&](const char* pAt) {
        constexpr size_t kSlackBytes = 64 << 10;
        return UsedBytes(place) > limits.m_nMaxBlockBytes ||
               UsedBytes(place) > 2 * static_cast<size_t>(pAt - pList) + kSlackBytes;
    };
    auto throughBuilder = [&](auto call) {
        writer.WrittenUpTo(place.pAt);
        call();
        place = PlaceOf(writer);
    };
    size_t nDepth = 0;  // of the list being read, 0 for the top
    const char* p = SkipBlanks(pList + 1);
    if (*p == ']')
        return p + 1;
    for (;;) {
        if (*p != '{' || nDepth >= nMaxDepth || isOutgrown(p))
            return nullptr;
        writer.OpenItem();
        EnsureRoom(writer, place, 0);
        ++p;
        size_t nNext = 0;  // the fields before it are written
        bool bChildrenBegun = false;
        // The value of field nField at p, after its name; false for a refusal.
        auto readValue = [&](size_t nField) __attribute__((always_inline))
        {
            p = SkipBlanks(p);
            if (nField < kItemTexts) {
                p = ReadText(p, pEnd, writer, place, limits);
                return p != nullptr;
            }
            if (nField == kExpandedField) {
                if (std::memcmp(p, "true", 4) == 0) {
                    PutFlag(place, 1);
                    p += 4;
                    return true;
                }
                if (std::memcmp(p, "false", 5) == 0) {
                    PutFlag(place, 0);
                    p += 5;
                    return true;
                }
                return false;
            }
            if (*p != '[')
                return false;
            p = SkipBlanks(p + 1);
            if (*p != ']') {
                throughBuilder([&] { writer.BeginChildren(); });
                bChildrenBegun = true;
                return true;
            }
            PutNoItems(place);
            ++p;
            return true;
        };
        // The usual form first: every field in order, each after the separator the export writes, in
        // straight-line code whose branches each see one field. Anything else goes on below from the
        // place where it stopped.
        bool bUsual = true;
        auto usualField = [&](size_t nField) __attribute__((always_inline))
        {
            const std::string_view strSeparator = kUsualSeparators[nField];
            if (!bUsual || std::memcmp(p, strSeparator.data(), strSeparator.size()) != 0) {
                bUsual = false;
                return true;
            }
            p += strSeparator.size();
            nNext = nField + 1;
            bUsual = readValue(nField) && !bChildrenBegun;
            return p != nullptr && (bUsual || bChildrenBegun);
        };
        if (!(usualField(0) && usualField(1) && usualField(2) && usualField(3) && usualField(4) && usualField(5) &&
              usualField(kChildrenField)))
            return nullptr;
        if (!bChildrenBegun) {
            p = SkipBlanks(p);
            bool bAtName = nNext == 0 ? *p != '}' : *p == ',';
            if (!bAtName && *p != '}')
                return nullptr;
            if (bAtName && nNext > 0)
                p = SkipBlanks(p + 1);
            while (bAtName) {
                if (*p != '"')
                    return nullptr;
                ++p;
                const size_t nField = ItemFieldAt(p);
                if (nField == kNoField || nField < nNext)
                    return nullptr;
                WriteDefaults(place, nNext, nField);
                nNext = nField + 1;
                p = SkipBlanks(p);
                if (*p != ':')
                    return nullptr;
                ++p;
                if (!readValue(nField))
                    return nullptr;
                if (bChildrenBegun)
                    break;
                p = SkipBlanks(p);
                if (*p == '}')
                    break;
                if (*p != ',')
                    return nullptr;
                p = SkipBlanks(p + 1);
            }
        }
        if (bChildrenBegun) {
            ++nDepth;
            continue;
        }
        if (nNext <= kChildrenField) {
            WriteDefaults(place, nNext, kChildrenField);
            PutNoItems(place);
        }
        p = SkipBlanks(p + 1);
        // After an item: the next of its list, or the end of the list, which ends its parent too.
        for (;;) {
            if (*p == ',') {
                p = SkipBlanks(p + 1);
                break;
            }
            if (*p != ']')
                return nullptr;
            if (nDepth == 0)
                return p + 1;
            --nDepth;
            p = SkipBlanks(p + 1);
            if (*p != '}')
                return nullptr;
            throughBuilder([&] { writer.EndItem(); });
            p = SkipBlanks(p + 1);
        }
    }
}

}  // namespace

const char* ReadPlainItemList(const char* pList, const char* pEnd, CBlockBuilder& writer, const CMenuJsonLimits& limits)
{
    CPlace place = PlaceOf(writer);
    const char* pAfter = ReadItems(pList, pEnd, writer, place, limits);
    writer.WrittenUpTo(place.pAt);
    return pAfter;
}
