#include "CommandSupport.h"
#include "Commands.h"
#include "HostError.h"
#include "WideString.h"

namespace {

class CLinksOptions {
public:
    std::string m_strProject;
    std::vector<std::string> m_Set;  // N and URL
};

}  // namespace

void AddLinksCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CLinksOptions>();
    CLI::App* pCommand = app.add_subcommand("links", "Replace the link of a numbered item, then save the project");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    pCommand->add_option("--set", pOptions->m_Set, "The item number and its new link")
        ->expected(2)
        ->required();
    pCommand->callback([pOptions] {
        const std::string& strNumber = pOptions->m_Set[0];
        int32_t nNumber = 0;
        try {
            size_t nUsed = 0;
            const long long nValue = std::stoll(strNumber, &nUsed);
            if (nUsed != strNumber.size() || nValue < INT32_MIN || nValue > INT32_MAX)
                throw std::out_of_range(strNumber);
            nNumber = static_cast<int32_t>(nValue);
        } catch (const std::logic_error&) {
            throw CLI::ValidationError("--set", "the item number must be an integer, not \"" + strNumber + "\"");
        }
        CHostedMenu menu(Module(), ReadProjectFile(pOptions->m_strProject), pOptions->m_strProject);
        CExtensionInterface& object = menu.Object();
        const int32_t nCount = object.GetURLCount();
        if (nNumber < 0 || nNumber >= nCount)
            throw CHostError(pOptions->m_strProject + ": no item has the number " + strNumber + "; the menu has " +
                             std::to_string(nCount) + " items, numbered from 0");
        object.SetURL(nNumber, Utf8ToUtf16(pOptions->m_Set[1]).c_str());
        menu.Project().m_SettingsBlock = menu.StoreBlock();
        SaveProjectFile(pOptions->m_strProject, menu.Project());
    });
}
