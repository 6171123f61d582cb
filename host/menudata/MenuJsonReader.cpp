// Import: the JSON text walked once with simdjson's on-demand parser, which indexes the text and
// builds no document of its own; the items go straight into the block in the order they come.
#include "host/menudata/JsonStrings.h"
#include "host/menudata/MenuJson.h"
#include "host/menudata/MenuJsonFields.h"
#include "host/menudata/PlainItemList.h"
#include "host/menudata/TextEncoding.h"
#include "model/BlockBuilder.h"

#include "platform/HashedPlaces.h"
#include "platform/WideString.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sj = simdjson::ondemand;

namespace {

// An item's fields in block order: its five texts, its flag, then its children.
constexpr std::array<std::string_view, 7> kItemFieldNames = {"caption", "link",     "target",  "icon",
                                                             "name",    "expanded", "children"};
constexpr size_t kItemTexts = 5;
constexpr size_t kExpandedField = 5;
constexpr size_t kChildrenField = 6;

// nIndex when the key is that field's name, else the size of the table.
inline size_t IfNamed(sj::raw_json_string key, size_t nIndex)
{
    return key == kItemFieldNames[nIndex] ? nIndex : kItemFieldNames.size();
}

// Fast path for bench/MenuDataBench.cpp import_over_load (at most 3), as FieldOf and ItemText below.
// Which of the item's fields the key names, by its first letters and then in full; the size of the
// table for none. Every item has these keys, so this runs millions of times in a large menu: each
// case compares with a name of known length, which the compiler does in place.
size_t ItemFieldIndex(sj::raw_json_string key)
{
    switch (key.raw()[0]) {
    case 'c': return key.raw()[1] == 'h' ? IfNamed(key, kChildrenField) : IfNamed(key, 0);
    case 'l': return IfNamed(key, 1);
    case 't': return IfNamed(key, 2);
    case 'i': return IfNamed(key, 3);
    case 'n': return IfNamed(key, 4);
    case 'e': return IfNamed(key, kExpandedField);
    default: return kItemFieldNames.size();
    }
}

// The field of a result where it lies: copying it out stalls on how the result was just stored, and
// costs more than the rest of reading an item's field.
sj::field& FieldOf(simdjson::simdjson_result<sj::field>& result)
{
    return const_cast<sj::field&>(std::as_const(result).value_unsafe());
}

// A block takes fewer bytes than the JSON of the same menu, whose field names outweigh the wider
// characters; a text of mostly escapes could take more, and then the block grows.
size_t BlockBytesFor(size_t nJsonBytes, uint64_t nMaxBlockBytes)
{
    return static_cast<size_t>(std::min<uint64_t>(nJsonBytes, nMaxBlockBytes));
}

// The full reading of a text whose items were read as a plain list found them somewhere else than the
// plain reader did; the text is then read again in full.
class CNotPlain {};

// What an item takes in the block at the least: five empty texts, its flag and no children.
size_t EmptyItemBytes()
{
    CBlockBuilder writer;
    const size_t nBefore = writer.Used();
    writer.BeginItem({}, {}, {}, {}, {}, 1);
    writer.EndItem();
    return writer.Used() - nBefore;
}

bool IsJsonBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

std::string_view Trimmed(std::string_view strToken)
{
    while (!strToken.empty() && IsJsonBlank(strToken.back()))
        strToken.remove_suffix(1);
    return strToken;
}

enum class EWholeNumber { Value, NotWhole, OutOfRange, Malformed };

// A JSON number token's value when it is a whole number of the 32-bit range, in whatever form JSON
// writes it (12, 12.0, 1.2e1, 1E+2, -0.0), decided on its digits rather than on a rounded double.
EWholeNumber ReadWholeNumber(std::string_view strToken, int32_t& nValue)
{
    strToken = Trimmed(strToken);
    size_t i = 0;
    const bool bNegative = i < strToken.size() && strToken[i] == '-';
    if (bNegative)
        ++i;
    auto isDigit = [&](size_t n) { return n < strToken.size() && strToken[n] >= '0' && strToken[n] <= '9'; };
    std::string strDigits;
    const size_t nIntStart = i;
    while (isDigit(i))
        strDigits += strToken[i++];
    if (strDigits.empty() || (strDigits.size() > 1 && strDigits[0] == '0'))
        return EWholeNumber::Malformed;
    int64_t nPoint = static_cast<int64_t>(i - nIntStart);  // digits before the decimal point
    if (i < strToken.size() && strToken[i] == '.') {
        if (!isDigit(++i))
            return EWholeNumber::Malformed;
        while (isDigit(i))
            strDigits += strToken[i++];
    }
    if (i < strToken.size() && (strToken[i] == 'e' || strToken[i] == 'E')) {
        ++i;
        const bool bNegativeExponent = i < strToken.size() && strToken[i] == '-';
        if (i < strToken.size() && (strToken[i] == '-' || strToken[i] == '+'))
            ++i;
        if (!isDigit(i))
            return EWholeNumber::Malformed;
        int64_t nExponent = 0;
        for (; isDigit(i); ++i)
            nExponent = std::min<int64_t>(nExponent * 10 + (strToken[i] - '0'), int64_t{1} << 40);
        nPoint += bNegativeExponent ? -nExponent : nExponent;
    }
    if (i != strToken.size())
        return EWholeNumber::Malformed;
    const size_t nFirst = strDigits.find_first_not_of('0');
    if (nFirst == std::string::npos) {
        nValue = 0;
        return EWholeNumber::Value;
    }
    const size_t nLast = strDigits.find_last_not_of('0');
    if (static_cast<int64_t>(nLast) >= nPoint)
        return EWholeNumber::NotWhole;
    if (nPoint - static_cast<int64_t>(nFirst) > 10)
        return EWholeNumber::OutOfRange;
    int64_t nMagnitude = 0;
    for (int64_t n = static_cast<int64_t>(nFirst); n < nPoint; ++n)
        nMagnitude = nMagnitude * 10 + (n < static_cast<int64_t>(strDigits.size()) ? strDigits[n] - '0' : 0);
    const int64_t nSigned = bNegative ? -nMagnitude : nMagnitude;
    if (nSigned < INT32_MIN || nSigned > INT32_MAX)
        return EWholeNumber::OutOfRange;
    nValue = static_cast<int32_t>(nSigned);
    return EWholeNumber::Value;
}

class CReader {
public:
    CReader(const uint8_t* pBegin, size_t nSize, std::span<const uint8_t> newObject, const CMenuJsonLimits& limits)
        : m_pBegin(reinterpret_cast<const char*>(pBegin)),
          m_pEnd(m_pBegin + nSize),
          m_NewObject(newObject),
          m_Limits(limits),
          m_Settings(ReadSettingsBlock(newObject)),
          m_Writer(BlockBytesFor(nSize, limits.m_nMaxBlockBytes))
    {
    }

    // The checks of the whole text, then the menu when its items are a plain list (PlainItemList.h),
    // which is read without the parser; nothing when they are not.
    std::optional<CImportedMenu> ReadPlainItems();
    // The menu from a text that has passed the checks, with the parser throughout.
    CImportedMenu ReadChecked(simdjson::padded_string_view json);

private:
    std::optional<CImportedMenu> ReadWithPlainItems();
    // Where the reader stands, for messages: the path of the value being read, kept as names and
    // list positions and only spelled out when something is wrong.
    class CPathStep {
    public:
        CPathStep(CReader& reader, std::string_view strName) : m_Reader(reader)
        {
            m_Reader.m_Path.push_back({strName, 0});
        }
        CPathStep(CReader& reader, size_t nIndex) : m_Reader(reader) { m_Reader.m_Path.push_back({{}, nIndex}); }
        ~CPathStep() { m_Reader.m_Path.pop_back(); }
        CPathStep(const CPathStep&) = delete;
        CPathStep& operator=(const CPathStep&) = delete;

    private:
        CReader& m_Reader;
    };
    struct CStep {
        std::string_view strName;  // empty for a list position
        size_t nIndex;
    };

    [[noreturn]] void Fail(const char* pAt, const std::string& strWhat) const;
    [[noreturn]] void FailParse(simdjson::error_code error, const char* pAt) const;
    const char* Location(sj::value& value);
    const char* DocumentLocation();
    std::string Path() const;
    std::string KeyText(sj::field& field, const char*& pAt);
    void CheckOnce(uint32_t& nSeen, uint32_t nBit, std::string_view strKey, const char* pAt) const
    {
        if (nSeen & nBit) [[unlikely]]
            FailTwice(strKey, pAt);
        nSeen |= nBit;
    }
    [[noreturn]] void FailTwice(std::string_view strKey, const char* pAt) const;

    sj::object ObjectOf(sj::value& value, const char* pszWhat);
    sj::raw_json_string RawString(sj::value& value)
    {
        sj::raw_json_string raw;
        if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS) [[unlikely]]
            FailNotString(value);
        return raw;
    }
    [[noreturn]] void FailNotString(sj::value& value);
    void CheckTextLength(size_t nLength, const char* pAt) const
    {
        if (nLength > m_Limits.m_nMaxTextLength) [[unlikely]]
            FailTextLength(nLength, pAt);
    }
    [[noreturn]] void FailTextLength(size_t nLength, const char* pAt) const;
    void CheckBlockSize(const char* pAt) const
    {
        if (m_Writer.Used() > m_Limits.m_nMaxBlockBytes) [[unlikely]]
            FailBlockSize(pAt);
    }
    [[noreturn]] void FailBlockSize(const char* pAt) const;
    void CheckEncoding() const;
    void CheckItemCount() const;
    sj::json_type CheckedType(sj::value& value);
    void CheckEscapes(const char* pStop) const
    {
        if (IsBadEscapeAt(pStop, m_pEnd)) [[unlikely]]
            Fail(pStop, "a backslash in a text begins none of the escapes \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX");
    }
    void Text(sj::value& value, std::u16string& strOut);
    int32_t Integer(sj::value& value);
    uint32_t Color(sj::value& value);
    int32_t FontStyle(sj::value& value);
    int32_t Expanded(sj::value& value);

    // One level of the item tree being read: its list, and the item of it that is open. The item's
    // fields go into the block as they come; those it skips take their defaults on the way.
    struct CLevel {
        sj::array_iterator itNext;
        sj::array_iterator itEnd;
        size_t nIndex = 0;
        bool bItemOpen = false;
        sj::object_iterator itField;
        sj::object_iterator itFieldsEnd;
        uint32_t nSeen = 0;
        size_t nWritten = 0;                            // the item's fields before this one are in the block
        std::array<size_t, kChildrenField> aFieldAt{};  // where each of them lies
    };
    sj::array ArrayOf(sj::value& value);
    void StartLevel(CLevel& level, sj::value& value);
    void OpenItem(CLevel& level, sj::value& value);
    void WriteDefaultsUpTo(CLevel& level, size_t nField);
    void ItemText(CLevel& level, size_t nField, sj::value& value);
    void ItemExpanded(CLevel& level, sj::value& value);
    size_t EscapedItemFieldIndex(sj::field& field);
    void Items(sj::value& value);
    void Style(sj::value& value);
    void Breakpoints(sj::value& value);
    std::u16string BreakpointSize(sj::value value);
    void Reserved(sj::value& value);
    void FormatField(sj::value& value, const std::string& strKey);

    const char* m_pBegin;
    const char* m_pEnd;
    // The empty list that stands in for items already read as a plain list, in the text that has it.
    const char* m_pPlainItems = nullptr;
    std::span<const uint8_t> m_NewObject;
    CMenuJsonLimits m_Limits;
    CBlockSettings m_Settings;  // the new object's, overwritten by the file's
    CBlockBuilder m_Writer;
    std::vector<CStep> m_Path;
    std::string_view m_strItemField;  // the item field being read, which the path ends with
    sj::document* m_pDocument = nullptr;
    std::u16string m_strScratch;
};

std::string TypeName(sj::json_type type)
{
    switch (type) {
    case sj::json_type::array: return "an array";
    case sj::json_type::object: return "an object";
    case sj::json_type::number: return "a number";
    case sj::json_type::string: return "a string";
    case sj::json_type::boolean: return "true or false";
    case sj::json_type::null: return "null";
    }
    return "a value";
}

// simdjson reports that the text is not JSON, but not always where; nlohmann's event parser, which
// builds nothing, finds the place and says what it expected there.
struct CSyntaxError {
    size_t nOffset;
    std::string strWhat;
};

class CSyntaxLocator : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t nPosition, const std::string&, const nlohmann::detail::exception& error) override
    {
        std::string strWhat = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while ..."
        if (const size_t nColon = strWhat.find(": "); nColon != std::string::npos)
            strWhat = strWhat.substr(nColon + 2);
        m_Error = CSyntaxError{nPosition > 0 ? nPosition - 1 : 0, strWhat};
        return false;
    }
    std::optional<CSyntaxError> m_Error;
};

bool IsSurrogateEscape(const char* p)
{
    auto hex = [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; };
    return hex(p[0]) && hex(p[1]) && hex(p[2]) && hex(p[3]) && (p[0] == 'd' || p[0] == 'D') &&
           std::strchr("89abcdefABCDEF", p[1]) != nullptr;
}

// The text with every surrogate escape made a plain one of the same length: the menu form takes
// single surrogates, which nlohmann refuses.
std::string WithoutSurrogateEscapes(const char* pBegin, const char* pEnd)
{
    std::string strText(pBegin, pEnd);
    for (size_t i = 0; i + 1 < strText.size(); ++i) {
        if (strText[i] != '\\')
            continue;
        if (strText[i + 1] == 'u' && strText.size() - i >= 6 && IsSurrogateEscape(&strText[i + 2]))
            strText.replace(i + 2, 4, "0041");
        ++i;
    }
    return strText;
}

std::optional<CSyntaxError> LocateSyntaxError(const char* pBegin, const char* pEnd)
{
    CSyntaxLocator locator;
    const std::string strText = WithoutSurrogateEscapes(pBegin, pEnd);
    nlohmann::json::sax_parse(strText, &locator);
    return locator.m_Error;
}

}  // namespace

CMenuJsonError::CMenuJsonError(uint64_t nLine, uint64_t nColumn, const std::string& strPath, const std::string& strWhat)
    : std::runtime_error(strWhat), m_nLine(nLine), m_nColumn(nColumn), m_strPath(strPath)
{
}

void CReader::Fail(const char* pAt, const std::string& strWhat) const
{
    if (!pAt || pAt < m_pBegin || pAt > m_pEnd)
        pAt = m_pEnd;
    uint64_t nLine = 1;
    uint64_t nColumn = 1;
    for (const char* p = m_pBegin; p < pAt; ++p) {
        if (*p == '\n') {
            ++nLine;
            nColumn = 1;
        } else if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) {
            ++nColumn;  // characters, not bytes
        }
    }
    throw CMenuJsonError(nLine, nColumn, Path(), strWhat);
}

void CReader::FailParse(simdjson::error_code error, const char* pAt) const
{
    if (error == simdjson::MEMALLOC)
        throw std::bad_alloc();
    if (error == simdjson::UTF8_ERROR)
        Fail(FirstInvalidUtf8(m_pBegin, m_pEnd), "the text is not valid UTF-8");
    if (const std::optional<CSyntaxError> syntax = LocateSyntaxError(m_pBegin, m_pEnd))
        Fail(m_pBegin + syntax->nOffset, syntax->strWhat);
    switch (error) {
    case simdjson::UNCLOSED_STRING: Fail(m_pEnd, "a string is not closed");
    case simdjson::EMPTY: Fail(m_pBegin, "the file holds no JSON value");
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE: Fail(pAt, "a number that is not valid or out of range");
    case simdjson::STRING_ERROR: Fail(pAt, "a string with a bad escape or character");
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: Fail(pAt, "a word that is not true, false or null");
    default: Fail(pAt, std::string("the JSON is malformed here (") + simdjson::error_message(error) + ")");
    }
}

std::string SizeText(uint64_t nBytes)
{
    if (nBytes % (uint64_t{1} << 20) == 0)
        return std::to_string(nBytes >> 20) + " MiB";
    return std::to_string(nBytes) + " bytes";
}

void CReader::FailBlockSize(const char* pAt) const
{
    Fail(pAt, "the menu takes more than " + SizeText(m_Limits.m_nMaxBlockBytes) +
                  " as a settings block, more than a project can hold");
}

// Texts in another encoding than UTF-8, and a byte-order mark, are named rather than refused as
// malformed JSON at their first byte; so is a NUL, which JSON has nowhere outside an escape.
void CReader::CheckEncoding() const
{
    const auto* pBytes = reinterpret_cast<const unsigned char*>(m_pBegin);
    const size_t nSize = static_cast<size_t>(m_pEnd - m_pBegin);
    auto startsWith = [&](std::initializer_list<unsigned char> prefix) {
        return nSize >= prefix.size() && std::equal(prefix.begin(), prefix.end(), pBytes);
    };
    const char* pszEncoding = nullptr;
    if (startsWith({0xFF, 0xFE, 0, 0}) || (nSize >= 4 && pBytes[0] && !pBytes[1] && !pBytes[2] && !pBytes[3]))
        pszEncoding = "UTF-32 (little-endian)";
    else if (startsWith({0, 0, 0xFE, 0xFF}) || (nSize >= 4 && !pBytes[0] && !pBytes[1] && !pBytes[2] && pBytes[3]))
        pszEncoding = "UTF-32 (big-endian)";
    else if (startsWith({0xFF, 0xFE}) || (nSize >= 2 && pBytes[0] && !pBytes[1]))
        pszEncoding = "UTF-16 (little-endian)";
    else if (startsWith({0xFE, 0xFF}) || (nSize >= 2 && !pBytes[0] && pBytes[1]))
        pszEncoding = "UTF-16 (big-endian)";
    if (pszEncoding)
        Fail(m_pBegin, std::string("the text is ") + pszEncoding + ", not UTF-8; save the menu as UTF-8");
    if (startsWith({0xEF, 0xBB, 0xBF}))
        Fail(m_pBegin, "the text begins with a UTF-8 byte-order mark, which JSON does not allow; save it without one");
    if (const void* pNul = std::memchr(m_pBegin, 0, nSize))
        Fail(static_cast<const char*>(pNul), "a NUL character (byte 0), which JSON allows only as \\u0000 in a string");
}

// Every object of a menu but the root, the style, the breakpoint sizes and the reserved values is
// an item, so the braces outside strings tell, before the parser takes room for its index, when
// the items alone would pass the block's limit.
void CReader::CheckItemCount() const
{
    constexpr uint64_t kOtherObjects = 4;
    const uint64_t nItemBytes = EmptyItemBytes();
    const uint64_t nMaxObjects = m_Limits.m_nMaxBlockBytes / nItemBytes + kOtherObjects;
    uint64_t nObjects = 0;
    bool bInString = false;
    bool bEscaped = false;  // the byte after a backslash in a string
    auto countObject = [&](const char* pBrace) {
        if (++nObjects > nMaxObjects)
            Fail(pBrace, "the menu has more items than a settings block of " + SizeText(m_Limits.m_nMaxBlockBytes) +
                             " holds, the most a project can hold");
    };
    auto scanByte = [&](const char* p) {
        if (bEscaped) {
            bEscaped = false;
        } else if (bInString) {
            if (*p == '\\')
                bEscaped = p + 1 < m_pEnd;
            else
                bInString = *p != '"';
        } else if (*p == '"') {
            bInString = true;
        } else if (*p == '{') {
            countObject(p);
        }
    };
    const char* p = m_pBegin;
#if defined(__SSE2__)
    // A large text is counted 64 bytes at a time, with the bytes inside strings found by a running
    // exclusive or of the quotes. Stretches with a backslash, rare in menus, go byte by byte.
    auto popCount = [](uint64_t n) {  // without the instruction, which SSE2 does not imply
        n -= (n >> 1) & 0x5555555555555555ULL;
        n = (n & 0x3333333333333333ULL) + ((n >> 2) & 0x3333333333333333ULL);
        n = (n + (n >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return (n * 0x0101010101010101ULL) >> 56;
    };
    for (; m_pEnd - p >= 64; p += 64) {
        __m128i aChunks[4];
        for (int n = 0; n < 4; ++n)
            aChunks[n] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * n));
        auto bytesEqual = [&aChunks](char ch) {
            const __m128i wanted = _mm_set1_epi8(ch);
            uint64_t nBits = 0;
            for (int n = 0; n < 4; ++n)
                nBits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(aChunks[n], wanted)))}
                         << (16 * n);
            return nBits;
        };
        if (bEscaped || bytesEqual('\\') != 0) {
            for (int n = 0; n < 64; ++n)
                scanByte(p + n);
            continue;
        }
        uint64_t nInside = bytesEqual('"');
        nInside ^= nInside << 1;
        nInside ^= nInside << 2;
        nInside ^= nInside << 4;
        nInside ^= nInside << 8;
        nInside ^= nInside << 16;
        nInside ^= nInside << 32;
        if (bInString)
            nInside = ~nInside;
        const uint64_t nBraces = bytesEqual('{') & ~nInside;
        bInString = (nInside >> 63) != 0;
        if (nObjects + popCount(nBraces) <= nMaxObjects) {
            nObjects += popCount(nBraces);
            continue;
        }
        for (int n = 0; n < 64; ++n)
            if ((nBraces >> n) & 1)
                countObject(p + n);
    }
#endif
    for (; p < m_pEnd; ++p)
        scanByte(p);
}

// The value's type, once its token is known to be well formed where the type alone does not tell:
// a word that only begins like true, false or null, or a number that is no JSON number.
sj::json_type CReader::CheckedType(sj::value& value)
{
    const char* pAt = Location(value);
    sj::json_type type = sj::json_type::null;
    if (auto error = value.type().get(type))
        FailParse(error, pAt);
    const std::string_view strToken = Trimmed(value.raw_json_token());
    if (type == sj::json_type::boolean && strToken != "true" && strToken != "false")
        FailParse(strToken[0] == 't' ? simdjson::T_ATOM_ERROR : simdjson::F_ATOM_ERROR, pAt);
    if (type == sj::json_type::null && strToken != "null")
        FailParse(simdjson::N_ATOM_ERROR, pAt);
    int32_t nIgnored = 0;
    if (type == sj::json_type::number && ReadWholeNumber(strToken, nIgnored) == EWholeNumber::Malformed)
        FailParse(simdjson::NUMBER_ERROR, pAt);
    return type;
}

const char* CReader::DocumentLocation()
{
    const char* pAt = nullptr;
    if (m_pDocument && m_pDocument->current_location().get(pAt) == simdjson::SUCCESS)
        return pAt;
    return m_pEnd;
}

const char* CReader::Location(sj::value& value)
{
    return value.raw_json_token().data();
}

std::string CReader::Path() const
{
    std::string strPath;
    for (const CStep& step : m_Path) {
        if (step.strName.empty()) {
            strPath += "[" + std::to_string(step.nIndex) + "]";
            continue;
        }
        if (!strPath.empty())
            strPath += '.';
        strPath += step.strName;
    }
    if (!m_strItemField.empty())
        strPath += "." + std::string(m_strItemField);
    return strPath;
}

std::string CReader::KeyText(sj::field& field, const char*& pAt)
{
    pAt = field.key().raw();
    CheckEscapes(DecodeJsonString(pAt, m_pEnd, m_strScratch));
    --pAt;  // at the key's opening quote
    return Utf16ToUtf8(m_strScratch);
}

void CReader::FailTwice(std::string_view strKey, const char* pAt) const
{
    Fail(pAt, "the field \"" + std::string(strKey) + "\" is given twice");
}

sj::object CReader::ObjectOf(sj::value& value, const char* pszWhat)
{
    sj::object object;
    if (value.get_object().get(object) == simdjson::SUCCESS)
        return object;
    const sj::json_type type = CheckedType(value);
    Fail(Location(value), std::string("expected ") + pszWhat + " (a JSON object), found " + TypeName(type));
}

void CReader::FailNotString(sj::value& value)
{
    const sj::json_type type = CheckedType(value);
    Fail(Location(value), "expected a string, found " + TypeName(type));
}

void CReader::FailTextLength(size_t nLength, const char* pAt) const
{
    Fail(pAt, "a text of " + std::to_string(nLength) + " characters; the block holds at most " +
                  std::to_string(m_Limits.m_nMaxTextLength));
}

void CReader::Text(sj::value& value, std::u16string& strOut)
{
    const sj::raw_json_string raw = RawString(value);
    CheckEscapes(DecodeJsonString(raw.raw(), m_pEnd, strOut));
    CheckTextLength(strOut.size(), raw.raw() - 1);
}

int32_t CReader::Integer(sj::value& value)
{
    const char* pAt = Location(value);
    const sj::json_type type = CheckedType(value);
    if (type != sj::json_type::number)
        Fail(pAt, "expected a whole number, found " + TypeName(type));
    const std::string_view strToken = Trimmed(value.raw_json_token());
    int32_t nValue = 0;
    switch (ReadWholeNumber(strToken, nValue)) {
    case EWholeNumber::Value: return nValue;
    case EWholeNumber::NotWhole: Fail(pAt, "expected a whole number, found " + std::string(strToken));
    case EWholeNumber::OutOfRange:
    case EWholeNumber::Malformed: break;  // CheckedType has refused a malformed one
    }
    Fail(pAt, "expected a whole number from -2147483648 to 2147483647");
}

uint32_t CReader::Color(sj::value& value)
{
    const char* pAt = Location(value);
    Text(value, m_strScratch);
    const std::string strColor = Utf16ToUtf8(m_strScratch);
    if (strColor == MenuJson::kDefaultColor)
        return MenuJson::kClrDefault;
    auto hex = [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; };
    if (strColor.size() != 7 || strColor[0] != '#' || !std::all_of(strColor.begin() + 1, strColor.end(), hex))
        Fail(pAt, "the colour \"" + strColor + "\" is not of the form #RRGGBB (or \"default\" for none)");
    const uint32_t nRgb = static_cast<uint32_t>(std::stoul(strColor.substr(1), nullptr, 16));
    return ((nRgb >> 16) & 0xFF) | (nRgb & 0xFF00) | ((nRgb & 0xFF) << 16);  // 0x00BBGGRR
}

int32_t CReader::FontStyle(sj::value& value)
{
    const char* pAt = Location(value);
    const sj::json_type type = CheckedType(value);
    if (type == sj::json_type::number)
        return Integer(value);
    Text(value, m_strScratch);
    const std::string strStyle = Utf16ToUtf8(m_strScratch);
    for (int32_t n = 0; n < 4; ++n)
        if (strStyle == MenuJson::kFontStyles[n])
            return n;
    Fail(pAt, "the font style \"" + strStyle + "\" is none of \"normal\", \"italic\", \"bold\", \"bold italic\"");
}

int32_t CReader::Expanded(sj::value& value)
{
    bool bValue = false;
    if (value.get_bool().get(bValue) == simdjson::SUCCESS)
        return bValue ? 1 : 0;
    const char* pAt = Location(value);
    const sj::json_type type = CheckedType(value);
    if (type == sj::json_type::number)
        return Integer(value);
    Fail(pAt, "expected true or false, found " + TypeName(type));
}

sj::array CReader::ArrayOf(sj::value& value)
{
    sj::array array;
    if (value.get_array().get(array) == simdjson::SUCCESS)
        return array;
    const sj::json_type type = CheckedType(value);
    Fail(Location(value), "expected a list of items (a JSON array), found " + TypeName(type));
}

void CReader::StartLevel(CLevel& level, sj::value& value)
{
    sj::array array = ArrayOf(value);
    if (auto error = array.begin().get(level.itNext))
        FailParse(error, DocumentLocation());
    if (auto error = array.end().get(level.itEnd))
        FailParse(error, DocumentLocation());
}

void CReader::OpenItem(CLevel& level, sj::value& value)
{
    sj::object object = ObjectOf(value, "an item");
    if (auto error = object.begin().get(level.itField))
        FailParse(error, DocumentLocation());
    if (auto error = object.end().get(level.itFieldsEnd))
        FailParse(error, DocumentLocation());
    CheckBlockSize(Location(value));
    level.bItemOpen = true;
    level.nSeen = 0;
    level.nWritten = 0;
    m_Writer.OpenItem();
}

void CReader::WriteDefaultsUpTo(CLevel& level, size_t nField)
{
    for (; level.nWritten < nField; ++level.nWritten) {
        level.aFieldAt[level.nWritten] = m_Writer.Used();
        if (level.nWritten < kItemTexts)
            m_Writer.Text({});
        else
            m_Writer.Flag(1);
    }
}

// Fast path for bench/MenuDataBench.cpp import_over_load (at most 3), with CBlockBuilder::BeginText.
// A text in its place is decoded straight into the block: the token up to the next one holds the
// literal, and each of its bytes gives at most one unit. A text that comes after a later field takes
// the place of the empty one written for it.
void CReader::ItemText(CLevel& level, size_t nField, sj::value& value)
{
    if (nField < level.nWritten) {
        Text(value, m_strScratch);
        const size_t nBefore = m_Writer.Used();
        m_Writer.ReplaceEmptyText(level.aFieldAt[nField], m_strScratch);
        for (size_t n = nField + 1; n < level.nWritten; ++n)
            level.aFieldAt[n] += m_Writer.Used() - nBefore;
        return;
    }
    WriteDefaultsUpTo(level, nField);
    level.aFieldAt[nField] = m_Writer.Used();
    const sj::raw_json_string raw = RawString(value);
    uint8_t* pOut = m_Writer.BeginText(value.raw_json_token().size() - 1 + kDecodeSlackBytes / 2);
    const CDecodedUnits decoded = DecodeJsonStringInPlace(raw.raw(), m_pEnd, pOut);
    CheckEscapes(decoded.pStop);
    CheckTextLength(decoded.nUnits, raw.raw() - 1);
    m_Writer.EndText(decoded.nUnits);
    CheckBlockSize(raw.raw() - 1);
    level.nWritten = nField + 1;
}

// A key the quick comparison did not know may still name a field through escapes ("c\u0061ption").
size_t CReader::EscapedItemFieldIndex(sj::field& field)
{
    const char* pAt = nullptr;
    const std::string strKey = KeyText(field, pAt);
    const auto found = std::find(kItemFieldNames.begin(), kItemFieldNames.end(), strKey);
    if (found == kItemFieldNames.end())
        Fail(pAt, "an item has no field \"" + strKey + "\"");
    return static_cast<size_t>(found - kItemFieldNames.begin());
}

void CReader::ItemExpanded(CLevel& level, sj::value& value)
{
    const int32_t bExpanded = Expanded(value);
    if (kExpandedField < level.nWritten) {
        m_Writer.ReplaceFlag(level.aFieldAt[kExpandedField], bExpanded);
        return;
    }
    WriteDefaultsUpTo(level, kExpandedField);
    level.aFieldAt[kExpandedField] = m_Writer.Used();
    m_Writer.Flag(bExpanded);
    level.nWritten = kExpandedField + 1;
}

// The item tree, read with a stack of levels rather than by recursion, so that no depth the menu may
// have runs the stack out.
void CReader::Items(sj::value& value)
{
    if (m_pPlainItems) {
        if (Location(value) != m_pPlainItems)
            throw CNotPlain();
        return;
    }
    std::vector<CLevel> levels;
    StartLevel(levels.emplace_back(), value);
    while (!levels.empty()) {
        const size_t nDepth = levels.size() - 1;
        CLevel& level = levels.back();
        if (!level.bItemOpen) {
            if (level.itNext == level.itEnd) {
                levels.pop_back();
                if (levels.empty())
                    break;
                m_Path.pop_back();  // the parent's "children"
                ++levels.back().itField;
                continue;
            }
            sj::value item;
            if (auto error = (*level.itNext).get(item))
                FailParse(error, DocumentLocation());
            m_Path.push_back({{}, level.nIndex});
            if (nDepth >= static_cast<size_t>(m_Limits.m_nMaxDepth))
                Fail(Location(item), "items nest deeper than " + std::to_string(m_Limits.m_nMaxDepth) +
                                         " levels, the most a menu holds");
            OpenItem(level, item);
            continue;
        }
        if (level.itField == level.itFieldsEnd) {
            if (!(level.nSeen & (1u << kChildrenField))) {
                WriteDefaultsUpTo(level, kChildrenField);
                m_Writer.BeginChildren();
            }
            m_Writer.EndItem();
            level.bItemOpen = false;
            m_Path.pop_back();
            ++level.itNext;
            ++level.nIndex;
            continue;
        }
        simdjson::simdjson_result<sj::field> result = *level.itField;
        if (result.error())
            FailParse(result.error(), DocumentLocation());
        sj::field& field = FieldOf(result);
        sj::raw_json_string key = field.key();
        size_t nField = ItemFieldIndex(key);
        if (nField == kItemFieldNames.size())
            nField = EscapedItemFieldIndex(field);
        if (nField == kChildrenField) {
            m_Path.push_back({"children", 0});
            CheckOnce(level.nSeen, 1u << kChildrenField, "children", key.raw() - 1);
            WriteDefaultsUpTo(level, kChildrenField);
            m_Writer.BeginChildren();
            StartLevel(levels.emplace_back(), field.value());  // level is not used past this point
            continue;
        }
        m_strItemField = kItemFieldNames[nField];
        CheckOnce(level.nSeen, 1u << nField, kItemFieldNames[nField], key.raw() - 1);
        if (nField == kExpandedField)
            ItemExpanded(level, field.value());
        else
            ItemText(level, nField, field.value());
        m_strItemField = {};
        ++level.itField;
    }
}

void CReader::Style(sj::value& value)
{
    sj::object object = ObjectOf(value, "the style");
    struct CIntField {
        const char* pszName;
        int32_t* pValue;
    };
    const CIntField aInts[] = {{"fontSize", &m_Settings.m_Style.m_nFontSize},
                               {"paddingLeft", &m_Settings.m_Style.m_nPaddingLeft},
                               {"paddingTop", &m_Settings.m_Style.m_nPaddingTop},
                               {"paddingRight", &m_Settings.m_Style.m_nPaddingRight},
                               {"paddingBottom", &m_Settings.m_Style.m_nPaddingBottom}};
    struct CColorField {
        const char* pszName;
        uint32_t* pValue;
    };
    const CColorField aColors[] = {{"textColor", &m_Settings.m_Style.m_crText},
                                   {"backgroundColor", &m_Settings.m_Style.m_crBackground},
                                   {"textHoverColor", &m_Settings.m_Style.m_crTextHover},
                                   {"backgroundHoverColor", &m_Settings.m_Style.m_crBackgroundHover}};
    uint32_t nSeen = 0;
    for (auto result : object) {
        sj::field field;
        if (auto error = std::move(result).get(field))
            FailParse(error, DocumentLocation());
        const char* pAt = nullptr;
        const std::string strKey = KeyText(field, pAt);
        CPathStep step(*this, strKey);
        uint32_t nBit = 1;
        bool bKnown = false;
        for (const CIntField& entry : aInts) {
            if (strKey == entry.pszName) {
                CheckOnce(nSeen, nBit, strKey, pAt);
                *entry.pValue = Integer(field.value());
                bKnown = true;
            }
            nBit <<= 1;
        }
        for (const CColorField& entry : aColors) {
            if (strKey == entry.pszName) {
                CheckOnce(nSeen, nBit, strKey, pAt);
                *entry.pValue = Color(field.value());
                bKnown = true;
            }
            nBit <<= 1;
        }
        if (bKnown)
            continue;
        if (strKey == "fontName") {
            CheckOnce(nSeen, nBit, strKey, pAt);
            Text(field.value(), m_Settings.m_Style.m_strFontName);
        } else if (strKey == "fontStyle") {
            CheckOnce(nSeen, nBit << 1, strKey, pAt);
            m_Settings.m_Style.m_nFontStyle = FontStyle(field.value());
        } else if (strKey == "backText") {
            CheckOnce(nSeen, nBit << 2, strKey, pAt);
            Text(field.value(), m_Settings.m_Style.m_strBackText);
        } else {
            Fail(pAt, "the style has no field \"" + strKey + "\"");
        }
    }
}

// Fast path for bench/InputGrowthBench.cpp BM_BreakpointKeys hundred_over_ten (at most 12): the keys'
// lookups one entry late.
void CReader::Breakpoints(sj::value& value)
{
    sj::object object = ObjectOf(value, "the breakpoint font sizes");
    auto& entries = m_Settings.m_Breakpoints;
    entries.clear();
    // Each key is looked for among those before it one entry late, when its slot, asked for as the
    // key was read, has come from memory while its value and the next key were read: in a large table
    // the slot lies anywhere. A key given twice is still refused before anything wrong after it.
    CHashedPlaces seen;  // the entries by their keys
    struct CUncheckedKey {
        uint64_t nHash;
        std::string strKey;
        const char* pAt;
    };
    std::optional<CUncheckedKey> unchecked;  // the last entry's key
    auto checkLastKey = [&] {
        if (!unchecked)
            return;
        const CUncheckedKey key = std::move(*unchecked);
        unchecked.reset();
        const std::u16string& strKey16 = entries.back().first;
        if (seen.Find(key.nHash, [&](size_t nPlace) { return entries[nPlace].first == strKey16; }) !=
            CHashedPlaces::npos) {
            const std::string strQuotedKey = "\"" + key.strKey + "\"";
            CPathStep step(*this, strQuotedKey);
            Fail(key.pAt, "the breakpoint " + strQuotedKey + " is given twice");
        }
        seen.Add(key.nHash, entries.size() - 1);
    };
    try {
        for (auto result : object) {
            sj::field field;
            if (auto error = std::move(result).get(field))
                FailParse(error, DocumentLocation());
            const char* pAt = nullptr;
            std::string strKey = KeyText(field, pAt);
            const uint64_t nHash = std::hash<std::u16string>()(m_strScratch);
            seen.Prefetch(nHash);
            checkLastKey();
            entries.emplace_back(m_strScratch, std::u16string());
            const std::string strQuotedKey = "\"" + strKey + "\"";
            unchecked = CUncheckedKey{nHash, std::move(strKey), pAt};
            CPathStep step(*this, strQuotedKey);
            entries.back().second = BreakpointSize(field.value());
        }
    } catch (...) {
        checkLastKey();
        throw;
    }
    checkLastKey();
}

std::u16string CReader::BreakpointSize(sj::value value)
{
    const char* pAt = Location(value);
    const sj::json_type type = CheckedType(value);
    std::u16string strValue;
    if (type == sj::json_type::number)
        strValue = FormatDecimal(Integer(value));
    else if (type == sj::json_type::string)
        Text(value, strValue);
    else
        Fail(pAt, "expected a font size in points (a whole number), found " + TypeName(type));
    return strValue;
}

void CReader::Reserved(sj::value& value)
{
    sj::object object = ObjectOf(value, "the reserved values");
    uint32_t nSeen = 0;
    for (auto result : object) {
        sj::field field;
        if (auto error = std::move(result).get(field))
            FailParse(error, DocumentLocation());
        const char* pAt = nullptr;
        const std::string strKey = KeyText(field, pAt);
        CPathStep step(*this, strKey);
        if (strKey == "number1") {
            CheckOnce(nSeen, 1, strKey, pAt);
            m_Settings.m_Reserved.m_nReserved1 = Integer(field.value());
        } else if (strKey == "number2") {
            CheckOnce(nSeen, 2, strKey, pAt);
            m_Settings.m_Reserved.m_nReserved2 = Integer(field.value());
        } else if (strKey == "number3") {
            CheckOnce(nSeen, 4, strKey, pAt);
            m_Settings.m_Reserved.m_nReserved3 = Integer(field.value());
        } else if (strKey == "text") {
            CheckOnce(nSeen, 8, strKey, pAt);
            Text(field.value(), m_Settings.m_Reserved.m_strReserved);
        } else if (strKey == "color") {
            CheckOnce(nSeen, 16, strKey, pAt);
            m_Settings.m_Reserved.m_crReserved = Color(field.value());
        } else {
            Fail(pAt, "the reserved values have no field \"" + strKey + "\"");
        }
    }
}

void CReader::FormatField(sj::value& value, const std::string& strKey)
{
    const char* pAt = Location(value);
    if (strKey == "format") {
        Text(value, m_strScratch);
        if (m_strScratch != Utf8ToUtf16(MenuJson::kFormat))
            Fail(pAt, "the format is \"" + Utf16ToUtf8(m_strScratch) + "\", not \"" + MenuJson::kFormat + "\"");
        return;
    }
    const int32_t nVersion = Integer(value);
    if (nVersion != MenuJson::kVersion)
        Fail(pAt, "version " + std::to_string(nVersion) + " of the menu form is not known; this vantra reads version " +
                      std::to_string(MenuJson::kVersion));
}

// The plain reading stops at anything that is no plain list, a NUL or another encoding among it, so
// the checks of the text only need to look at the rest when it has read the items; a menu that it
// reads whole has no more objects than its block holds items. Where it does not, they come first.
std::optional<CImportedMenu> CReader::ReadPlainItems()
{
    if (std::optional<CImportedMenu> imported = ReadWithPlainItems())
        return imported;
    CheckEncoding();
    CheckItemCount();
    return std::nullopt;
}

std::optional<CImportedMenu> CReader::ReadWithPlainItems()
{
    if (!m_Limits.m_bReadPlainItems)
        return std::nullopt;
    const char* pList = FindTopLevelItems(m_pBegin, m_pEnd);
    if (!pList)
        return std::nullopt;
    const char* pAfter = ReadPlainItemList(pList, m_pEnd, m_Writer, m_Limits);
    if (!pAfter)
        return std::nullopt;
    // The rest of the menu, with an empty list in place of the items, is read in full; whatever it
    // refuses is refused from the whole text, so that the message places it there.
    std::vector<char> rest(m_pBegin, pList);
    rest.push_back('[');
    rest.push_back(']');
    rest.insert(rest.end(), pAfter, m_pEnd);
    const size_t nRest = rest.size();
    rest.resize(nRest + simdjson::SIMDJSON_PADDING, 0);
    const char* pBegin = m_pBegin;
    const char* pEnd = m_pEnd;
    m_pBegin = rest.data();
    m_pEnd = m_pBegin + nRest;
    m_pPlainItems = m_pBegin + (pList - pBegin);
    try {
        CheckEncoding();
        return ReadChecked(simdjson::padded_string_view(rest.data(), nRest, rest.size()));
    } catch (const CMenuJsonError&) {
    } catch (const CNotPlain&) {
    }
    m_pBegin = pBegin;
    m_pEnd = pEnd;
    m_pPlainItems = nullptr;
    return std::nullopt;
}

CImportedMenu CReader::ReadChecked(simdjson::padded_string_view json)
{
    sj::parser parser;
    sj::document document;
    if (auto error = parser.iterate(json).get(document))
        FailParse(error, m_pBegin);
    m_pDocument = &document;
    sj::json_type type;
    if (auto error = document.type().get(type))
        FailParse(error, DocumentLocation());
    if (type != sj::json_type::object)
        Fail(DocumentLocation(), "a menu is a JSON object, not " + TypeName(type));
    sj::object root;
    if (auto error = document.get_object().get(root))
        FailParse(error, DocumentLocation());

    CImportedMenu imported;
    bool bHaveItems = false;
    bool bHaveBreakpoints = false;
    uint32_t nSeen = 0;
    const char* aNames[] = {"format", "version", "id", "items", "style", "breakpointFontSizes", "reserved"};
    for (auto result : root) {
        sj::field field;
        if (auto error = std::move(result).get(field))
            FailParse(error, DocumentLocation());
        const char* pAt = nullptr;
        const std::string strKey = KeyText(field, pAt);
        const auto found =
            std::find_if(std::begin(aNames), std::end(aNames), [&](const char* psz) { return strKey == psz; });
        if (found == std::end(aNames))
            Fail(pAt, "a menu has no field \"" + strKey + "\"");
        CheckOnce(nSeen, 1u << (found - std::begin(aNames)), strKey, pAt);
        CPathStep step(*this, strKey);
        if (strKey == "format" || strKey == "version") {
            FormatField(field.value(), strKey);
        } else if (strKey == "id") {
            imported.m_nID = Integer(field.value());
        } else if (strKey == "items") {
            Items(field.value());
            bHaveItems = true;
        } else if (strKey == "style") {
            Style(field.value());
        } else if (strKey == "breakpointFontSizes") {
            Breakpoints(field.value());
            bHaveBreakpoints = true;
        } else {
            Reserved(field.value());
        }
    }
    // Past the last value the document has no place left to stand on.
    const char* pAfter = nullptr;
    if (document.current_location().get(pAfter) == simdjson::SUCCESS)
        Fail(pAfter, "text follows the end of the menu");

    if (!bHaveItems)
        m_Writer.TopLevelRecords(
            m_NewObject.subspan(m_Settings.m_nItemsBegin, m_Settings.m_nItemsEnd - m_Settings.m_nItemsBegin));
    // A new object records its font size under the breakpoint it starts in, "-1"; so does a menu
    // whose file does not give that entry.
    const std::u16string strStartBreakpoint = u"-1";
    auto startEntry = std::find_if(m_Settings.m_Breakpoints.begin(), m_Settings.m_Breakpoints.end(),
                                   [&](const auto& entry) { return entry.first == strStartBreakpoint; });
    if (startEntry == m_Settings.m_Breakpoints.end())
        m_Settings.m_Breakpoints.emplace_back(strStartBreakpoint, FormatDecimal(m_Settings.m_Style.m_nFontSize));
    else if (!bHaveBreakpoints)
        startEntry->second = FormatDecimal(m_Settings.m_Style.m_nFontSize);
    if (imported.m_nID)
        m_Settings.m_nID = *imported.m_nID;
    imported.m_Block = m_Writer.Finish(m_Settings);
    if (imported.m_Block.size() > m_Limits.m_nMaxBlockBytes)
        FailBlockSize(m_pEnd);
    return imported;
}

CImportedMenu ImportMenuJson(std::vector<uint8_t>& jsonBytes, std::span<const uint8_t> newObject,
                             const CMenuJsonLimits& limits)
{
    const size_t nSize = jsonBytes.size();
    if (jsonBytes.capacity() < nSize + simdjson::SIMDJSON_PADDING)
        jsonBytes.reserve(nSize + simdjson::SIMDJSON_PADDING);
    jsonBytes.resize(nSize + simdjson::SIMDJSON_PADDING, 0);
    {
        CReader plain(jsonBytes.data(), nSize, newObject, limits);
        if (std::optional<CImportedMenu> imported = plain.ReadPlainItems())
            return std::move(*imported);
    }
    CReader reader(jsonBytes.data(), nSize, newObject, limits);
    const simdjson::padded_string_view json(reinterpret_cast<const char*>(jsonBytes.data()), nSize, jsonBytes.size());
    return reader.ReadChecked(json);
}
