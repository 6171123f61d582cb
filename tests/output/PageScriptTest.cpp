// The script tag, the start call, the support files and the fonts the page needs.
#include "tests/output/OutputTestSupport.h"
#include "tests/output/RichMenu.h"

#include "output/PageScript.h"

#include <gtest/gtest.h>

// Compares what CCorvaneExtension gives the page with the exact text or list expected, CR LF
// included, so one changed quote or blank fails. Each test builds its own object. The script tag
// and the start call come back as strings, while IncludeResource and IncludeFonts add to a list
// the caller owns, which is why they are called repeatedly on one list.
TEST(PageScript, ScriptTagNamesTheScriptFolder)
{
    CCorvaneExtension object;
    EXPECT_EQ(object.GetHeaderHtml(), u"<script type=\"text/javascript\" src=\"cv.vantramenu.js\"></script>\r\n");
    // Entries match and answer in lower case: JS|Scripts serves the .js file and gives scripts/,
    // and the pdf entry is passed over.
    object.m_PublishFolders = {u"pdf|files", u"JS|Scripts"};
    EXPECT_EQ(object.GetHeaderHtml(),
              u"<script type=\"text/javascript\" src=\"scripts/cv.vantramenu.js\"></script>\r\n");
    // A raw double quote would end the src attribute early, so the folder's quote must come out as
    // an entity.
    object.m_PublishFolders = {u"js|a\"b"};
    EXPECT_EQ(object.GetHeaderHtml(),
              u"<script type=\"text/javascript\" src=\"a&quot;b/cv.vantramenu.js\"></script>\r\n");
}

TEST(PageScript, OrdinaryBackTextsGoIntoTheStartCallUnchanged)
{
    for (const char16_t* pszBack : {u"back", u"go back", u"zur\u00FCck", u"\u041D\u0430\u0437\u0430\u0434",
                                    u"\u623B\u308B", u"\u00AB back", u"back \U0001F519", u"", u"\"quoted\" & more"}) {
        CCorvaneExtension object;
        object.m_Style.m_strBackText = pszBack;
        EXPECT_EQ(object.GetDocumentReadyScript(),
                  u"   $('#$ID$').vantramenu({backText: '" + std::u16string(pszBack) + u"'});\r\n")
            << Utf8(pszBack);
    }
}

TEST(PageScript, BackTextCannotLeaveItsStringOrTheScriptElement)
{
    // Each pair holds the raw text and its written form. Escaping the quote alone is not enough:
    // \' would become \\', an escaped backslash followed by the end of the string. Angle brackets
    // are written as escapes because the HTML parser finds a closing script tag even inside a
    // JavaScript string.
    const std::pair<const char16_t*, const char16_t*> aCases[] = {
        {u"it's", u"it\\'s"},
        {u"a\\b", u"a\\\\b"},
        {u"\\'", u"\\\\\\'"},
        {u"one\r\ntwo\n", u"one\\r\\ntwo\\n"},
        {u"</script><script>alert(1)</script>",
         u"\\u003C/script\\u003E\\u003Cscript\\u003Ealert(1)\\u003C/script\\u003E"},
        {u"<b>bold</b>", u"\\u003Cb\\u003Ebold\\u003C/b\\u003E"},
        {u"<!--", u"\\u003C!--"},
        {u"a\u2028b\u2029c", u"a\\u2028b\\u2029c"},
        {u"tab\there\x01", u"tab\\u0009here\\u0001"},
        {u"'}); alert(1); ({x: '", u"\\'}); alert(1); ({x: \\'"},
    };
    for (auto [pszBack, pszWritten] : aCases) {
        CCorvaneExtension object;
        object.m_Style.m_strBackText = pszBack;
        EXPECT_EQ(object.GetDocumentReadyScript(),
                  u"   $('#$ID$').vantramenu({backText: '" + std::u16string(pszWritten) + u"'});\r\n")
            << Utf8(pszBack);
    }
}

TEST(PageScript, ResourcesNameJQueryAndTheIconFontWhenNeeded)
{
    CCorvaneExtension object;
    CStringArray resources;
    object.IncludeResource(resources);
    EXPECT_EQ(resources, (CStringArray{u"jquery-1.11.1.min.js"}));

    // An icon on a third-level item alone brings in the font, once however often asked.
    EditMenuItems(object,
                  [](std::vector<CMenuItem>& items) { items[1].m_Children[2].m_Children[1].m_strIcon = u"star"; });
    object.IncludeResource(resources);
    object.IncludeResource(resources);
    EXPECT_EQ(resources, (CStringArray{u"jquery-1.11.1.min.js", u"fontawesome-webfont.ttf"}));

    // The host's list keeps what it had; a name differing in case is another name.
    CStringArray hosts = {u"site.css", u"JQUERY-1.11.1.MIN.JS"};
    // The object still carries the star icon set above, so both names are appended behind the
    // host's two.
    object.IncludeResource(hosts);
    EXPECT_EQ(hosts, (CStringArray{u"site.css", u"JQUERY-1.11.1.MIN.JS", u"jquery-1.11.1.min.js",
                                   u"fontawesome-webfont.ttf"}));
}

TEST(PageScript, FontsNameTheMenuFontOnce)
{
    CCorvaneExtension object;
    CStringArray fonts;
    object.IncludeFonts(fonts);
    object.IncludeFonts(fonts);
    EXPECT_EQ(fonts, (CStringArray{u"Arial"}));
    object.m_Style.m_strFontName = u"Times New Roman";
    CStringArray hosts = {u"arial", u"Times New Roman"};
    object.IncludeFonts(hosts);
    EXPECT_EQ(hosts, (CStringArray{u"arial", u"Times New Roman"}));
}
