// Import: the JSON text walked once with simdjson's on-demand parser, which indexes the text and
// builds no document of its own; the items go straight into the block in the order they come.
#include "BlockWriter.h"
#include "JsonStrings.h"
#include "MenuJson.h"
#include "MenuJsonFields.h"
#include "TextEncoding.h"

#include "WideString.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <cstring>

namespace sj = simdjson::ondemand;

namespace {

class CItemFields {
public:
    std::array<std::u16string, 5> m_Texts;  // caption, link, target, icon, name
    int32_t m_bExpanded = 1;
};

constexpr std::array<std::string_view, 5> kItemTextNames = {"caption", "link", "target", "icon", "name"};

// Which of the item's texts the key names, by its first letter and then in full; the size of the
// table for none. Every item has these keys, so this runs millions of times in a large menu.
size_t ItemTextIndex(sj::raw_json_string key)
{
    size_t nIndex = kItemTextNames.size();
    switch (key.raw()[0]) {
    case 'c': nIndex = 0; break;
    case 'l': nIndex = 1; break;
    case 't': nIndex = 2; break;
    case 'i': nIndex = 3; break;
    case 'n': nIndex = 4; break;
    default: return nIndex;
    }
    return key == kItemTextNames[nIndex] ? nIndex : kItemTextNames.size();
}

// A block takes fewer bytes than the JSON of the same menu, whose field names outweigh the wider
// characters; a text of mostly escapes could take more, and then the block grows.
size_t BlockBytesFor(size_t nJsonBytes)
{
    return nJsonBytes;
}

class CReader {
public:
    CReader(const uint8_t* pBegin, size_t nSize, std::span<const uint8_t> newObject, const CMenuJsonLimits& limits)
        : m_pBegin(reinterpret_cast<const char*>(pBegin)), m_pEnd(m_pBegin + nSize), m_NewObject(newObject),
          m_Limits(limits), m_Settings(ReadSettingsBlock(newObject)), m_Writer(BlockBytesFor(nSize))
    {
    }

    CImportedMenu Read(simdjson::padded_string_view json);

private:
    // Where the reader stands, for messages: the path of the value being read, kept as names and
    // list positions and only spelled out when something is wrong.
    class CPathStep {
    public:
        CPathStep(CReader& reader, std::string_view strName) : m_Reader(reader) { m_Reader.m_Path.push_back({strName, 0}); }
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
    void CheckOnce(uint32_t& nSeen, uint32_t nBit, std::string_view strKey, const char* pAt) const;

    sj::object ObjectOf(sj::value value, const char* pszWhat);
    void Text(sj::value value, std::u16string& strOut);
    int32_t Integer(sj::value value);
    uint32_t Color(sj::value value);
    int32_t FontStyle(sj::value value);
    int32_t Expanded(sj::value value);

    // One level of the item tree being read: its list, and the item of it that is open.
    struct CLevel {
        sj::array_iterator itNext;
        sj::array_iterator itEnd;
        size_t nIndex = 0;
        bool bItemOpen = false;
        sj::object_iterator itField;
        sj::object_iterator itFieldsEnd;
        std::optional<size_t> nFieldsAt;  // where the item's fields lie in the block, once written
        uint32_t nSeen = 0;
    };
    sj::array ArrayOf(sj::value value);
    CLevel LevelOf(sj::value value);
    void OpenItem(CLevel& level, sj::value value, size_t nDepth);
    size_t BeginItem(const CItemFields& fields);
    void Items(sj::value value);
    void Style(sj::value value);
    void Breakpoints(sj::value value);
    void Reserved(sj::value value);
    void FormatField(sj::value value, const std::string& strKey);

    const char* m_pBegin;
    const char* m_pEnd;
    std::span<const uint8_t> m_NewObject;
    CMenuJsonLimits m_Limits;
    CBlockSettings m_Settings;  // the new object's, overwritten by the file's
    CBlockWriter m_Writer;
    std::deque<CItemFields> m_ScratchByDepth;  // a level's fields stay put while deeper ones are added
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
    DecodeJsonString(pAt, m_pEnd, m_strScratch);
    --pAt;  // at the key's opening quote
    return Utf16ToUtf8(m_strScratch);
}

void CReader::CheckOnce(uint32_t& nSeen, uint32_t nBit, std::string_view strKey, const char* pAt) const
{
    if (nSeen & nBit)
        Fail(pAt, "the field \"" + std::string(strKey) + "\" is given twice");
    nSeen |= nBit;
}

sj::object CReader::ObjectOf(sj::value value, const char* pszWhat)
{
    sj::object object;
    if (value.get_object().get(object) == simdjson::SUCCESS)
        return object;
    sj::json_type type = sj::json_type::null;
    if (auto error = value.type().get(type))
        FailParse(error, Location(value));
    Fail(Location(value), std::string("expected ") + pszWhat + " (a JSON object), found " + TypeName(type));
}

void CReader::Text(sj::value value, std::u16string& strOut)
{
    sj::raw_json_string raw;
    if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS) {
        sj::json_type type = sj::json_type::null;
        (void)value.type().get(type);
        Fail(Location(value), "expected a string, found " + TypeName(type));
    }
    DecodeJsonString(raw.raw(), m_pEnd, strOut);
    if (strOut.size() > m_Limits.m_nMaxTextLength)
        Fail(raw.raw() - 1, "a text of " + std::to_string(strOut.size()) + " characters; the block holds at most " +
                                std::to_string(m_Limits.m_nMaxTextLength));
}

int32_t CReader::Integer(sj::value value)
{
    const char* pAt = Location(value);
    sj::json_type type;
    if (auto error = value.type().get(type))
        FailParse(error, pAt);
    if (type != sj::json_type::number)
        Fail(pAt, "expected a whole number, found " + TypeName(type));
    int64_t nValue = 0;
    if (value.get_int64().get(nValue) != simdjson::SUCCESS || nValue < INT32_MIN || nValue > INT32_MAX)
        Fail(pAt, "expected a whole number from -2147483648 to 2147483647");
    return static_cast<int32_t>(nValue);
}

uint32_t CReader::Color(sj::value value)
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

int32_t CReader::FontStyle(sj::value value)
{
    sj::json_type type;
    const char* pAt = Location(value);
    if (auto error = value.type().get(type))
        FailParse(error, pAt);
    if (type == sj::json_type::number)
        return Integer(value);
    Text(value, m_strScratch);
    const std::string strStyle = Utf16ToUtf8(m_strScratch);
    for (int32_t n = 0; n < 4; ++n)
        if (strStyle == MenuJson::kFontStyles[n])
            return n;
    Fail(pAt, "the font style \"" + strStyle + "\" is none of \"normal\", \"italic\", \"bold\", \"bold italic\"");
}

int32_t CReader::Expanded(sj::value value)
{
    bool bValue = false;
    if (value.get_bool().get(bValue) == simdjson::SUCCESS)
        return bValue ? 1 : 0;
    sj::json_type type;
    const char* pAt = Location(value);
    if (auto error = value.type().get(type))
        FailParse(error, pAt);
    if (type == sj::json_type::number)
        return Integer(value);
    Fail(pAt, "expected true or false, found " + TypeName(type));
}

sj::array CReader::ArrayOf(sj::value value)
{
    sj::array array;
    if (value.get_array().get(array) == simdjson::SUCCESS)
        return array;
    sj::json_type type = sj::json_type::null;
    if (auto error = value.type().get(type))
        FailParse(error, Location(value));
    Fail(Location(value), "expected a list of items (a JSON array), found " + TypeName(type));
}

CReader::CLevel CReader::LevelOf(sj::value value)
{
    sj::array array = ArrayOf(value);
    CLevel level;
    if (auto error = array.begin().get(level.itNext))
        FailParse(error, DocumentLocation());
    if (auto error = array.end().get(level.itEnd))
        FailParse(error, DocumentLocation());
    return level;
}

void CReader::OpenItem(CLevel& level, sj::value value, size_t nDepth)
{
    sj::object object = ObjectOf(value, "an item");
    if (auto error = object.begin().get(level.itField))
        FailParse(error, DocumentLocation());
    if (auto error = object.end().get(level.itFieldsEnd))
        FailParse(error, DocumentLocation());
    level.bItemOpen = true;
    level.nFieldsAt.reset();
    level.nSeen = 0;
    if (m_ScratchByDepth.size() <= nDepth)
        m_ScratchByDepth.resize(nDepth + 1);
    CItemFields& fields = m_ScratchByDepth[nDepth];
    for (std::u16string& strText : fields.m_Texts)
        strText.clear();
    fields.m_bExpanded = 1;
}

size_t CReader::BeginItem(const CItemFields& fields)
{
    return m_Writer.BeginItem(fields.m_Texts[0], fields.m_Texts[1], fields.m_Texts[2], fields.m_Texts[3],
                              fields.m_Texts[4], fields.m_bExpanded);
}

// The item tree, read with a stack of levels rather than by recursion, so that no depth the menu may
// have runs the stack out. An item's fields go into the block when its children begin, or at its
// end; a field after the children rewrites them, which moves the children's bytes and is rare.
void CReader::Items(sj::value value)
{
    std::vector<CLevel> levels;
    levels.push_back(LevelOf(value));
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
            OpenItem(level, item, nDepth);
            continue;
        }
        CItemFields& fields = m_ScratchByDepth[nDepth];
        if (level.itField == level.itFieldsEnd) {
            if (!level.nFieldsAt)
                BeginItem(fields);
            m_Writer.EndItem();
            level.bItemOpen = false;
            m_Path.pop_back();
            ++level.itNext;
            ++level.nIndex;
            continue;
        }
        sj::field field;
        if (auto error = (*level.itField).get(field))
            FailParse(error, DocumentLocation());
        sj::raw_json_string key = field.key();
        const size_t nText = ItemTextIndex(key);
        if (nText < kItemTextNames.size()) {
            m_strItemField = kItemTextNames[nText];
            CheckOnce(level.nSeen, 1u << nText, kItemTextNames[nText], key.raw() - 1);
            Text(field.value(), fields.m_Texts[nText]);
            m_strItemField = {};
        } else if (key == std::string_view("expanded")) {
            m_strItemField = "expanded";
            CheckOnce(level.nSeen, 1u << 5, "expanded", key.raw() - 1);
            fields.m_bExpanded = Expanded(field.value());
            m_strItemField = {};
        } else if (key == std::string_view("children")) {
            m_Path.push_back({"children", 0});
            CheckOnce(level.nSeen, 1u << 6, "children", key.raw() - 1);
            level.nFieldsAt = BeginItem(fields);
            CLevel children = LevelOf(field.value());
            levels.push_back(children);  // level is not used past this point
            continue;
        } else {
            const char* pAt = nullptr;
            const std::string strKey = KeyText(field, pAt);
            Fail(pAt, "an item has no field \"" + strKey + "\"");
        }
        if (level.nFieldsAt)
            m_Writer.RewriteItemFields(*level.nFieldsAt, fields.m_Texts[0], fields.m_Texts[1], fields.m_Texts[2],
                                       fields.m_Texts[3], fields.m_Texts[4], fields.m_bExpanded);
        ++level.itField;
    }
}

void CReader::Style(sj::value value)
{
    sj::object object = ObjectOf(value, "the style");
    struct CIntField {
        const char* pszName;
        int32_t* pValue;
    };
    const CIntField aInts[] = {{"fontSize", &m_Settings.m_nFontSize},       {"paddingLeft", &m_Settings.m_nPaddingLeft},
                               {"paddingTop", &m_Settings.m_nPaddingTop},   {"paddingRight", &m_Settings.m_nPaddingRight},
                               {"paddingBottom", &m_Settings.m_nPaddingBottom}};
    struct CColorField {
        const char* pszName;
        uint32_t* pValue;
    };
    const CColorField aColors[] = {{"textColor", &m_Settings.m_crText},
                                   {"backgroundColor", &m_Settings.m_crBackground},
                                   {"textHoverColor", &m_Settings.m_crTextHover},
                                   {"backgroundHoverColor", &m_Settings.m_crBackgroundHover}};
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
            Text(field.value(), m_Settings.m_strFontName);
        } else if (strKey == "fontStyle") {
            CheckOnce(nSeen, nBit << 1, strKey, pAt);
            m_Settings.m_nFontStyle = FontStyle(field.value());
        } else if (strKey == "backText") {
            CheckOnce(nSeen, nBit << 2, strKey, pAt);
            Text(field.value(), m_Settings.m_strBackText);
        } else {
            Fail(pAt, "the style has no field \"" + strKey + "\"");
        }
    }
}

void CReader::Breakpoints(sj::value value)
{
    sj::object object = ObjectOf(value, "the breakpoint font sizes");
    m_Settings.m_Breakpoints.clear();
    for (auto result : object) {
        sj::field field;
        if (auto error = std::move(result).get(field))
            FailParse(error, DocumentLocation());
        const char* pAt = nullptr;
        const std::string strKey = KeyText(field, pAt);
        std::u16string strKey16 = m_strScratch;
        const std::string strQuotedKey = "\"" + strKey + "\"";
        CPathStep step(*this, strQuotedKey);
        for (const auto& entry : m_Settings.m_Breakpoints)
            if (entry.first == strKey16)
                Fail(pAt, "the breakpoint \"" + strKey + "\" is given twice");
        sj::value entryValue = field.value();
        sj::json_type type;
        const char* pValueAt = Location(entryValue);
        if (auto error = entryValue.type().get(type))
            FailParse(error, pValueAt);
        std::u16string strValue;
        if (type == sj::json_type::number)
            strValue = FormatDecimal(Integer(entryValue));
        else if (type == sj::json_type::string)
            Text(entryValue, strValue);
        else
            Fail(pValueAt, "expected a font size in points (a whole number), found " + TypeName(type));
        m_Settings.m_Breakpoints.emplace_back(std::move(strKey16), std::move(strValue));
    }
}

void CReader::Reserved(sj::value value)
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
            m_Settings.m_nReserved1 = Integer(field.value());
        } else if (strKey == "number2") {
            CheckOnce(nSeen, 2, strKey, pAt);
            m_Settings.m_nReserved2 = Integer(field.value());
        } else if (strKey == "number3") {
            CheckOnce(nSeen, 4, strKey, pAt);
            m_Settings.m_nReserved3 = Integer(field.value());
        } else if (strKey == "text") {
            CheckOnce(nSeen, 8, strKey, pAt);
            Text(field.value(), m_Settings.m_strReserved);
        } else if (strKey == "color") {
            CheckOnce(nSeen, 16, strKey, pAt);
            m_Settings.m_crReserved = Color(field.value());
        } else {
            Fail(pAt, "the reserved values have no field \"" + strKey + "\"");
        }
    }
}

void CReader::FormatField(sj::value value, const std::string& strKey)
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

CImportedMenu CReader::Read(simdjson::padded_string_view json)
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
        const auto found = std::find_if(std::begin(aNames), std::end(aNames), [&](const char* psz) { return strKey == psz; });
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
        m_Writer.TopLevelRecords(m_NewObject.subspan(m_Settings.m_nItemsBegin,
                                                     m_Settings.m_nItemsEnd - m_Settings.m_nItemsBegin));
    // A new object records its font size under the breakpoint it starts in, "-1"; so does a menu
    // whose file does not give that entry.
    const std::u16string strStartBreakpoint = u"-1";
    auto startEntry = std::find_if(m_Settings.m_Breakpoints.begin(), m_Settings.m_Breakpoints.end(),
                                   [&](const auto& entry) { return entry.first == strStartBreakpoint; });
    if (startEntry == m_Settings.m_Breakpoints.end())
        m_Settings.m_Breakpoints.emplace_back(strStartBreakpoint, FormatDecimal(m_Settings.m_nFontSize));
    else if (!bHaveBreakpoints)
        startEntry->second = FormatDecimal(m_Settings.m_nFontSize);
    if (imported.m_nID)
        m_Settings.m_nID = *imported.m_nID;
    imported.m_Block = m_Writer.Finish(m_Settings);
    return imported;
}

CImportedMenu ImportMenuJson(std::vector<uint8_t>& jsonBytes, std::span<const uint8_t> newObject,
                             const CMenuJsonLimits& limits)
{
    const size_t nSize = jsonBytes.size();
    if (jsonBytes.capacity() < nSize + simdjson::SIMDJSON_PADDING)
        jsonBytes.reserve(nSize + simdjson::SIMDJSON_PADDING);
    jsonBytes.resize(nSize + simdjson::SIMDJSON_PADDING, 0);
    CReader reader(jsonBytes.data(), nSize, newObject, limits);
    const simdjson::padded_string_view json(reinterpret_cast<const char*>(jsonBytes.data()), nSize, jsonBytes.size());
    return reader.Read(json);
}
