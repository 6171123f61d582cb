// What vantra itself offers beside its commands: the module to load, its version, and the closing
// part of its help (exit status, environment, files), from which its manual page is made as well.
#include "host/HostError.h"
#include "host/InstallLayout.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/HelpFormatter.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace {

using CHelpList = std::initializer_list<std::pair<const char*, const char*>>;

// The version the module writes at the head of every settings block it stores.
uint32_t SettingsVersion(const CExtensionModule& module)
{
    // The version is taken from a block that a new object stores, not from a separate query to the
    // module.
    const std::vector<uint8_t> block = NewObjectBlock(module);
    // Guards the four reads below; a shorter block cannot hold the version.
    if (block.size() < 4)
        throw CHostError(module.Path() + ": the module stores no settings version");
    // The lowest byte comes first: bytes 2, 1, 0, 0 give 2 + 256 = 258. Each byte is widened to
    // uint32_t before its shift, because as a plain int a top byte of 128 or more would reach the
    // sign bit.
    return uint32_t{block[0]} | uint32_t{block[1]} << 8 | uint32_t{block[2]} << 16 | uint32_t{block[3]} << 24;
}

// vantra's own version is told even when the module then fails to load.
std::string VersionText()
{
    std::fputs("vantra " VANTRA_VERSION "\n", stdout);
    // Flushed before Module() is called, so the line is out whatever loading does, and stays ahead
    // of the text returned below even if that is written through another stream.
    std::fflush(stdout);
    const CExtensionModule& module = Module();
    // Made absolute first, so that a module given by a bare file name still has a folder to show.
    // The normal form then drops "." and ".." by text alone, without following symbolic links:
    // from /home/u, "../lib/m.cvx64" is shown as "m.cvx64 in /home/lib".
    const std::filesystem::path path = std::filesystem::absolute(module.Path()).lexically_normal();
    return "module " + path.filename().string() + " in " + path.parent_path().string() + "\nsettings version " +
           std::to_string(SettingsVersion(module));
}

// Formats one headed section, handing nColumn on to HelpEntry for each pair. A CHelpList does not
// own its pairs: the array behind the braces at the call lives only until that call's full
// expression ends, so the list may be walked here but not kept.
std::string HelpSection(const char* pszHeading, CHelpList entries, size_t nColumn)
{
    std::string strSection = std::string(pszHeading) + ":\n";
    for (const auto& [pszName, pszDescription] : entries)
        strSection += HelpEntry(pszName, pszDescription, nColumn);
    return strSection;
}

// Builds the closing help text from an introduction and three sections, all given the same nColumn
// so that they share one layout. The entries are plain text that repeats facts settled elsewhere,
// such as exit codes, variable names and file names; nothing ties them together, so a change there
// has to be made here too.
std::string ProgramFooter(size_t nColumn)
{
    return "vantra is the host of the Vantra Menu module: it loads the module as the site builder does, keeps "
           "projects that hold one menu object, opens the module's properties sheet on them and publishes the "
           "menu as a working page. \"vantra COMMAND --help\" tells more about a command.\n\n" +
           HelpSection("Exit status",
                       {{"0", "Success"},
                        {"1", "Bad input: one line names the file and what is wrong, and nothing is written"},
                        {"2", "Wrong usage: an unknown command or option, or arguments that do not fit it"}},
                       nColumn) +
           "\n" +
           HelpSection("Environment",
                       {{"VANTRA_MODULE", "The module to load instead of vantra's own; --module wins over it"},
                        {"DISPLAY, WAYLAND_DISPLAY", "The display on which edit opens the properties sheet"},
                        {"QT_QPA_PLATFORM", "offscreen: edit runs a script without a display"},
                        {"XDG_CONFIG_HOME", "The folder of the per-user settings (~/.config when it is not set)"},
                        {"VANTRA_REGISTRY_KEY", "The host's registry key name in the per-user settings (Vantra)"},
                        {"VANTRA_PROFILE_NAME", "The host's profile name in the per-user settings (vantra)"}},
                       nColumn) +
           "\n" +
           HelpSection(
               "Files",
               {{"LIB/vantramenu.cvx64",
                 "The module. LIB is lib/vantra in the folder above vantra's own (/usr/lib/vantra when installed "
                 "from the package); in a build folder it is vantra's own folder"},
                {"LIB/vantramenu.pdf", "The user manual, which Help in the properties sheet opens"},
                {"LIB/cv.vantramenu.js",
                 "The menu's script as publish writes it beside a page (the module carries the same)"},
                {"LIB/jquery-1.11.1.min.js",
                 "jQuery, which publish copies beside every page; in a build folder the files publish copies lie "
                 "in LIB/support"},
                {"LIB/fontawesome-webfont.ttf", "The icon font, which publish copies beside a page with icons"},
                {"LIB/font-awesome.css", "The rules of the icon classes, which publish writes into such a page"},
                {"SHARE/menu.schema.json",
                 "The JSON form of a menu that export writes and import reads; SHARE is share/vantra beside LIB's "
                 "lib (/usr/share/vantra)"},
                {"$XDG_CONFIG_HOME/vantra/user-store.reg",
                 "The per-user settings: the item dialog's address history and the page picker's last folder"},
                {"PROJECT",
                 "A project file (NAME.vproj), read by every command and saved whole under a lock by those that "
                 "change it; a save killed in its last instant may leave .NAME.XXXXXX.vantra-tmp beside it"}},
               nColumn);
}

}  // namespace

void AddProgramOptions(CLI::App& app)
{
    // No variable receives the path: the function given to each passes it straight to ChooseModule
    // when CLI11 handles the option.
    app.add_option("--module", "The module to load instead of vantra's own (and VANTRA_MODULE's), for development")
        ->option_text("FILE")
        ->each([](const std::string& strPath) { ChooseModule(strPath); });
    // The function itself is handed over, not its result, so the module is loaded for its version
    // when --version is asked for and not at every start.
    app.set_version_flag("--version", &VersionText,
                         "Print vantra's version, the module's file name and folder, and the settings version the "
                         "module writes, then exit");
}

void AddProgramFooter(CLI::App& app)
{
    // The footer is built as finished text at this call, with the column width the formatter has
    // now. A formatter or width set on the app afterwards would not change it, so those have to be
    // in place first.
    app.footer(ProgramFooter(app.get_formatter()->get_column_width()));
}
