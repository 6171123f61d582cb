/*
 * Carries the commands from their arguments to a loaded menu object and back to standard output.
 * CSourceOptions holds the source that was named, and OpenMenu checks it and loads it into an
 * object of the module that Module() keeps. ChooseModule has to run before the first call of
 * Module(), because the chosen path is read at loading and a later choice changes nothing. The
 * checks of folder entries and numbers sit here too, so that commands using them refuse the same
 * text with the same words.
 */
#include "host/commands/CommandSupport.h"

#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/HostPublishFolders.h"
#include "host/InstallLayout.h"
#include "host/ShownText.h"
#include "platform/WideString.h"

#include <cstdio>
#include <limits>
#include <memory>

void CSourceOptions::AddTo(CLI::App& command)
{
    command.add_option("PROJECT", m_strProject, "The project file");
    command.add_option("--block", m_strBlock, "A raw settings block instead of a project (- for standard input)");
}

void CSourceOptions::Check() const
{
    // Equal answers mean that both or neither were given, so one comparison catches both wrong
    // uses.
    if (m_strProject.empty() == m_strBlock.empty())
        throw CLI::ValidationError("give either PROJECT or --block FILE");
}

void CSourceOptions::RefuseAsOutput(const std::string& strOutput) const
{
    if (IsSameFile(strOutput, Path()))
        throw CHostError(strOutput + ": is the " + (IsBlock() ? "settings block " : "project ") + Path() +
                         " itself; the output would replace it, so name another file");
}

namespace {

std::string g_strChosenModule;

}  // namespace

void ChooseModule(const std::string& strPath)
{
    g_strChosenModule = ChosenModulePath(strPath);
}

const CExtensionModule& Module()
{
    static std::unique_ptr<CExtensionModule> s_pModule;
    // If loading throws, the pointer stays empty and a later call tries again.
    if (!s_pModule)
        s_pModule =
            std::make_unique<CExtensionModule>(g_strChosenModule.empty() ? DefaultModulePath() : g_strChosenModule);
    return *s_pModule;
}

CHostedMenu OpenMenu(const CSourceOptions& source)
{
    // Has to come first: Path() answers the block when both are given, which would hide the wrong
    // use.
    source.Check();
    return CHostedMenu(Module(), OpenProjectSource(source.Path(), source.IsBlock()), ShownPath(source.Path()));
}

void WriteOut(std::string_view strBytes)
{
    std::fwrite(strBytes.data(), 1, strBytes.size(), stdout);
}

void WriteOut(std::u16string_view strText)
{
    WriteOut(Utf16ToUtf8(strText));
}

void AddFolderOption(CLI::App& command, std::vector<std::string>& folders)
{
    command.add_option("--folder", folders,
                       "An entry of the host's publish-folder list, EXTENSION|FOLDER such as pdf|files, in order; "
                       "given entries replace the project's list");
}

void CheckFolderOptions(const std::vector<std::string>& folders)
{
    for (const std::string& strEntry : folders) {
        if (strEntry.find('|') == std::string::npos)
            throw CLI::ValidationError("--folder",
                                       QuotedText(Utf8ToUtf16(strEntry)) +
                                           " has no \"|\"; an entry is EXTENSION|FOLDER, such as pdf|files");
        if (const auto strProblem = FolderEntryProblem(Utf8ToUtf16(strEntry)))
            throw CLI::ValidationError("--folder", *strProblem);
    }
}

std::vector<std::u16string> PublishFolderList(const std::vector<std::string>& given, const CProject& project,
                                              const std::string& strSource)
{
    std::vector<std::u16string> folders;
    for (const std::string& strEntry : given)
        folders.push_back(Utf8ToUtf16(strEntry));
    // Given entries are returned as they are; the caller runs CheckFolderOptions on them
    // beforehand, as RunEmit does.
    if (!given.empty())
        return folders;
    for (const std::u16string& strEntry : project.m_PublishFolders)
        if (const auto strProblem = FolderEntryProblem(strEntry))
            throw CHostError(ShownPath(strSource) + ": " + *strProblem);
    return project.m_PublishFolders;
}

std::string TrimBlanks(std::string_view strText)
{
    const size_t nFirst = strText.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    return std::string(strText.substr(nFirst, strText.find_last_not_of(" \t") + 1 - nFirst));
}

std::optional<int64_t> ParseWholeNumber(std::string_view strText)
{
    const std::string strNumber = TrimBlanks(strText);
    const bool bNegative = !strNumber.empty() && strNumber[0] == '-';
    // A sign with nothing after it puts nStart at the end of the text, which is refused below just
    // like an empty text.
    const size_t nStart = !strNumber.empty() && (strNumber[0] == '-' || strNumber[0] == '+') ? 1 : 0;
    if (nStart == strNumber.size() || strNumber.find_first_not_of("0123456789", nStart) != std::string::npos)
        return std::nullopt;
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max();
    int64_t nValue = 0;
    for (size_t n = nStart; n < strNumber.size(); ++n) {
        const int nDigit = strNumber[n] - '0';
        // Compared before multiplying, so nothing overflows. For 9223372036854775808 the last
        // digit is 8 and (kLimit - 8) / 10 is 922337203685477579; nValue is one more, so the
        // result is held at kLimit and stays there for further digits.
        nValue = nValue > (kLimit - nDigit) / 10 ? kLimit : nValue * 10 + nDigit;
    }
    // nValue is at most kLimit, so negating it cannot overflow.
    return bNegative ? -nValue : nValue;
}

CLI::Option* AsNumber(CLI::Option* pOption)
{
    // CLI11 applies a transform to the text before converting it to the bound type, so " 2 "
    // arrives there as "2".
    return pOption->transform([](std::string strValue) { return TrimBlanks(strValue); });
}
