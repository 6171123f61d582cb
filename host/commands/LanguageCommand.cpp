// vantra language: the language of the project's published pages, shown or set.
#include "host/PageLanguage.h"
#include "host/ProjectFile.h"
#include "host/ProjectStore.h"
#include "host/ShownText.h"
#include "host/commands/Commands.h"
#include "platform/WideString.h"

#include <cstdio>
#include <memory>

namespace {

class CLanguageOptions {
public:
    std::string m_strProject;
    std::string m_strTag;
    // Tells a TAG given as an empty string, which goes to the language tag check, from no TAG at
    // all, which shows the language.
    bool m_bSetTag = false;
};

void RunLanguage(const CLanguageOptions& options)
{
    const std::u16string strTag = Utf8ToUtf16(options.m_strTag);
    // The tag lands in every published page as it stands.
    if (options.m_bSetTag && !IsLanguageTag(strTag))
        throw CLI::ValidationError("TAG", "\"" + options.m_strTag + "\" is not a language tag, such as en or de-CH");
    if (!options.m_bSetTag) {
        // Showing the language reads the project without going through ChangeProjectFile.
        const CProject project = ReadProjectFile(options.m_strProject);
        std::printf("%s\n", ShownText(Utf16ToUtf8(project.m_strLanguage)).c_str());
        return;
    }
    // By now the tag has passed the check above, so a bad one is refused before the project is
    // opened for the change.
    ChangeProjectFile(options.m_strProject, [&](CProject& project) { project.m_strLanguage = strTag; });
}

}  // namespace

void AddLanguageCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CLanguageOptions>();
    CLI::App* pCommand =
        app.add_subcommand("language",
                           "Show the language of the project's published pages, or set it and save the project");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    CLI::Option* pTag =
        pCommand->add_option("TAG", pOptions->m_strTag, "A language tag, such as en or de-CH (en when never set)");
    pCommand->callback([pOptions, pTag] {
        // Whether TAG was given is known only after parsing, so the flag is set here and not where
        // the options are declared. The raw pointer stays valid because the command owns its
        // options.
        pOptions->m_bSetTag = pTag->count() > 0;
        RunLanguage(*pOptions);
    });
}
