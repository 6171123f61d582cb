// The JSON form of a menu through the module: block to JSON to block byte for byte, JSON to block to
// JSON the same, fields left out, and everything import refuses, with where and why.
#include "host/ExtensionModule.h"
#include "host/HostedMenu.h"
#include "host/menudata/MenuJson.h"
#include "model/BlockBuilder.h"
#include "model/SettingsBlock.h"
#include "tests/host/VantraRunner.h"
#include "tests/support/ExportOutcome.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::literals;

// Drives menu export and import on settings blocks and compares the results byte for byte, with
// the loaded module as judge of what a stored block looks like. Blocks come from the module, from
// a test data file, from the block writer or are laid out by hand; they pass through Export,
// Import and ThroughModule, and a refused import comes back from Refusal as an error to inspect.
// Several tests run one input through a fast route and a plain one and require the same outcome,
// refusals included. The tests share one module, loaded before the first and released after the
// last.
class MenuJson : public ::testing::Test {
protected:
    // Loaded once for the suite, not per test. The helpers use the pointer unchecked, so they may
    // run only between this and TearDownTestSuite.
    static void SetUpTestSuite() { s_pModule = new CExtensionModule(VANTRA_MODULE_PATH); }
    static void TearDownTestSuite()
    {
        delete s_pModule;
        s_pModule = nullptr;
    }

    // The block as the module stores it after loading it: what a saved project holds.
    static std::vector<uint8_t> ThroughModule(const std::vector<uint8_t>& block)
    {
        // Loading must use up the whole block: bytes left over would mean that the block and the
        // module disagree about the layout. The expectation does not stop the helper, so the
        // stored form is still returned.
        CExtensionModule::CObjectPtr pObject = s_pModule->CreateObject();
        CArchive load{std::span<const uint8_t>(block)};
        pObject->Serialize(load);
        EXPECT_EQ(load.GetRemaining(), 0u);
        std::vector<uint8_t> stored;
        CArchive store(stored);
        pObject->Serialize(store);
        store.Flush();
        return stored;
    }

    // Made afresh on each call. Tests compare the results of separate calls with each other, so
    // this relies on a new object having the same bytes every time.
    static std::vector<uint8_t> NewObject() { return NewObjectBlock(*s_pModule); }

    // For blocks that the JSON form holds in full; a warning fails the test. A test that expects
    // one calls ExportMenuJson itself.
    static std::string Export(const std::vector<uint8_t>& block)
    {
        std::vector<std::string> warnings;
        std::string strJson = ExportMenuJson(block, warnings);
        EXPECT_TRUE(warnings.empty());
        return strJson;
    }

    // The new object's block is the base from which fields missing in the JSON take their values,
    // so an expected block has to start from the same settings.
    static std::vector<uint8_t> Import(const std::string& strJson, const CMenuJsonLimits& limits = {})
    {
        std::vector<uint8_t> bytes(strJson.begin(), strJson.end());
        return ImportMenuJson(bytes, NewObject(), limits).m_Block;
    }

    // Turns the exception into a value so that its place, path and text can be checked one by one.
    // If the import succeeds, the test is marked failed and an error at 0:0 is returned, which
    // lets the caller go on to its own checks.
    static CMenuJsonError Refusal(const std::string& strJson, const CMenuJsonLimits& limits = {})
    {
        try {
            Import(strJson, limits);
        } catch (const CMenuJsonError& e) {
            return e;
        }
        ADD_FAILURE() << "imported: " << strJson;
        return CMenuJsonError(0, 0, "", "");
    }

    static CExtensionModule* s_pModule;
};

CExtensionModule* MenuJson::s_pModule = nullptr;

// A block with the texts that break naive writers and readers, written by the host's block writer.
std::vector<uint8_t> HostileBlock(const std::vector<uint8_t>& newObject)
{
    const std::u16string aTexts[] = {
        u"\"quoted\" and \\back\\slashed",
        u"</script><script>alert(1)</script>",
        u"line\u2028para\u2029end",
        u"\U0001F600 outside the BMP \U00010348",
        u"",
        u"tab\tnew\nline\r\x01\x1F\x7F",
        std::u16string(1, char16_t(0xD800)) + u"lone high, lone low " + char16_t(0xDC00),
        u"high at the end " + std::u16string(1, char16_t(0xDBFF)),
        std::u16string(300, u'\u00E9'),
        std::u16string(1, u'\0') + u"after a zero",
    };
    CBlockBuilder writer;
    // Each text fills all five text fields of an item whose expanded value is 0, and the item gets
    // a child with empty texts and the value 7. The two EndItem calls close the child first, then
    // its parent.
    for (const std::u16string& strText : aTexts) {
        writer.BeginItem(strText, strText, strText, strText, strText, 0);
        writer.BeginItem(u"", u"", u"", u"", u"", 7);
        writer.EndItem();
        writer.EndItem();
    }
    // Starts from the new object's settings, so whatever is not set below keeps an ordinary value.
    CBlockSettings settings = ReadSettingsBlock(newObject);
    settings.m_Style.m_strFontName = aTexts[1];
    settings.m_Style.m_strBackText = aTexts[3];
    settings.m_Reserved.m_strReserved = aTexts[6];
    settings.m_Style.m_nFontStyle = -1;
    settings.m_Reserved.m_nReserved1 = INT32_MIN;
    settings.m_Reserved.m_nReserved2 = INT32_MAX;
    settings.m_Style.m_crBackground = 0xFF000000;  // no colour
    // Of these values "10" alone is a number in plain spelling and is exported as one. "12|extra",
    // the empty text and "007" have to stay JSON strings, because a number would lose the extra
    // part, the emptiness or the leading zeros.
    settings.m_Breakpoints = {{u"-1", u"10"}, {u"0", u"12|extra"}, {u"1", u""}, {u"2", u"007"}};
    return writer.Finish(settings);
}

}  // namespace

TEST_F(MenuJson, BlocksComeBackByteForByte)
{
    // The hostile block first goes through the module, so the comparison is with the form a saved
    // project holds, not with whatever the block writer made of it.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> blocks = {
        {"the sample", NewObject()},
        {"the rich menu", ReadBytes(VANTRA_TEST_DATA "/output/rich-menu.block")},
        {"hostile texts", ThroughModule(HostileBlock(NewObject()))},
    };
    for (const auto& [pszWhat, block] : blocks) {
        SCOPED_TRACE(pszWhat);
        ASSERT_FALSE(block.empty());
        const std::string strJson = Export(block);
        const std::vector<uint8_t> imported = Import(strJson);
        // Equal bytes here show that JSON loses nothing. The next check shows that the module
        // stores the imported block unchanged, and the last that a second export gives the same
        // text.
        EXPECT_EQ(imported, block);
        EXPECT_EQ(ThroughModule(imported), block);
        EXPECT_EQ(Export(imported), strJson) << "JSON to block to JSON";
    }
}

TEST_F(MenuJson, LoneSurrogatesAreEscapedAndComeBack)
{
    const std::string strJson = Export(ThroughModule(HostileBlock(NewObject())));
    EXPECT_NE(strJson.find(R"("\ud800lone high, lone low \udc00")"), std::string::npos);
    EXPECT_NE(strJson.find(R"("high at the end \udbff")"), std::string::npos);
    EXPECT_NE(strJson.find(R"(\u2028para\u2029end)"), std::string::npos);
    EXPECT_NE(strJson.find("\xF0\x9F\x98\x80 outside the BMP"), std::string::npos) << "UTF-8, not escapes";
    EXPECT_NE(strJson.find(R"("tab\tnew\nline\r\u0001\u001f)"), std::string::npos);
    EXPECT_NE(strJson.find(R"("backgroundColor": "default")"), std::string::npos);
    EXPECT_NE(strJson.find(R"("fontStyle": -1)"), std::string::npos);
    // Expanded is written as true or false for 1 and 0; another stored number, like this 7, is
    // kept as a number so that it comes back.
    EXPECT_NE(strJson.find(R"("expanded": 7)"), std::string::npos);
    for (const char* pszEntry : {R"("0": "12|extra")", R"("1": "")", R"("2": "007")", R"("-1": 10)"})
        EXPECT_NE(strJson.find(pszEntry), std::string::npos) << pszEntry << " in " << strJson;
}

TEST_F(MenuJson, FieldsLeftOutTakeTheValuesOfANewObject)
{
    // An empty object yields the whole new object, its items included. The format and version
    // fields are checked but leave no trace in the block.
    EXPECT_EQ(Import("{}"), NewObject());
    EXPECT_EQ(Import(R"({"format": "vantra-menu", "version": 1})"), NewObject());

    // An item of only a caption is a new item with that caption; the start entry takes the font size.
    const CBlockSettings settings =
        ReadSettingsBlock(Import(R"({"items": [{"caption": "Only"}], "style": {"fontSize": 14}})"));
    ASSERT_EQ(settings.m_Items.size(), 1u);
    EXPECT_EQ(settings.m_Items[0].m_strText, u"Only");
    EXPECT_EQ(settings.m_Items[0].m_strURL, u"");
    EXPECT_EQ(settings.m_Items[0].m_bExpanded, 1);
    EXPECT_EQ(settings.m_Style.m_strFontName, u"Arial");
    EXPECT_EQ(settings.m_Reserved.m_nReserved2, 2);
    EXPECT_EQ(settings.m_Reserved.m_strReserved, u"Menu");
    using CEntries = std::vector<std::pair<std::u16string, std::u16string>>;
    // No breakpoints were given, so there is just the start entry "-1", and it follows the font
    // size of 14 rather than the default 10.
    EXPECT_EQ(settings.m_Breakpoints, (CEntries{{u"-1", u"14"}}));
    // Given entries come first, and the missing start entry is added after them with the default
    // font size.
    EXPECT_EQ(ReadSettingsBlock(Import(R"({"breakpointFontSizes": {"1": 8}})")).m_Breakpoints,
              (CEntries{{u"1", u"8"}, {u"-1", u"10"}}));
    // A list given as empty means no items, unlike a list left out, which takes those of the new
    // object.
    EXPECT_EQ(ReadSettingsBlock(Import(R"({"items": []})")).m_Items.size(), 0u);
}

TEST_F(MenuJson, FieldOrderDoesNotMatter)
{
    const std::string strInOrder =
        R"({"items": [{"caption": "A", "link": "a.html", "children": [{"caption": "B", "expanded": false}]}],
            "style": {"textColor": "#102030", "fontName": "Verdana"}, "id": 5})";
    // Children before the fields, whitespace anywhere, the style before the items.
    const std::string strShuffled =
        "{ \"id\" : 5 , \"style\":{\"fontName\":\"Verdana\",\"textColor\":\"#102030\"},\n\t\"items\":[ {\"children\":"
        "[{\"expanded\":false,\"caption\":\"B\"}],\"link\":\"a.html\",\"caption\":\"A\"} ] }";
    // The block has a fixed field order, so the importer must put each value in its place however
    // the JSON orders them. Children that come before their parent's caption are the hard case,
    // because in the block they lie after it.
    EXPECT_EQ(Import(strShuffled), Import(strInOrder));
    const CBlockSettings settings = ReadSettingsBlock(Import(strInOrder));
    EXPECT_EQ(settings.m_nID, 5);
    // Red, 0x10, ends up in the lowest byte and blue, 0x30, in the third.
    EXPECT_EQ(settings.m_Style.m_crText, 0x302010u) << "#RRGGBB is stored as 0x00BBGGRR";
}

TEST_F(MenuJson, LongListsTakeTheLongCount)
{
    CBlockBuilder writer;
    // 70000 is more than a 16-bit count can hold, so the list has to take the longer form.
    for (int i = 0; i < 70000; ++i) {
        writer.BeginItem(u"x", u"", u"", u"", u"", 1);
        writer.EndItem();
    }
    const std::vector<uint8_t> block = ThroughModule(writer.Finish(ReadSettingsBlock(NewObject())));
    // The item count follows the two 32-bit numbers at the start of the block, at offset 8. 0xFFFF
    // in its place announces that a longer count follows.
    EXPECT_EQ(block[8], 0xFF);
    EXPECT_EQ(block[9], 0xFF);
    EXPECT_EQ(Import(Export(block)), block);
}

// Texts are decoded straight into the block with room held for the longest their literal could give:
// every length form, literals longer than their text, and texts that come after a later field.
TEST_F(MenuJson, TextsOfEveryLengthFormComeBack)
{
    struct CSpelling {
        const char* pszLiteral;
        char16_t ch;
    };
    // One unit of text costs one, two or six bytes in these literals, so room reckoned from the
    // literal's length is exact for the first and too large for the others.
    const CSpelling aSpellings[] = {{"a", u'a'}, {"\xC3\xA9", u'\u00E9'}, {"\\u00e9", u'\u00E9'}};
    // Lengths on both sides of the points where the block's length field grows, at 255 and again
    // near 0xFFFF, along with short texts around eight units.
    const size_t aLengths[] = {0, 1, 7, 8, 9, 254, 255, 256, 0xFFFD, 0xFFFE, 70000};
    for (const CSpelling& spelling : aSpellings) {
        for (size_t nLength : aLengths) {
            // In the block the caption lies before the link. With the link first in the JSON, the
            // caption arrives when a later field has already been read, and the block must still
            // come out the same.
            for (bool bAfterLink : {false, true}) {
                SCOPED_TRACE(std::string(spelling.pszLiteral) + " " + std::to_string(nLength) +
                             (bAfterLink ? " after the link" : ""));
                std::string strCaption = "\"caption\": \"";
                for (size_t i = 0; i < nLength; ++i)
                    strCaption += spelling.pszLiteral;
                strCaption += "\"";
                const std::string strLink = "\"link\": \"x\"";
                const std::string strJson =
                    "{\"items\": [{" + (bAfterLink ? strLink + ", " + strCaption : strCaption + ", " + strLink) + "}]}";
                CBlockBuilder writer;
                writer.BeginItem(std::u16string(nLength, spelling.ch), u"x", u"", u"", u"", 1);
                writer.EndItem();
                // The expected block is built from the plain text by the block writer, which knows
                // nothing of the JSON spelling.
                EXPECT_EQ(Import(strJson), writer.Finish(ReadSettingsBlock(NewObject())));
            }
        }
    }
}

TEST_F(MenuJson, BadFilesAreRefusedWithWhereAndWhy)
{
    struct CCase {
        // A view rather than a char pointer, because some rows contain NUL characters; their sv
        // suffix keeps the full length, where a plain literal would end at the first NUL.
        std::string_view strJson;
        uint64_t nLine;
        uint64_t nColumn;
        const char* pszPath;
        // Just a part of the message, looked up with find, so the wording around it may change
        // without breaking the row.
        const char* pszWhat;
    };
    const CCase aCases[] = {
        {"{\"items\": [\n  {\"caption\": \"A\",}\n]}", 2, 19, "items[0]", "syntax error"},
        {"{\"items\": [{\"caption\": \"A\"}]} x", 1, 31, "", "syntax error"},
        {"", 1, 1, "", "syntax error"},
        {"[1]", 1, 1, "", "a menu is a JSON object"},
        {"{\"items\": [{\"caption\": 7}]}", 1, 24, "items[0].caption", "expected a string, found a number"},
        {"{\"items\": [{\"caption\": \"A\"}, {\"colour\": 1}]}", 1, 31, "items[1]", "an item has no field \"colour\""},
        {"{\"style\": {\"textColor\": \"#12345\"}}", 1, 25, "style.textColor", "not of the form #RRGGBB"},
        {"{\"style\": {\"textColor\": \"red\"}}", 1, 25, "style.textColor", "not of the form #RRGGBB"},
        {"{\"style\": {\"fontSize\": 10.5}}", 1, 24, "style.fontSize", "whole number"},
        {"{\"style\": {\"paddingTop\": 2147483648}}", 1, 26, "style.paddingTop", "from -2147483648 to 2147483647"},
        {"{\"style\": {\"fontStyle\": \"oblique\"}}", 1, 25, "style.fontStyle", "\"oblique\" is none of"},
        {"{\"style\": {\"size\": 1}}", 1, 12, "style.size", "no field \"size\""},
        {"{\"id\": 1, \"id\": 2}", 1, 11, "", "\"id\" is given twice"},
        {"{\"items\": [{\"caption\": \"a\", \"caption\": \"b\"}]}", 1, 29, "items[0].caption", "given twice"},
        {"{\"breakpointFontSizes\": {\"1\": true}}", 1, 31, "breakpointFontSizes.\"1\"", "font size"},
        {"{\"version\": 2}", 1, 13, "version", "version 2"},
        {"{\"items\": {}}", 1, 11, "items", "a list of items"},
        {"{\"items\": [{\"caption\": \"\xC3\x28\"}]}", 1, 25, "", "not valid UTF-8"},
        {"{\"extra\": true}", 1, 2, "", "a menu has no field \"extra\""},
        // The parser checks a literal's UTF-8, not its escapes: each form is refused at its backslash.
        {"{\"items\": [{\"caption\": \"a\\x\"}]}", 1, 26, "items[0].caption", "begins none of the escapes"},
        {"{\"items\": [{\"caption\": \"\\u12G4\"}]}", 1, 25, "items[0].caption", "begins none of the escapes"},
        {"{\"items\": [{\"caption\": \"\\u\"}, {\"link\": \"x\"}]}", 1, 25, "items[0].caption", "begins none"},
        {"{\"style\": {\"fontName\": \"A\\\xC3\xA9\"}}", 1, 26, "style.fontName", "begins none of the escapes"},
        {"{\"ite\\ms\": []}", 1, 6, "", "begins none of the escapes"},
        // A word or number that only begins like one is malformed JSON, not a value of another type.
        {"{\"items\": [{\"expanded\": truex}]}", 1, 29, "items[0].expanded", "invalid literal"},
        {"{\"style\": {\"fontSize\": 01}}", 1, 25, "style.fontSize", "syntax error"},
        {"{\"style\": {\"fontSize\": 1e400}}", 1, 24, "style.fontSize", "from -2147483648 to 2147483647"},
        {"{\"style\": {\"fontSize\": 1.25e1}}", 1, 24, "style.fontSize", "expected a whole number, found 1.25e1"},
        // Keys compare as they read, escapes decoded.
        {"{\"items\": [{\"caption\": \"a\", \"c\\u0061ption\": \"b\"}]}", 1, 29, "items[0].caption", "given twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"\\u0031\": 9}}", 1, 34, "breakpointFontSizes.\"1\"",
         "\"1\" is given twice"},
        // A key given twice is named before anything wrong in its value or after it.
        {"{\"breakpointFontSizes\": {\"1\": 8, \"1\": 9, \"2\": 10}}", 1, 34, "breakpointFontSizes.\"1\"", "twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"1\": true}}", 1, 34, "breakpointFontSizes.\"1\"", "twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"1\": 9, \"2\": []}}", 1, 34, "breakpointFontSizes.\"1\"", "twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"1\": 9, \"\\x\": 1}}", 1, 34, "breakpointFontSizes.\"1\"", "twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"1\": 9, \"2\" 1}}", 1, 34, "breakpointFontSizes.\"1\"", "twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"1\": 9,}}", 1, 34, "breakpointFontSizes.\"1\"", "twice"},
        {"{\"breakpointFontSizes\": {\"1\": 8, \"2\": true, \"1\": 9}}", 1, 39, "breakpointFontSizes.\"2\"",
         "font size"},
        // Other encodings than UTF-8 are named.
        {"{\"items\": []}\0"sv, 1, 14, "", "a NUL character"},
        {"\xEF\xBB\xBF{}", 1, 1, "", "a UTF-8 byte-order mark"},
        {"\xFF\xFE{\0}\0"sv, 1, 1, "", "UTF-16 (little-endian), not UTF-8"},
        {"{\0}\0"sv, 1, 1, "", "UTF-16 (little-endian), not UTF-8"},
        {"\0{\0}"sv, 1, 1, "", "UTF-16 (big-endian), not UTF-8"},
        {"\xFE\xFF\0{\0}"sv, 1, 1, "", "UTF-16 (big-endian), not UTF-8"},
        {"{\0\0\0}\0\0\0"sv, 1, 1, "", "UTF-32 (little-endian), not UTF-8"},
    };
    for (const CCase& test : aCases) {
        // Names the row in a failure message, since all the rows share the same expectations.
        SCOPED_TRACE(test.strJson);
        const CMenuJsonError error = Refusal(std::string(test.strJson));
        EXPECT_EQ(error.m_nLine, test.nLine);
        EXPECT_EQ(error.m_nColumn, test.nColumn);
        EXPECT_EQ(error.m_strPath, test.pszPath);
        EXPECT_NE(std::string(error.what()).find(test.pszWhat), std::string::npos) << error.what();
    }
}

TEST_F(MenuJson, WholeNumbersAndKeysAreReadInEveryJsonSpelling)
{
    // Whether a number is whole is decided by its value, not its spelling: 120e-1 and 0.12e2 are
    // both 12, and 214748364.7e1 is 2147483647, the largest that fits. Zero stays zero under any
    // exponent or sign, as 0e99 and -0.0 show. A value like 1.25e1, which is 12.5, is refused in
    // the test before.
    const std::pair<const char*, const char*> aSame[] = {
        {R"({"style": {"fontSize": 12.0}})", R"({"style": {"fontSize": 12}})"},
        {R"({"style": {"fontSize": 1e1, "paddingTop": 1E+2, "paddingLeft": 120e-1, "paddingRight": 0.12e2}})",
         R"({"style": {"fontSize": 10, "paddingTop": 100, "paddingLeft": 12, "paddingRight": 12}})"},
        {R"({"style": {"paddingTop": -0.0, "paddingLeft": 0e99, "paddingRight": -2147483648.000e0}})",
         R"({"style": {"paddingTop": 0, "paddingLeft": 0, "paddingRight": -2147483648}})"},
        {R"({"id": 214748364.7e1, "breakpointFontSizes": {"1": 1.4E1}, "reserved": {"number1": 5.0}})",
         R"({"id": 2147483647, "breakpointFontSizes": {"1": 14}, "reserved": {"number1": 5}})"},
        {R"({"items": [{"caption": "A", "children": [{"link": "x", "expanded": 0.0e0}]}]})",
         R"({"items": [{"caption": "A", "children": [{"link": "x", "expanded": 0}]}]})"},
    };
    for (const auto& [pszSpelled, pszPlain] : aSame)
        EXPECT_EQ(Import(pszSpelled), Import(pszPlain)) << pszSpelled;
}

TEST_F(MenuJson, AMenuLargerThanTheBlockHoldsIsRefusedAsItsItemsArrive)
{
    CMenuJsonLimits limits;
    // Small enough that a short menu goes beyond it. An item with empty texts takes 26 bytes: five
    // texts of 4, the expanded value of 4 and a child count of 2, and 4000 / 26 gives 153 items.
    limits.m_nMaxBlockBytes = 4000;
    auto emptyItems = [](size_t nItems) {
        std::string strJson = "{\"items\": [";
        for (size_t i = 0; i < nItems; ++i)
            strJson += i ? ",{}" : "{}";
        return strJson + "]}";
    };
    // 100 empty items take 2600 bytes, which leaves room for the rest of the settings.
    EXPECT_NO_THROW(Import(emptyItems(100), limits));
    // Braces in texts are no items.
    EXPECT_NO_THROW(Import(R"({"items": [{"caption": ")" + std::string(1000, '{') + R"("}]})", limits));
    // The message must speak of too many items, which shows that the count stopped the import and
    // not the size of some text.
    const CMenuJsonError tooMany = Refusal(emptyItems(1000), limits);
    EXPECT_NE(std::string(tooMany.what()).find("more items than a settings block of 4000 bytes holds"),
              std::string::npos)
        << tooMany.what();
    // The count stops at the first object too many, braces in texts and escaped quotes aside, however
    // they fall in the stretches the count reads at once.
    std::string strMixed = "{\"items\": [\n";
    // Mixes three shapes of item. Every seventh caption holds an escaped quote, a brace and an
    // escaped backslash before its closing quote; the next three hold runs of up to 36 braces and
    // end in a line break; the others are empty objects. The changing lengths move the quotes and
    // braces to different offsets.
    for (size_t i = 0; i < 300; ++i) {
        if (i % 7 == 0)
            strMixed += "{\"caption\": \"\\\"{\\\\\"}, ";
        else if (i % 7 < 4)
            strMixed += "{\"caption\": \"x" + std::string(i % 37, '{') + "y\"},\n";
        else
            strMixed += "{},";
    }
    strMixed += "{}]}";
    // Finds the expected place with a simple scan, independent of the importer. The menu's own
    // outer object counts as the first of the 158.
    size_t nObjects = 0;
    size_t nAt = 0;  // 4000 bytes hold 153 items, and 4 objects more are allowed: where the 158th is
    for (; nAt < strMixed.size(); ++nAt) {
        if (strMixed[nAt] == '"') {
            for (++nAt; strMixed[nAt] != '"'; ++nAt)
                if (strMixed[nAt] == '\\')
                    ++nAt;
        } else if (strMixed[nAt] == '{' && ++nObjects > 157) {
            break;
        }
    }
    const uint64_t nLine = 1 + static_cast<uint64_t>(std::count(strMixed.begin(), strMixed.begin() + nAt, '\n'));
    // The distance from the last line break before the object is its column counted from 1: the
    // first character after a break gives 1. The break after the opening bracket makes sure that
    // one is found.
    const uint64_t nColumn = nAt - strMixed.rfind('\n', nAt);
    const CMenuJsonError tooManyMixed = Refusal(strMixed, limits);
    EXPECT_NE(std::string(tooManyMixed.what()).find("more items than"), std::string::npos) << tooManyMixed.what();
    EXPECT_EQ(std::pair(tooManyMixed.m_nLine, tooManyMixed.m_nColumn), std::pair(nLine, nColumn));
    // 3000 characters take two bytes each in the block, so this one text needs 6000 of the 4000
    // allowed.
    const CMenuJsonError tooLong = Refusal(R"({"items": [{"caption": ")" + std::string(3000, 'x') + R"("}]})", limits);
    EXPECT_EQ(tooLong.m_strPath, "items[0].caption");
    EXPECT_NE(std::string(tooLong.what()).find("takes more than 4000 bytes as a settings block"), std::string::npos);
    // The size limit also covers texts outside the item list.
    const CMenuJsonError tooLongStyle =
        Refusal(R"({"style": {"backText": ")" + std::string(3000, 'x') + R"("}})", limits);
    EXPECT_NE(std::string(tooLongStyle.what()).find("takes more than 4000 bytes"), std::string::npos);
}

// A plain item list is read without the parser; whatever the list, the parser alone gives the same block,
// or the same refusal at the same place.
TEST_F(MenuJson, APlainItemListReadsAsTheParserReadsIt)
{
    // Reduces an import to a pair that can be compared: the block with an empty text, or no block
    // with the place, path and message of the refusal. Comparing the pairs for both settings of
    // m_bReadPlainItems thus covers success and failure alike.
    auto outcome = [](const std::string& strJson, bool bReadPlainItems, const CMenuJsonLimits& base) {
        // Works on a copy, so the flag is the one thing that differs between the two runs and the
        // other limits are the caller's.
        CMenuJsonLimits limits = base;
        limits.m_bReadPlainItems = bReadPlainItems;
        try {
            return std::pair{Import(strJson, limits), std::string()};
        } catch (const CMenuJsonError& e) {
            return std::pair{std::vector<uint8_t>(), std::to_string(e.m_nLine) + ":" + std::to_string(e.m_nColumn) +
                                                         " " + e.m_strPath + ": " + e.what()};
        }
    };
    // Used alone and as part of a link of 33 units, 16 + 16 + 1, so texts end exactly on a stretch
    // of sixteen and one unit past it.
    const std::string strSixteen = "abcdefghijklmnop";
    // The expected results are not listed: a row asks merely that both ways agree. A new row
    // therefore needs no answer worked out by hand, but it also does not say which outcome is
    // right; the other tests do that.
    const std::string aMenus[] = {
        // plain
        R"({"items": []})",
        R"({"format": "vantra-menu", "version": 1, "id": 7, "items": [{}, {"caption": "A"}], "style": {"fontSize": 9}})",
        R"({"items": [{"caption": "A", "link": "x.html", "target": "_blank", "icon": "star", "name": "n",
            "expanded": false, "children": [{"caption": "B", "children": [{"caption": "C"}]}, {"expanded": true}]}]})",
        "{\"items\":\t[\r\n{ \"caption\" : \"" + strSixteen + "\" ,\"link\":\"" + strSixteen + strSixteen + "x\" } ] }",
        R"({"items": [{"caption": "caf\u00e9 \"q\" \\ \/ \b\f\n\r\t", "link": "√ 😀 \ud83d\ude00 \udc00 \ud800"}]})",
        R"({"reserved": {"text": "[\"items\": ]"}, "style": {"backText": "{\"a\": [1]}"}, "items": [{"caption": "x"}]})",
        "{\"items\": [{\"caption\": \"" + std::string(300, 'a') + "\"}]}",
        R"({"items": [{"caption": "A", "link": "caf\u00e9", "target": "t", "icon": "", "name": "", "expanded": false,
            "children": [{"caption": "B", "link": "y", "target": "", "icon": "", "name": "", "expanded": true,
            "children": []}]}, {"caption": "C", "link": "x", "target": "", "icon": "", "name": "", "expanded": true}]})",
        R"({"items": [{"caption":  "A", "link":"x", "target": "", "icon": "i" , "name": "n", "expanded":  true,
            "children":  [ {"caption": "B"} ] }, {"caption": "A", "link": "x", "name": "n", "children": [ ]}]})",
        // not plain, or not JSON: for the parser to read or refuse
        R"({"items": [{"link": "x", "caption": "A"}]})",
        R"({"items": [{"caption": "A", "caption": "B"}]})",
        R"({"items": [{"caption": "A", "link": "x", "caption": "B"}]})",
        R"({"items": [{"caption": "A", "link": "x", "target": "", "icon": "", "name": "", "expanded": true,
            "children": [], "link": "y"}]})",
        R"({"items": [{"caption": "A", "link": "x", "target": "", "icon": "", "name": "", "expanded": 1}]})",
        R"({"items": [{"caption": "A", "link": "x", "target": "", "icon": "", "name": "", "expanded": true,
            "children": {}}]})",
        R"({"items": [{"c\u0061ption": "A"}]})",
        R"({"items": [{"expanded": 0}]})",
        R"({"items": [{"caption": "A", "children": [], "name": "n"}]})",
        R"({"items": [{"caption": "A", "colour": "red"}]})",
        R"({"items": [{"caption": "\x"}]})",
        R"({"items": [{"caption": "\u12"}]})",
        R"({"items": [{"caption": 5}]})",
        "{\"items\": [{\"caption\": \"a\tb\"}]}",
        "{\"items\": [{\"caption\": \"\xC3\x28\"}]}",
        "{\"items\": [{\"caption\": \"\xED\xA0\x80\"}]}",
        "{\"items\": [{\"caption\": \"\xF4\x90\x80\x80\"}]}",
        "{\"items\": [{\"caption\": \"\xC0\xAF\"}]}",
        R"({"items": [{"expanded": truex}]})",
        R"({"items": [{"caption": "A"},]})",
        R"({"items": [{"caption": "A"} {"caption": "B"}]})",
        R"({"items": [{"caption": "A"}]} trailing)",
        R"({"items": [{"caption": "A"}], "items": []})",
        R"({"items": [{"caption": "A"}], "style": {"fontSize": "big"}})",
        R"({"id": 1 "items": [{"caption": "A"}]})",
        R"({"items": [{"caption": "A"}])",
        R"({"items": [{"caption": "A")",
        R"({"items": [{"caption": "A)",
        R"({"style": {"items": [{"caption": "A"}]}})",
        R"([{"items": [{"caption": "A"}]}])",
    };
    for (const std::string& strJson : aMenus)
        EXPECT_EQ(outcome(strJson, true, {}), outcome(strJson, false, {})) << strJson;
    // What the checks of the whole text refuse: a NUL among the items or in the rest, a byte-order
    // mark, another encoding.
    const std::string aEncodings[] = {
        "{\"items\": [{\"caption\": \"a\0b\"}]}"s,
        "{\"items\": [{\"caption\": \"A\"}], \"style\": {\"backText\": \"a\0b\"}}"s,
        "{\"items\": [{\"caption\": \"A\"}]}\0"s,
        "\xEF\xBB\xBF{\"items\": [{\"caption\": \"A\"}]}"s,
        "{\0\"\0i\0t\0e\0m\0s\0\"\0:\0 \0[\0]\0}\0"s,
    };
    for (const std::string& strJson : aEncodings)
        EXPECT_EQ(outcome(strJson, true, {}), outcome(strJson, false, {})) << strJson;

    // Limits hold for both alike: the depth, the length of a text and the size of the block.
    std::string strDeep = "{\"items\": [";
    // Five nested levels, against the limit of three set below.
    for (int n = 0; n < 5; ++n)
        strDeep += "{\"caption\": \"x\", \"children\": [";
    for (int n = 0; n < 5; ++n)
        strDeep += "]}";
    strDeep += "]}";
    CMenuJsonLimits shallow;
    shallow.m_nMaxDepth = 3;
    CMenuJsonLimits shortTexts;
    shortTexts.m_nMaxTextLength = 4;
    CMenuJsonLimits smallBlock;
    smallBlock.m_nMaxBlockBytes = 200;
    // A hundred opening braces with none closed: both too many objects for the small block and
    // broken JSON, so the two ways must also agree on which complaint comes first.
    const std::string strManyItems = "{\"items\": [" + std::string(100, '{') + "]}";
    std::string strEmptyItems = "{\"items\": [{}";
    // 3001 empty items in all, far more than 200 bytes can hold.
    for (int n = 0; n < 3000; ++n)
        strEmptyItems += ",{}";
    strEmptyItems += "]}";
    // Every limit meets every menu, so a menu made for one limit is also read under the two
    // others.
    for (const CMenuJsonLimits& limits : {shallow, shortTexts, smallBlock})
        for (const std::string& strJson :
             {strDeep, R"({"items": [{"caption": "abcd"}, {"caption": "abcde"}]})"s,
              R"({"items": [{"caption": "\u00e9\u00e9\u00e9\u00e9\u00e9"}]})"s, strManyItems, strEmptyItems})
            EXPECT_EQ(outcome(strJson, true, limits), outcome(strJson, false, limits)) << strJson;
}

// The block of a chain of nLevels items, each the only child of the one before, written field by field.
std::vector<uint8_t> ChainBlock(const std::vector<uint8_t>& emptyBlock, int nLevels)
{
    // Keeps the 8 bytes in front of the item count. The block passed in must have no items, so
    // that its count is the two bytes at 8 and 9, which are replaced here.
    std::vector<uint8_t> block(emptyBlock.begin(), emptyBlock.begin() + 8);
    {
        // The archive adds to the bytes already in the block. The inner scope ends it before the
        // block is extended again below.
        CArchive ar(block);
        for (int i = 0; i < nLevels; ++i) {
            // A list is its count followed by its items, and an item ends with the list of its
            // children. Writing a count of 1 and then the item's fields, over and over, therefore
            // nests each item in the one before.
            ar.WriteCount(1);
            for (int nText = 0; nText < 5; ++nText)
                ar.WriteString(u"x");
            ar << int32_t{1};
        }
        // The innermost item has no children; this count closes the chain. With nLevels 0 it is
        // the sole count, and the block comes out as it was.
        ar.WriteCount(0);
    }
    // Resumes at 10, behind the old count, with the style and the other settings.
    block.insert(block.end(), emptyBlock.begin() + 10, emptyBlock.end());
    return block;
}

// Every kind of item in the one layout of the form, wherever in the block it lies: the first items
// are followed by enough others that they are read and written the fast way, the last are not.
TEST_F(MenuJson, EachKindOfItemIsWrittenInTheOneLayout)
{
    // The texts go in as caption, link, target, icon and name, followed by expanded. Between them
    // the items cover the values 1, 0 and 7, a nested child, empty texts in every field and a link
    // longer than 32 units.
    auto addItems = [](CBlockBuilder& writer) {
        writer.BeginItem(u"A", u"", u"", u"", u"", 1);
        writer.EndItem();
        writer.BeginItem(u"B", u"l", u"", u"", u"", 0);
        writer.BeginItem(u"C", u"", u"t", u"i", u"n", 7);
        writer.EndItem();
        writer.EndItem();
        writer.BeginItem(u"", u"https://example.org/a-link-of-more-than-thirty-two.html", u"", u"", u"", 1);
        writer.EndItem();
    };
    // Ends without a comma or line break after the last item, because what follows differs: a
    // comma after the first group, the end of the list after the last.
    const std::string strItems =
        "  \"items\": [\n"
        "    {\"caption\": \"A\", \"link\": \"\", \"target\": \"\", \"icon\": \"\", \"name\": \"\", \"expanded\": "
        "true, "
        "\"children\": []},\n"
        "    {\"caption\": \"B\", \"link\": \"l\", \"target\": \"\", \"icon\": \"\", \"name\": \"\", \"expanded\": "
        "false, "
        "\"children\": [\n"
        "      {\"caption\": \"C\", \"link\": \"\", \"target\": \"t\", \"icon\": \"i\", \"name\": \"n\", \"expanded\": "
        "7, "
        "\"children\": []}\n"
        "    ]},\n"
        "    {\"caption\": \"\", \"link\": \"https://example.org/a-link-of-more-than-thirty-two.html\", \"target\": "
        "\"\", "
        "\"icon\": \"\", \"name\": \"\", \"expanded\": true, \"children\": []}";
    CBlockBuilder writer;
    addItems(writer);
    for (int i = 0; i < 100; ++i) {
        writer.BeginItem(u"filler", u"", u"", u"", u"", 1);
        writer.EndItem();
    }
    addItems(writer);
    const std::string strJson = Export(writer.Finish(ReadSettingsBlock(NewObject())));
    const size_t nFirst = strJson.find(strItems);
    ASSERT_NE(nFirst, std::string::npos) << strJson.substr(0, 1000);
    // Drops the line that opens the list, which appears once, and adds the list's end and the
    // start of the style, so that it matches the group at the very end.
    const std::string strLast = strItems.substr(strItems.find("\n") + 1) + "\n  ],\n  \"style\": {";
    // The search starts behind the first group, so that group cannot be taken for the last.
    EXPECT_NE(strJson.find(strLast, nFirst + strItems.size()), std::string::npos)
        << strJson.substr(strJson.size() - 2000);
}

TEST_F(MenuJson, ItemsReadFromTheBlockBytesExportAsTheBlockReaderReadsThem)
{
    const CBlockSettings settings = ReadSettingsBlock(NewObject());
    // Plain texts of every length around the widths that go out whole, each also with one unit that
    // needs more than its byte at each place, among nested items and texts of every length form.
    CBlockBuilder writer;
    // Lengths 1 to 34 go just past 16 and 32. Each plain item is the parent of those with one unit
    // replaced, which is why its EndItem comes after both loops.
    for (size_t nLength = 1; nLength <= 34; ++nLength) {
        const std::u16string strPlain(nLength, u'p');
        writer.BeginItem(strPlain, u"", strPlain, u"", strPlain, 1);
        for (char16_t chSpecial :
             {u'"', u'\\', u'\x1F', u'\x7F', u'\x80', u'\u00E9', u'\u0100', char16_t(0xD800), u'\uFFFF'}) {
            for (size_t nAt = 0; nAt < nLength; ++nAt) {
                std::u16string strText = strPlain;
                strText[nAt] = chSpecial;
                // The special text goes into the caption and the icon, with a plain and an empty
                // text beside them, and the expanded value runs through the places, so it takes
                // other values than 0 and 1.
                writer.BeginItem(strText, strPlain, u"", strText, u"", static_cast<int32_t>(nAt));
                writer.EndItem();
            }
        }
        writer.EndItem();
    }
    // One length for each side of the changes in the length field, and one well beyond 16 bits.
    for (size_t nLength : {254, 255, 256, 0xFFFE, 70000}) {
        writer.BeginItem(std::u16string(nLength, u'l'), u"", u"", u"", u"", 0);
        writer.EndItem();
    }
    const std::vector<uint8_t> large = writer.Finish(settings);

    CBlockBuilder emptyWriter;
    const std::vector<uint8_t> empty = emptyWriter.Finish(settings);
    // A text in the 8-bit form, which the module never writes but older hosts did: "caf" and 0xE9.
    std::vector<uint8_t> narrow = ChainBlock(empty, 1);
    const uint8_t aNarrow[] = {4, 'c', 'a', 'f', 0xE9};
    // Replaces the caption of the chain's one item. It starts at 10, after 8 bytes and the item
    // count, and "x" takes six bytes there; in its place come a length byte of 4 and four 8-bit
    // characters.
    narrow.erase(narrow.begin() + 10, narrow.begin() + 16);
    narrow.insert(narrow.begin() + 10, std::begin(aNarrow), std::end(aNarrow));

    const std::vector<uint8_t> hostile = ThroughModule(HostileBlock(NewObject()));
    // The checks at the end reach the two chains by their positions, 3 and 4, so new blocks belong
    // after them.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> blocks = {
        {"plain and special texts of every length", large},
        {"hostile texts", hostile},
        {"an 8-bit text", narrow},
        {"the deepest chain", ChainBlock(empty, g_nMaxMenuDepth)},
        {"a chain one level too deep", ChainBlock(empty, g_nMaxMenuDepth + 1)},
        {"the rich menu", ReadBytes(VANTRA_TEST_DATA "/output/rich-menu.block")},
    };
    // Cut short anywhere, and each byte set to 0x00 and 0xFF in turn.
    for (size_t nSize = 0; nSize < hostile.size(); ++nSize)
        blocks.emplace_back("hostile texts cut to " + std::to_string(nSize),
                            std::vector<uint8_t>(hostile.begin(), hostile.begin() + nSize));
    // Hits counts, lengths, numbers and texts alike, so many of these blocks are malformed. What
    // they should give is not stated: the two ways of exporting must just agree on it.
    for (size_t nAt = 0; nAt < hostile.size(); ++nAt) {
        for (uint8_t nByte : {uint8_t{0x00}, uint8_t{0xFF}}) {
            std::vector<uint8_t> changed = hostile;
            changed[nAt] = nByte;
            blocks.emplace_back("hostile texts with " + std::to_string(nByte) + " at " + std::to_string(nAt), changed);
        }
    }
    // Stops at the first difference, since one fault would otherwise be reported for a great many
    // of these blocks.
    for (const auto& [strWhat, block] : blocks)
        ASSERT_EQ(ExportOutcome(block, true), ExportOutcome(block, false)) << strWhat;
    // Agreement alone would also hold if both ways refused a good block. These checks settle that
    // the 8-bit text and the deepest chain are exported and that the chain one level deeper is
    // refused.
    EXPECT_EQ(ExportOutcome(narrow, true).find("refused"), std::string::npos);
    // 0xE9 is read as U+00E9, which is C3 A9 in UTF-8.
    EXPECT_NE(ExportOutcome(narrow, true).find("\"caf\xC3\xA9\""), std::string::npos);
    EXPECT_NE(ExportOutcome(blocks[4].second, true).find("refused"), std::string::npos);
    EXPECT_EQ(ExportOutcome(blocks[3].second, true).find("refused"), std::string::npos);
}

TEST_F(MenuJson, TextsAndNestingBeyondTheBlockAreRefused)
{
    CMenuJsonLimits limits;
    // Counts the units of the decoded text: six are refused and named with both numbers, while
    // five, the limit itself, are still taken.
    limits.m_nMaxTextLength = 5;
    const CMenuJsonError tooLong = Refusal(R"({"items": [{"caption": "123456"}]})", limits);
    EXPECT_EQ(tooLong.m_strPath, "items[0].caption");
    EXPECT_NE(std::string(tooLong.what()).find("6 characters; the block holds at most 5"), std::string::npos);
    EXPECT_NO_THROW(Import(R"({"items": [{"caption": "12345"}]})", limits));

    // Builds nLevels items, each the child of the one before; the innermost has an empty list of
    // children. The second loop closes as many lists and objects as the first opened.
    auto nested = [](int nLevels) {
        std::string strJson = "{\"items\": [";
        for (int i = 0; i < nLevels; ++i)
            strJson += "{\"caption\": \"x\", \"children\": [";
        for (int i = 0; i < nLevels; ++i)
            strJson += "]}";
        return strJson + "]}";
    };
    // The limit itself must pass and one level more must not. Storing the deepest menu through the
    // module shows that the importer's limit is not beyond what the module can load.
    const std::vector<uint8_t> deepest = Import(nested(g_nMaxMenuDepth));
    EXPECT_EQ(ThroughModule(deepest), deepest) << "the module loads the deepest menu the form takes";
    const CMenuJsonError tooDeep = Refusal(nested(g_nMaxMenuDepth + 1));
    EXPECT_NE(std::string(tooDeep.what()).find("deeper than 1000 levels"), std::string::npos);
    EXPECT_EQ(tooDeep.m_nLine, 1u);
}

TEST_F(MenuJson, ColoursTheFormCannotHoldAreNamed)
{
    CBlockSettings settings = ReadSettingsBlock(NewObject());
    // The three colour bytes are white, and the high byte is 01. Unlike 0xFF000000, which is
    // exported as "default", this value has no counterpart in the form.
    settings.m_Style.m_crText = 0x01FFFFFF;
    CBlockBuilder writer;
    // Takes over the new object's items as raw bytes. The offsets were read from one new object's
    // block and are applied to another, which works because the two have the same layout.
    writer.TopLevelRecords(std::span<const uint8_t>(NewObject())
                               .subspan(settings.m_nItemsBegin, settings.m_nItemsEnd - settings.m_nItemsBegin));
    std::vector<std::string> warnings;
    // Calls the exporter directly because a warning is wanted here. The export still succeeds and
    // writes the colour without its high byte, so the warning is what tells the user of the loss.
    const std::string strJson = ExportMenuJson(writer.Finish(settings), warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "textColor: the stored value 0x01FFFFFF has a high byte that the JSON form does not keep");
    EXPECT_NE(strJson.find(R"("textColor": "#FFFFFF")"), std::string::npos);
}
