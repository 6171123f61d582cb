// vantra edit: the module's properties sheet on the project's menu object, in a real window; with
// --script, user actions replayed on its widgets instead of a person's.
#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/MenuEditing.h"
#include "host/ProjectStore.h"
#include "boundary/DialogControls.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "platform/WideString.h"

#include "platform/qtwidgets/ClipboardHandOver.h"
#include "platform/qtwidgets/ModuleApplication.h"
#include "platform/qtwidgets/player/ActionPlayer.h"
#include "platform/qtwidgets/player/ActionScript.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Scripts are small; this bounds what standard input may pour in.
constexpr uint64_t g_nMaxScriptBytes = uint64_t{16} << 20;

class CEditOptions {
public:
    std::string m_strProject;
    int32_t m_nLayout = 0;
    std::optional<std::string> m_strScript;
};

std::vector<CScriptAction> ReadScript(const std::string& strFile)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(strFile, g_nMaxScriptBytes, "script");
    CParsedScript script =
        ParseActionScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), g_NamedControls);
    if (script.strError)
        throw CUsageError((strFile == "-" ? std::string("standard input") : strFile) + ": " +
                          script.strError->toStdString());
    return std::move(script.actions);
}

bool IsSet(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue && *pszValue;
}

// Qt ends the program when its platform cannot start, so a missing display is told beforehand.
void RequireDisplay()
{
    const char* pszPlatform = std::getenv("QT_QPA_PLATFORM");
    const std::string strPlatform = pszPlatform ? pszPlatform : "";
    if (strPlatform.rfind("offscreen", 0) == 0 || strPlatform.rfind("minimal", 0) == 0)
        return;
    const bool bX = IsSet("DISPLAY");
    const bool bWayland = IsSet("WAYLAND_DISPLAY");
    if ((strPlatform.empty() && !bX && !bWayland) || (strPlatform.rfind("xcb", 0) == 0 && !bX) ||
        (strPlatform.rfind("wayland", 0) == 0 && !bWayland))
        throw CHostError(
            "vantra edit opens a window and finds no display: set DISPLAY, or run a script with "
            "QT_QPA_PLATFORM=offscreen");
}

void CheckLayout(const CEditOptions& options, const CProject& project)
{
    const size_t nLayouts = project.m_BreakpointWidths.size() + 1;
    if (options.m_nLayout < 0 || static_cast<size_t>(options.m_nLayout) >= nLayouts)
        throw CHostError(options.m_strProject + ": no layout " + std::to_string(options.m_nLayout) +
                         "; the project has the layouts 0 (desktop) to " + std::to_string(nLayouts - 1));
}

// What the sheet's title names: the project's file, and the layout when it is not the desktop's,
// "p.vproj (layout 1, up to 768 px)".
QString DocumentName(const CEditOptions& options, const CProject& project)
{
    QString strName = QString::fromStdString(std::filesystem::path(options.m_strProject).filename().string());
    const size_t nLayout = static_cast<size_t>(options.m_nLayout);
    if (nLayout > 0 && nLayout <= project.m_BreakpointWidths.size())
        strName +=
            QStringLiteral(" (layout %1, up to %2 px)").arg(nLayout).arg(project.m_BreakpointWidths[nLayout - 1]);
    return strName;
}

// The object's block as OK left it, stored at the desktop layout as publishing reads it, written over
// the project; false when it is the block the project holds already. The object goes back to the
// layout being edited.
bool SaveWhileOpen(CHostedMenu& menu, const CEditOptions& options, const CProject& project)
{
    CExtensionInterface& object = menu.Object();
    object.LoadBreakpointData(0, 0);
    std::vector<uint8_t> block = menu.StoreBlock();
    object.LoadBreakpointData(options.m_nLayout, 0);
    if (block == project.m_SettingsBlock)
        return false;
    CProject edited = project;
    edited.m_SettingsBlock = std::move(block);
    SaveProjectFile(options.m_strProject, edited);
    return true;
}

// Runs the sheet through the host interface; a script drives it and says whether all it asked was done.
void RunSheet(CExtensionInterface& object, const std::optional<std::vector<CScriptAction>>& actions,
              const std::string& strScript)
{
    if (!actions) {
        object.Properties(0);
        return;
    }
    CActionPlayer player(*actions);
    player.Start();
    object.Properties(0);
    const QString strFailure = player.Conclude();
    if (!strFailure.isEmpty())
        throw CHostError((strScript == "-" ? std::string("standard input") : strScript) + ": " +
                         strFailure.toStdString());
}

// Qt's notes about the platform (a missing runtime folder, size hints it cannot pass on) are not
// the user's business; what fails is reported by vantra itself in one line.
void KeepQtNotesQuiet(QtMsgType nType, const QMessageLogContext&, const QString& strMessage)
{
    if (nType == QtCriticalMsg || nType == QtFatalMsg)
        std::fprintf(stderr, "vantra: %s\n", ShownText(strMessage.toStdString()).c_str());
}

void RunEdit(const CEditOptions& options)
{
    std::optional<std::vector<CScriptAction>> actions;
    if (options.m_strScript)
        actions = ReadScript(*options.m_strScript);
    RequireDisplay();
    qInstallMessageHandler(&KeepQtNotesQuiet);
    static int s_nArgc = 1;
    static char s_szName[] = "vantra";
    static char* s_apszArgv[] = {s_szName, nullptr};
    QApplication application(s_nArgc, s_apszArgv);
    // A script acts as soon as a list or menu is there, not after its opening and closing animations.
    if (actions)
        QApplication::setEffectEnabled(Qt::UI_General, false);
    EditProjectFile(options.m_strProject, [&](CProject& project) {
        CheckLayout(options, project);
        SetHostDocumentName(DocumentName(options, project));
        CHostedMenu menu(Module(), project, options.m_strProject);
        // The project is saved when OK is pressed, while the sheet is still open, so that a save
        // that fails (a full disk) keeps the sheet and every change in it.
        bool bSaved = false;
        const CHostKeep keep = [&]() -> std::u16string {
            try {
                bSaved = SaveWhileOpen(menu, options, project);
                return std::u16string();
            } catch (const CHostError& error) {
                return Utf8ToUtf16(error.what());
            }
        };
        SetHostKeep(&keep);
        const bool bChanged = EditMenuObject(menu, options.m_nLayout, [&] {
            RunSheet(menu.Object(), actions, options.m_strScript.value_or(""));
        });
        SetHostKeep(nullptr);
        if (bSaved)
            return false;
        if (bChanged)
            project = menu.Project();
        return bChanged;
    });
    // A menu copied in the sheet outlives the process only in a clipboard manager; one that does
    // not answer holds the exit up only briefly.
    HandClipboardToManager();
}

}  // namespace

void AddEditCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CEditOptions>();
    CLI::App* pCommand =
        app.add_subcommand("edit",
                           "Open the menu's properties sheet; OK saves the project, Cancel leaves it untouched");
    pCommand->footer(
        "A script is UTF-8 text, one user action a line (page, select, click, double-click, type, choose, key, drag, "
        "expect, expect-tree, expect-window, picture, answer; see the manual); a script that ends with the sheet "
        "open cancels it. An action that cannot be done stops the run with status 1, and nothing is saved. While the "
        "sheet is open the project stays locked: other commands that change it wait until it closes.");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    AsNumber(pCommand->add_option("--breakpoint", pOptions->m_nLayout,
                                  "The layout to edit the font size of, numbered as publish does: 0 the desktop "
                                  "(default), N the project's breakpoint N"));
    pCommand->add_option("--script", pOptions->m_strScript,
                         "Replay the user actions of this file (- for standard input) instead of waiting for a person");
    pCommand->callback([pOptions] { RunEdit(*pOptions); });
}
