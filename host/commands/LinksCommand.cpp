/*
 * Gives one numbered item of a project's menu a new link. The number is parsed before the project
 * is opened, but its range is checked inside the change callback, since the count comes from the
 * loaded object. After SetURL the object's block is stored into the project, which is then moved
 * back to the caller.
 */
#include "host/HostError.h"
#include "host/ProjectStore.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "platform/WideString.h"

namespace {

class CLinksOptions {
public:
    std::string m_strProject;
    // Two elements whenever SetLink runs, because --set is required and expects exactly 2 values;
    // SetLink indexes them without a check.
    std::vector<std::string> m_Set;  // N and URL
};

std::string NumberRange(int32_t nCount)
{
    // A count of 1 gives "1 item, numbered 0", and 3 gives "3 items, numbered 0 to 2".
    if (nCount <= 0)
        return "the menu has no items";
    return "the menu has " + std::to_string(nCount) + (nCount == 1 ? " item, numbered 0" : " items, numbered 0 to ") +
           (nCount == 1 ? "" : std::to_string(nCount - 1));
}

void SetLink(const CLinksOptions& options)
{
    const std::string strNumber = TrimBlanks(options.m_Set[0]);
    const std::optional<int64_t> nNumber = ParseWholeNumber(strNumber);
    if (!nNumber)
        throw CLI::ValidationError("--set", "the item number must be an integer, not " +
                                                QuotedText(Utf8ToUtf16(options.m_Set[0])));
    ChangeProjectFile(
        options.m_strProject,
        [&](CProject& project) {
            CHostedMenu menu(Module(), std::move(project), options.m_strProject);
            CExtensionInterface& object = menu.Object();
            const int32_t nCount = object.GetURLCount();
            // Compared in 64 bits, ahead of the cast below: 4294967296 is refused here, where a
            // cast first would have made it item 0.
            if (*nNumber < 0 || *nNumber >= nCount)
                throw CHostError(options.m_strProject + ": no item has the number " + strNumber + "; " +
                                 NumberRange(nCount));
            object.SetURL(static_cast<int32_t>(*nNumber), Utf8ToUtf16(options.m_Set[1]).c_str());
            // Has to come before the move on the next line, which takes the project out of menu.
            menu.Project().m_SettingsBlock = menu.StoreBlock();
            project = std::move(menu.Project());
        },
        EItemNumbers::Used);
}

}  // namespace

void AddLinksCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CLinksOptions>();
    CLI::App* pCommand = app.add_subcommand("links", "Replace the link of a numbered item, then save the project");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    pCommand->add_option("--set", pOptions->m_Set, "The item number and its new link")->expected(2)->required();
    pCommand->callback([pOptions] { SetLink(*pOptions); });
}
