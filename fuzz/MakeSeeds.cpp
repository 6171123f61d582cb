// Writes the seed corpora of the fuzz targets: real blocks, records and projects as the module and
// vantra make them, and the damaged and unusual forms that the tests cover.
//   vantra_fuzz_seeds fuzz/corpus
#include "editor/logic/MenuBarItem.h"
#include "extension/CorvaneExtension.h"
#include "fuzz/FuzzChecks.h"
#include "host/ProjectFile.h"
#include "host/menudata/MenuJson.h"
#include "tests/support/TestMenus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using CBytes = std::vector<uint8_t>;

// Writes seed files into one folder below the corpus root, named after the fuzz target that reads
// them. The constructor makes the folder, so Write needs no preparation, and a failure stops the
// whole tool.
class CCorpusWriter {
public:
    CCorpusWriter(std::filesystem::path root, const char* pszTarget) : m_folder(std::move(root) / pszTarget)
    {
        // Creates missing parent folders too and accepts a folder that is already there, so the
        // tool can run again over an existing corpus.
        std::filesystem::create_directories(m_folder);
    }

    void Write(const char* pszName, const CBytes& bytes) const
    {
        // Truncating matters on a second run: a shorter seed must not keep the tail of the longer
        // file it replaces.
        std::ofstream file(m_folder / pszName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open leaves the stream in a failed state, so this one check catches it as well
        // as a failed write.
        Require(file.good(), "the seed file is written");
    }

private:
    std::filesystem::path m_folder;
};

// Gives the exact bytes that the archive writes for one string. ReplaceAll uses them as the
// pattern that finds this string inside a larger stored block.
CBytes StoredString(std::u16string_view strValue)
{
    CBytes bytes;
    CArchive ar(bytes);
    ar.WriteString(strValue);
    // The result is taken before ar is destroyed, so what was written has to reach bytes here.
    ar.Flush();
    return bytes;
}

// The older 8-bit form, Windows-1252: a bare length byte, or FF and a 2-byte length.
CBytes AnsiString(std::string_view strValue)
{
    CBytes bytes;
    // A length of 255 already takes the long form, because a first byte of FF announces the 2-byte
    // length. 254 is written as FE alone, and 300, which is 0x012C, as FF 2C 01.
    if (strValue.size() < 0xFF) {
        bytes.push_back(static_cast<uint8_t>(strValue.size()));
    } else {
        bytes.push_back(0xFF);
        bytes.push_back(static_cast<uint8_t>(strValue.size()));
        // Only 16 bits of the length are kept, so the text may have at most 65535 characters.
        bytes.push_back(static_cast<uint8_t>(strValue.size() >> 8));
    }
    bytes.insert(bytes.end(), strValue.begin(), strValue.end());
    return bytes;
}

// Replaces each occurrence of from, going left to right, and gives the bytes back unchanged when
// there is none. The two may differ in length. An empty from is not allowed: it would match at the
// same spot again and again, and the loop would not end.
CBytes ReplaceAll(CBytes bytes, const CBytes& from, const CBytes& to)
{
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();) {
        // Both erase and insert invalidate iterators, so the position is taken anew from their
        // results. It then moves past the inserted bytes, so that a replacement which itself
        // contains the pattern is not replaced again.
        it = bytes.erase(it, it + static_cast<long>(from.size()));
        it = bytes.insert(it, to.begin(), to.end()) + static_cast<long>(to.size());
    }
    return bytes;
}

// Overwrites the first 4 bytes of a stored block, which hold its version, low byte first: 7000, or
// 0x1B58, becomes 58 1B 00 00. The block must have at least those 4 bytes.
CBytes WithVersion(CBytes bytes, int32_t nVersion)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(nVersion) >> (8 * i));
    return bytes;
}

// Keeps the first nKeep bytes, or the whole block when it is shorter than that.
CBytes Cut(const CBytes& bytes, size_t nKeep)
{
    return CBytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(nKeep, bytes.size())));
}

// The first argument is taken by value, so the caller's block stays as it was and can serve for
// further seeds.
CBytes Joined(CBytes bytes, const CBytes& tail)
{
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// The record of a copy of an item of the object, whose own items only the object changes.
CBytes StoredItem(CMenuItem item)
{
    return StoredBytes(item);
}

// A chain of single children nLevels deep, of empty items to keep the seed small.
std::vector<CMenuItem> DeepMenu(int nLevels)
{
    // The first item is level 1 already, so the loop adds nLevels - 1 more, and a count below 1
    // still gives one item.
    std::vector<CMenuItem> items(1);
    // The pointer stays valid because each list gets a single item and does not grow again once
    // the chain has moved on to the next level.
    CMenuItem* pItem = &items[0];
    for (int i = 1; i < nLevels; ++i)
        pItem = &pItem->m_Children.emplace_back();
    return items;
}

// Reads a whole file as raw bytes; a missing file stops the tool instead of giving an empty seed.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    Require(file.good(), "the menu file is there");
    // The stream buffer iterator does not skip white space, and the empty braces make the iterator
    // that marks the end of the file.
    return {std::istreambuf_iterator<char>(file), {}};
}

// The object holds the JSON menu of menus/NAME, read as vantra import reads it.
void ImportMenu(CCorvaneExtension& object, const char* pszName)
{
    // The importer takes a stored block besides the JSON. A new object supplies it, so the
    // imported block does not depend on what the target object held.
    CCorvaneExtension fresh;
    std::vector<uint8_t> json = FileBytes(std::filesystem::path(VANTRA_FUZZ_MENUS) / pszName);
    const CImportedMenu imported = ImportMenuJson(json, StoredBytes(fresh));
    Require(LoadBytes(object, imported.m_Block) == ELoadResult::whole, "the imported menu loads whole");
}

// Every field away from its default: captions, links, targets, icons, names, collapsed nodes.
void EditObject(CCorvaneExtension& object)
{
    ImportMenu(object, "edited.json");
}

// Writes whole settings blocks. The damaged and older forms are cut or patched from blocks stored
// just before, at fixed offsets such as 8, 10 and 40, so a change of the stored layout has to be
// followed here. Three targets get this set, each in its own folder.
void WriteSettingsSeeds(const CCorpusWriter& corpus)
{
    CCorvaneExtension fresh;
    const CBytes freshBlock = StoredBytes(fresh);
    corpus.Write("new-object.bin", freshBlock);

    CCorvaneExtension edited;
    EditObject(edited);
    corpus.Write("edited-object.bin", StoredBytes(edited));

    CCorvaneExtension empty;
    empty.SetMenuItems({});
    empty.m_Style.m_strFontName.clear();
    empty.m_Reserved.m_strReserved.clear();
    empty.m_Style.m_strBackText.clear();
    // With no entries left, the block ends in the map's 2-byte count, so the cut of 2 bytes below
    // removes that count and nothing else.
    empty.m_BreakpointData.clear();
    const CBytes emptyBlock = StoredBytes(empty);
    corpus.Write("empty-menu.bin", emptyBlock);
    // Version 100 carries no breakpoint map: the empty map's count of 0 goes.
    corpus.Write("version-100.bin", WithVersion(Cut(emptyBlock, emptyBlock.size() - 2), 100));
    corpus.Write("version-7000.bin", WithVersion(freshBlock, 7000));

    // The object stores its strings in the archive's present form. The 8-bit form is therefore
    // made afterwards, by finding each stored string and putting its older counterpart in its
    // place.
    CCorvaneExtension ansi;
    ansi.SetMenuItems({MakeRow(u"Café")});
    ansi.m_Style.m_strBackText = u"zurück";
    // 300 characters are too many for the bare length byte, so this string brings the form with FF
    // and a 2-byte length into the seed.
    ansi.m_Reserved.m_strReserved = std::u16string(300, u'r');
    CBytes ansiBlock = StoredBytes(ansi);
    ansiBlock = ReplaceAll(ansiBlock, StoredString(u"Café"), AnsiString("Caf\xE9"));
    // The literal is split because a hex escape takes in every hex digit after it: joined up, the
    // c of "ck" would be read as part of the number.
    ansiBlock = ReplaceAll(ansiBlock, StoredString(u"zurück"),
                           AnsiString("zur\xFC"
                                      "ck \x80"));
    ansiBlock = ReplaceAll(ansiBlock, StoredString(ansi.m_Reserved.m_strReserved), AnsiString(std::string(300, 'r')));
    corpus.Write("ansi-strings.bin", ansiBlock);

    // A count of 4 in the long form FF FF and 4 bytes, which loads like the short one.
    CBytes longCount(freshBlock.begin(), freshBlock.begin() + 8);
    // Bytes 0 to 7 of the block come before the item count and bytes 8 and 9 are its short form.
    // These six bytes take the place of those two, and the copy goes on at byte 10.
    longCount.insert(longCount.end(), {0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00});
    longCount.insert(longCount.end(), freshBlock.begin() + 10, freshBlock.end());
    corpus.Write("long-count.bin", longCount);

    CCorvaneExtension deepest;
    // The next two seeds stand on either side of the limit: a chain of exactly g_nMaxMenuDepth
    // levels, then one with a single level more.
    deepest.SetMenuItems(DeepMenu(g_nMaxMenuDepth));
    corpus.Write("deepest-menu.bin", StoredBytes(deepest));
    deepest.SetMenuItems(DeepMenu(g_nMaxMenuDepth + 1));
    corpus.Write("too-deep.bin", StoredBytes(deepest));

    // 40 bytes are the 8 ahead of the count, the 2 of the count and 30 bytes of item data.
    corpus.Write("cut-in-items.bin", Cut(freshBlock, 40));
    // The breakpoint map is the last part of a block, so losing 3 bytes at the end damages the map
    // and leaves the items whole.
    corpus.Write("cut-in-map.bin", Cut(freshBlock, freshBlock.size() - 3));
}

// Writes records of single menu items without the settings block around them. The fixed indexes
// below rely on the menus having at least four top-level items.
void WriteItemSeeds(const CCorpusWriter& corpus)
{
    CCorvaneExtension object;
    // The loop runs over the items and not over the names, so there must be a name here for each
    // top-level item of a new object.
    const char* aNames[] = {"home.bin", "blog.bin", "work.bin", "about.bin"};
    for (size_t i = 0; i < object.GetMenuItems().size(); ++i)
        corpus.Write(aNames[i], StoredItem(object.GetMenuItems()[i]));

    // Loading replaces the items, so the records from here on come from the edited menu and no
    // longer from the new object.
    EditObject(object);
    corpus.Write("edited-branch.bin", StoredItem(object.GetMenuItems()[1]));
    const CBytes about = StoredItem(object.GetMenuItems()[3]);
    // Every stored copy of the caption in this record becomes an 8-bit string of 300 characters,
    // which starts with FF 2C 01.
    corpus.Write("ansi-record.bin", ReplaceAll(about, StoredString(object.GetMenuItems()[3].m_strText),
                                               AnsiString(std::string(300, 'x'))));
    // Index 0 is the top of the chain, and its record carries the levels below it. The temporary
    // menu lives until the whole statement is done.
    corpus.Write("deepest-record.bin", StoredBytes(DeepMenu(g_nMaxMenuDepth)[0]));
    corpus.Write("too-deep-record.bin", StoredBytes(DeepMenu(g_nMaxMenuDepth + 1)[0]));
    corpus.Write("cut-record.bin", Cut(StoredItem(object.GetMenuItems()[2]), 60));
}

// The project that vantra new writes, around the block of the object that vantra hands its data.
CProject NewProject()
{
    CProject project;
    CCorvaneExtension object;
    // The ID is set before the object is stored, because the block's header carries it.
    object.SetID(project.m_nObjectID);
    object.Move(&project.m_rcObject);
    project.m_SettingsBlock = StoredBytes(object);
    return project;
}

// Writes project files: a new one, an edited one, and copies of the new one that are rearranged,
// cut short or given a wrong first byte.
void WriteProjectSeeds(const CCorpusWriter& corpus)
{
    const CBytes fresh = EncodeProjectFile(NewProject());
    corpus.Write("new-project.vproj", fresh);

    CProject edited = NewProject();
    edited.m_nObjectID = 42;
    // One coordinate is negative, so that the corpus also covers signed values in the host
    // section.
    edited.m_rcObject = CRect{-10, 5, 310, 2000};
    edited.m_strLanguage = u"de-CH";
    CCorvaneExtension object;
    EditObject(object);
    edited.m_SettingsBlock = StoredBytes(object);
    corpus.Write("edited-project.vproj", EncodeProjectFile(edited));

    // The sections in the other order: the preamble, then the menu, then the 32-byte host section.
    constexpr size_t kPreamble = 12;
    // 12 + 20 = 32 bytes, so in the new project the menu section starts at byte 12 + 32 = 44.
    constexpr size_t kHostSection = 12 + 5 * 4;
    CBytes swapped = Cut(fresh, kPreamble);
    // The pieces are bytes 0 to 11, then 44 to the end, then 12 to 43: the order changes, but no
    // byte is altered or lost.
    swapped.insert(swapped.end(), fresh.begin() + kPreamble + kHostSection, fresh.end());
    swapped.insert(swapped.end(), fresh.begin() + kPreamble, fresh.begin() + kPreamble + kHostSection);
    corpus.Write("sections-swapped.vproj", swapped);

    corpus.Write("cut-in-block.vproj", Cut(fresh, fresh.size() - 20));
    // 14 bytes leave the 12-byte preamble whole and only 2 bytes of the section after it.
    corpus.Write("cut-in-header.vproj", Cut(fresh, 14));
    CBytes wrongMagic = fresh;
    wrongMagic[0] = 'X';
    corpus.Write("wrong-magic.vproj", wrongMagic);
}

std::string ExportedJson(CCorvaneExtension& object)
{
    // The exporter needs a place for its warnings; they do not matter for a seed and are dropped.
    std::vector<std::string> warnings;
    return ExportMenuJson(StoredBytes(object), warnings);
}

// A literal passed here ends at its first zero byte, and its terminating zero does not get into
// the seed.
CBytes Text(std::string_view strText)
{
    return CBytes(strText.begin(), strText.end());
}

// Writes JSON menus: exports of real objects, the web fixtures, and handwritten texts that each
// bend one part of the format.
void WriteJsonSeeds(const CCorpusWriter& corpus)
{
    CCorvaneExtension fresh;
    corpus.Write("new-object.json", Text(ExportedJson(fresh)));
    CCorvaneExtension edited;
    EditObject(edited);
    corpus.Write("edited-object.json", Text(ExportedJson(edited)));
    for (const char* pszName : {"rich-menu.json", "hostile-menu.json"})
        corpus.Write(pszName, FileBytes(std::filesystem::path(VANTRA_WEB_FIXTURES) / pszName));
    corpus.Write("fields-left-out.json", Text(R"({"items": [{"caption": "Only"}], "style": {"fontSize": 14}})"));
    // The children come before the caption of their parent, expanded is neither 0 nor 1, and the
    // ID is negative.
    corpus.Write("children-first.json",
                 Text(R"({"items": [{"children": [{"caption": "B"}], "caption": "A", "expanded": 3}], "id": -2})"));
    corpus.Write("escapes.json", Text(R"({"items": [{"caption": "\ud800 \u2028 \"q\" \/ \ud83d\ude00"}]})"));
    // Escapes the parser lets through: read as they come, the first one ran past its closing quote.
    corpus.Write("bad-escapes.json", Text(R"({"items": [{"caption": "\u"}, {"caption": "a\x", "link": "\u12G4"}]})"));
    // The first colour has five hex digits, one fewer than #RRGGBB needs.
    corpus.Write("bad-colour.json", Text(R"({"style": {"textColor": "#12345", "backgroundColor": "default"}})"));
    corpus.Write("trailing-comma.json", Text(R"({"items": [{"caption": "A",}]})"));
    corpus.Write("breakpoints.json", Text(R"({"breakpointFontSizes": {"-1": 9, "0": "12|x", "1": 8}})"));
    // The raw strings need the longer delimiter because the first link contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    corpus.Write("links.json", Text(R"json({"items": [{"caption": "a", "link": " JaVa\tScript:x()"}, )json"
                                    R"json({"caption": "b", "link": "jav&#x09;ascript&colon;y"}, )json"
                                    R"json({"caption": "c", "link": "data:text/html,x", "children": [)json"
                                    R"json({"caption": "d", "link": "file:///etc/passwd"}, {"caption": "e", )json"
                                    R"json("link": "\u0001vbscript:z"}]}]})json"));
    // Inputs large enough to reach the limits: the deepest nesting and more, and a long menu.
    std::string strDeep = "{\"items\": [";
    // Counting up to and including the limit opens g_nMaxMenuDepth + 1 levels, one too many; the
    // second loop closes the same number.
    for (int i = 0; i <= g_nMaxMenuDepth; ++i)
        strDeep += "{\"caption\": \"level\", \"children\": [";
    for (int i = 0; i <= g_nMaxMenuDepth; ++i)
        strDeep += "]}";
    corpus.Write("too-deep.json", Text(strDeep + "]}"));
    std::string strLong = "{\"items\": [";
    for (int i = 0; i < 1500; ++i)
        strLong += std::string(i ? "," : "") + "{\"caption\": \"Entry " + std::to_string(i) + "\", \"link\": \"p" +
                   std::to_string(i) + ".html\", \"expanded\": 1.0e0}";
    corpus.Write("long-menu.json", Text(strLong + "], \"breakpointFontSizes\": {\"1\": 12.0, \"\\u0032\": 1E+1}}"));
}

// Writes pages for the list importer, from a tidy fixture to markup that ends in the middle. The
// handwritten pages often leave out end tags, so the nesting is for the parser to work out.
void WriteHtmlSeeds(const CCorpusWriter& corpus)
{
    corpus.Write("peer-menu.html", FileBytes(std::filesystem::path(VANTRA_WEB_FIXTURES) / "peer-menu.html"));
    corpus.Write("fragment.html", Text("<ul><li><a href=a.html target=_blank><i class='fa fa-star fa-fw'></i>A &amp; B"
                                       "</a><ul><li>Sub<li><span class=fa-nope></span></ul><li>   <li>C</ul>"));
    // Two lists, of which only the second is inside the element with the ID nav. The HTML target
    // reads each page twice, once without an ID and once with nav, so the two readings can differ.
    corpus.Write("id.html", Text("<ul><li>no</ul><nav id=nav><p>x<ul><li><a href=#>yes</a></ul></nav>"));
    // The text stops inside an attribute value, with the quote, the tag and both lists still open.
    corpus.Write("broken.html", Text("<ul><li><table><tr><td><ul><li>in a table</td><li><a href='x"));
    // E9 and 80 stand here as single bytes, which is not valid UTF-8.
    corpus.Write("windows-1252.html", Text("<ul><li>Caf\xE9 \x80</li></ul>"));
    std::string strDeep = "<ul>";
    for (int i = 0; i < 40; ++i)
        strDeep += "<li>level " + std::to_string(i) + "<ul>";
    corpus.Write("deep.html", Text(strDeep));
    // The schemes are disguised in different ways: &#x09; decodes to a tab inside the word, while
    // &amp;colon; decodes only to the text &colon; and gives no colon. The last link is a plain
    // http address that has javascript: in its path.
    corpus.Write("links.html",
                 Text("<ul><li><a href=' JaVaScRiPt:x()'>a</a><li><a href='jav&#x09;ascript&amp;colon;y'>b"
                      "</a><ul><li><a href=file:///proc/self/environ>c</a><li><a href='&#1;data:,x'>d</a>"
                      "<li><a href=\"vb&Tab;script:z\">e</a></ul><li><a href=http://x/javascript:>f</a></ul>"));
    // Pages large enough to reach the limits: nesting past them behind a comment the parser ends at
    // once, a tag of too many attributes, and a long list.
    std::string strTooDeep = "<!--><svg><style><ul>";
    for (int i = 0; i < 4200; ++i)
        strTooDeep += "<li>x<ul>";
    corpus.Write("too-deep.html", Text(strTooDeep));
    std::string strAttributes = "<ul><li";
    for (int i = 0; i < 4200; ++i)
        strAttributes += " data-a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    corpus.Write("many-attributes.html", Text(strAttributes + ">x</ul>"));
    std::string strLong = "<ul>";
    // An HTML parser also ends a comment at --!>, so each entry stays outside the comment of the
    // one before.
    for (int i = 0; i < 1500; ++i)
        strLong += "<li><a href='p" + std::to_string(i) + ".html'>Entry " + std::to_string(i) + "</a><!-- x --!>";
    corpus.Write("long-list.html", Text(strLong + "</ul>"));
}

// Pages of a site as publish --into finds them: marked, already written, in Windows-1252, without
// a head, with marker texts and end tags in raw text, with broken markers, places in tables.
void WriteSitePageSeeds(const CCorpusWriter& corpus)
{
    // This page ends its lines with \r\n, while written.html below uses \n alone.
    corpus.Write("marked.html", Text("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                                     "<title>T</title>\r\n</head>\r\n<body>\r\n"
                                     "  <nav class=\"site\" data-vantra-menu></nav>\r\n</body>\r\n</html>\r\n"));
    // The same ID X marks three stretches: style rules in the head, markup inside the nav, and a
    // script before the end of the body.
    corpus.Write("written.html", Text("<html><head>\n<!-- vantra-menu:X begin -->\n<style>h</style>\n"
                                      "<!-- vantra-menu:X end -->\n</head><body><nav data-vantra-menu>"
                                      "<!-- vantra-menu:X begin -->\n<div id=\"X\">m</div>\n<!-- vantra-menu:X end -->"
                                      "</nav>\n<!-- vantra-menu:X begin -->\n<script>s</script>\n"
                                      "<!-- vantra-menu:X end -->\n</body></html>\n"));
    corpus.Write("windows-1252.html",
                 Text("<meta charset=\"windows-1252\"><body><div data-vantra-menu> \n </div>Caf\xE9 \x80</body>"));
    corpus.Write("no-head.html", Text("<title>t</title><nav data-vantra-menu></nav>"));
    // The end tags in the script and the textarea and the marker in the style element are plain
    // text to an HTML parser. A bare text search would take them for the real places.
    corpus.Write("raw-text.html", Text("<head><script>var s = \"</head>\";</script>"
                                       "<style>/* <!-- vantra-menu:X begin --> */</style></head>\n"
                                       "<body><nav data-vantra-menu>old</nav><textarea></body></textarea>\n</body>"));
    // The begin marker has no end marker to go with it.
    corpus.Write("broken.html", Text("<body><nav data-vantra-menu><!-- vantra-menu:X begin --></nav></body>"));
    // One place is in a table cell, the other in a template, whose content HTML keeps apart from
    // the page's own tree.
    corpus.Write("table.html", Text("<table><tr><td data-vantra-menu></td></tr></table>"
                                    "<template><p data-vantra-menu></p></template>"));
}

// Clipboard data as Copy puts it there, and forms another program or a damaged copy could leave.
void WriteClipboardSeeds(const CCorpusWriter& corpus)
{
    // The three items differ on purpose: a plain link, a branch with an icon and two children, and
    // a caption of 300 characters, more than one length byte can count.
    std::vector<CMenuItem> menu(3);
    menu[0].m_strText = u"Home";
    menu[0].m_strURL = u"./index.html";
    menu[1].m_strText = u"Blog";
    menu[1].m_strIcon = u"star";
    menu[1].m_Children.resize(2);
    menu[1].m_Children[0].m_strText = u"Design";
    menu[1].m_Children[0].m_strName = u"Design";
    menu[1].m_Children[0].m_strURL = u"https://example.org/design#top";
    menu[1].m_Children[0].m_strTarget = u"_blank";
    menu[1].m_Children[1].m_strText = u"Datei";
    menu[1].m_Children[1].m_strURL = u"file://C:\\Docs\\price list.pdf";
    menu[2].m_strText = std::u16string(300, u'x');
    menu[2].m_strURL = u"smartlink://back";
    const CBytes copied = StoreClipboardItems(ToClipboardItems(menu));
    corpus.Write("copied-menu.bin", copied);
    corpus.Write("empty-menu.bin", StoreClipboardItems({}));
    corpus.Write("trailing-bytes.bin", Joined(copied, {'j', 'u', 'n', 'k'}));
    corpus.Write("cut-menu.bin", Cut(copied, copied.size() / 2));
    // The text changes along with its form: F6 is the Windows-1252 byte for an o with two dots.
    corpus.Write("ansi-strings.bin", ReplaceAll(copied, StoredString(u"Home"), AnsiString("H\xF6me")));
    corpus.Write("deepest-menu.bin", StoreClipboardItems(ToClipboardItems(DeepMenu(g_nMaxMenuDepth))));
    corpus.Write("too-deep.bin", StoreClipboardItems(ToClipboardItems(DeepMenu(g_nMaxMenuDepth + 1))));
    // Read as a count in the long form, FF FF and then FF FF FF 7F give 0x7FFFFFFF items, with
    // only two bytes of data behind them.
    corpus.Write("huge-count.bin", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00});
}

}  // namespace

// Gives each fuzz target its own folder under the root named on the command line. A wrong number
// of arguments returns 2; a seed that cannot be written or a menu that cannot be read aborts in
// Require, so a return of 0 means that all of the writers ran through.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantra_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    WriteSettingsSeeds(CCorpusWriter(root, "settings_block"));
    // --block input is the same block, read by vantra through the module, plus foreign bytes after it.
    const CCorpusWriter blockInput(root, "block_input");
    WriteSettingsSeeds(blockInput);
    CCorvaneExtension object;
    blockInput.Write("trailing-bytes.bin", Joined(StoredBytes(object), {'j', 'u', 'n', 'k'}));
    WriteItemSeeds(CCorpusWriter(root, "menu_item"));
    WriteProjectSeeds(CCorpusWriter(root, "project_file"));
    // The page output reads the same blocks, and menus of every field: icons, targets, hostile texts.
    const CCorpusWriter pageOutput(root, "page_output");
    WriteSettingsSeeds(pageOutput);
    for (const char* pszName : {"rich-menu.json", "hostile-menu.json"}) {
        CCorvaneExtension fresh;
        std::vector<uint8_t> json = FileBytes(std::filesystem::path(VANTRA_WEB_FIXTURES) / pszName);
        // The ending is added to the full name, which gives rich-menu.json.bin; the temporary
        // string behind c_str() lives until Write has returned.
        pageOutput.Write((std::string(pszName) + ".bin").c_str(), ImportMenuJson(json, StoredBytes(fresh)).m_Block);
    }
    WriteJsonSeeds(CCorpusWriter(root, "json"));
    WriteHtmlSeeds(CCorpusWriter(root, "html"));
    WriteSitePageSeeds(CCorpusWriter(root, "site_page"));
    WriteClipboardSeeds(CCorpusWriter(root, "clipboard_items"));
    return 0;
}
