/*
 * Prints one piece of what the module hands a published page, picked by a word on the command
 * line. The table in Emitters() serves twice: its keys are the words that parsing accepts, and its
 * functions produce the text, so the lookup in RunEmit finds each word that parsing let through.
 * RunEmit sets the object up first, with the publish folders and then the breakpoint if one is
 * named, and calls the emitter last.
 */
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "platform/WideString.h"

#include <functional>
#include <map>
#include <optional>

namespace {

class CEmitOptions {
public:
    std::string m_strWhat;
    CSourceOptions m_source;
    std::vector<std::string> m_Folders;
    // Optional, so that a given --breakpoint 0 can be told from none at all.
    std::optional<int32_t> m_nBreakpoint;
};

std::u16string OneALine(const CStringArray& lines)
{
    std::u16string strOut;
    for (const std::u16string& strLine : lines)
        strOut += strLine + u"\n";
    return strOut;
}

// One link a line, whatever the link holds.
std::u16string Links(CExtensionInterface& object)
{
    std::string strOut;
    const int32_t nCount = object.GetURLCount();
    for (int32_t n = 0; n < nCount; ++n)
        strOut += std::to_string(n) + "\t" + OneLineText(object.GetURL(n)) + "\n";
    // Converted only to fit the return type that the emitters share; WriteOut turns the text into
    // UTF-8 again.
    return Utf8ToUtf16(strOut);
}

using CEmitter = std::function<std::u16string(CExtensionInterface&, const CEmitOptions&)>;

const std::map<std::string, CEmitter>& Emitters()
{
    // Built on the first call and kept, so the reference returned stays valid for the rest of the
    // run.
    static const std::map<std::string, CEmitter> s_emitters = {
        {"html", [](CExtensionInterface& object, const CEmitOptions&) { return object.GetHtml(u""); }},
        {"css", [](CExtensionInterface& object, const CEmitOptions&) { return object.GetCSS(); }},
        {"breakpoint-css",
         [](CExtensionInterface& object, const CEmitOptions& options) {
             // Read without a test, because RunEmit refuses this word when --breakpoint is
             // missing, before any emitter runs.
             return object.GetBreakPointCSS(0, 0, *options.m_nBreakpoint, 0);
         }},
        {"header", [](CExtensionInterface& object, const CEmitOptions&) { return object.GetHeaderHtml(); }},
        {"ready", [](CExtensionInterface& object, const CEmitOptions&) { return object.GetDocumentReadyScript(); }},
        {"resources",
         [](CExtensionInterface& object, const CEmitOptions&) {
             CStringArray resources;
             object.IncludeResource(resources);
             return OneALine(resources);
         }},
        {"fonts",
         [](CExtensionInterface& object, const CEmitOptions&) {
             CStringArray fonts;
             object.IncludeFonts(fonts);
             return OneALine(fonts);
         }},
        {"links", [](CExtensionInterface& object, const CEmitOptions&) { return Links(object); }},
    };
    return s_emitters;
}

void RunEmit(const CEmitOptions& options)
{
    // Wrong usage is told before the module and the project are loaded. The option parser cannot
    // require --breakpoint by itself, since just this one word needs it.
    if (options.m_strWhat == "breakpoint-css" && !options.m_nBreakpoint)
        throw CLI::ValidationError("breakpoint-css needs --breakpoint N");
    CheckFolderOptions(options.m_Folders);
    CHostedMenu menu = OpenMenu(options.m_source);
    CExtensionInterface& object = menu.Object();
    CStringArray folders = PublishFolderList(options.m_Folders, menu.Project(), options.m_source.Path());
    object.SetPublishFolders(folders);
    // Applies to whichever word was asked for, so html or css can also be printed with a
    // breakpoint loaded.
    if (options.m_nBreakpoint)
        object.LoadBreakpointData(*options.m_nBreakpoint, 0);
    WriteOut(Emitters().at(options.m_strWhat)(object, options));
}

}  // namespace

void AddEmitCommand(CLI::App& app)
{
    // The parser writes into these members and the callback reads them later, so the callback's
    // copy of the pointer keeps them alive after this function returns.
    auto pOptions = std::make_shared<CEmitOptions>();
    CLI::App* pCommand = app.add_subcommand("emit", "Print what the module gives the published page");
    std::vector<std::string> whats;
    for (const auto& [strWhat, emitter] : Emitters())
        whats.push_back(strWhat);
    pCommand
        ->add_option("WHAT", pOptions->m_strWhat,
                     "What to print: html, css, header, ready; breakpoint-css, the rules of the breakpoint that "
                     "--breakpoint N names (it needs --breakpoint); resources and fonts, one a line; links, "
                     "\"N<TAB>link\" for every item, where a backslash in the link is written \\\\, a tab \\t, "
                     "CR \\r, LF \\n and any other control character \\u and four hexadecimal digits, so that "
                     "each link is one line")
        ->required()
        ->check(CLI::IsMember(whats));
    pOptions->m_source.AddTo(*pCommand);
    AddFolderOption(*pCommand, pOptions->m_Folders);
    AsNumber(pCommand->add_option("--breakpoint", pOptions->m_nBreakpoint,
                                  "Load this breakpoint first; breakpoint-css prints its rules"));
    pCommand->callback([pOptions] { RunEmit(*pOptions); });
}
