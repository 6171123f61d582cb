// vantra publish: the menu as a working page in a folder, with every file the page needs.
#include "CommandSupport.h"
#include "Commands.h"
#include "FileIO.h"
#include "HostError.h"
#include "HostPublishFolders.h"
#include "PublishedPage.h"
#include "SupportFiles.h"
#include "UnpublishedFiles.h"
#include "WideString.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class CPublishOptions {
public:
    CSourceOptions m_source;
    std::string m_strFolder;
    std::vector<std::string> m_Folders;
};

// A support file of the module's list and where it goes, relative to the publish folder.
class CSupportCopy {
public:
    std::u16string m_strName;
    std::u16string m_strLink;
    std::vector<uint8_t> m_Bytes;
};

std::vector<std::u16string> FolderList(const CPublishOptions& options, const CProject& project)
{
    if (options.m_Folders.empty()) {
        for (const std::u16string& strEntry : project.m_PublishFolders)
            if (const auto strProblem = FolderEntryProblem(strEntry))
                throw CHostError(options.m_source.Path() + ": " + *strProblem);
        return project.m_PublishFolders;
    }
    std::vector<std::u16string> folders;
    for (const std::string& strEntry : options.m_Folders)
        folders.push_back(Utf8ToUtf16(strEntry));
    return folders;
}

// Reads every support file first, so that a missing one stops the publish before anything is written.
std::vector<CSupportCopy> GatherSupportFiles(CExtensionInterface& object, const std::vector<std::u16string>& folders)
{
    CStringArray names;
    object.IncludeResource(names);
    std::vector<CSupportCopy> copies;
    for (const std::u16string& strName : names) {
        if (!IsKnownSupportFile(strName)) {
            std::fprintf(stderr, "vantra: warning: the module asks for the support file \"%s\", which vantra does not carry\n",
                         Utf16ToUtf8(strName).c_str());
            continue;
        }
        const std::u16string strSub = HostSubFolder(folders, strName);
        copies.push_back({strName, strSub.empty() ? strName : strSub + u"/" + strName, ReadSupportFile(strName)});
    }
    return copies;
}

CPageInputs PageInputs(const CProject& project, const std::vector<CSupportCopy>& copies)
{
    CPageInputs inputs;
    inputs.m_strObjectName = Utf8ToUtf16(ObjectName(project));
    inputs.m_strLanguage = project.m_strLanguage;
    inputs.m_BreakpointWidths = project.m_BreakpointWidths;
    for (const CSupportCopy& copy : copies) {
        if (copy.m_strName == g_strIconFontFile) {
            inputs.m_strIconFontLink = copy.m_strLink;
            inputs.m_strIconClassRules = Utf8ToUtf16(IconClassRules());
        } else {
            inputs.m_ScriptLinks.push_back(copy.m_strLink);
        }
    }
    return inputs;
}

void MakeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw CHostError(folder.string() + ": cannot make the publish folder: " +
                         (error ? error.message() : "a file of that name is in the way"));
}

void WriteSupportFiles(const fs::path& folder, const std::vector<CSupportCopy>& copies)
{
    for (const CSupportCopy& copy : copies) {
        const fs::path target = folder / fs::path(Utf16ToUtf8(copy.m_strLink));
        MakeFolder(target.parent_path());
        WriteFileAtomically(target.string(), copy.m_Bytes);
    }
}

void WarnOfUnpublishedFiles(CExtensionInterface& object, std::u16string_view strMarkup, const fs::path& folder)
{
    for (const CUnpublishedFile& file : FindUnpublishedFiles(object, strMarkup, folder))
        std::fprintf(stderr, "vantra: warning: item %d links to the local file \"%s\", which is not published in %s\n",
                     file.m_nItem, Utf16ToUtf8(file.m_strLink).c_str(), folder.string().c_str());
}

void RunPublish(const CPublishOptions& options)
{
    for (const std::string& strEntry : options.m_Folders)
        if (const auto strProblem = FolderEntryProblem(Utf8ToUtf16(strEntry)))
            throw CLI::ValidationError("--folder", *strProblem);
    CHostedMenu menu = OpenMenu(options.m_source);
    CExtensionInterface& object = menu.Object();
    std::vector<std::u16string> folders = FolderList(options, menu.Project());
    object.SetPublishFolders(folders);
    const std::vector<CSupportCopy> copies = GatherSupportFiles(object, folders);
    const std::u16string strPage = AssemblePage(object, PageInputs(menu.Project(), copies));

    const fs::path folder = fs::absolute(fs::path(options.m_strFolder)).lexically_normal();
    MakeFolder(folder);
    WriteSupportFiles(folder, copies);
    const fs::path page = folder / "index.html";
    const std::string strBytes = Utf16ToUtf8(strPage);
    WriteFileAtomically(page.string(), std::vector<uint8_t>(strBytes.begin(), strBytes.end()));

    // The module expects the publish folder with its trailing separator.
    std::string strFolder = folder.string();
    if (strFolder.back() != '/')
        strFolder += '/';
    object.CopyFiles(Utf8ToUtf16(strFolder).c_str(), u"");
    WarnOfUnpublishedFiles(object, object.GetHtml(u""), folder);
    std::printf("%s\n", page.string().c_str());
}

}  // namespace

void AddPublishCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CPublishOptions>();
    CLI::App* pCommand = app.add_subcommand("publish", "Publish the menu as a working page, with every file it needs");
    pOptions->m_source.AddTo(*pCommand);
    pCommand->add_option("-o", pOptions->m_strFolder, "The publish folder; the page is index.html in it")->required();
    pCommand->add_option("--folder", pOptions->m_Folders,
                         "An entry of the host's publish-folder list, such as pdf|files, in order; "
                         "given entries replace the project's list");
    pCommand->callback([pOptions] { RunPublish(*pOptions); });
}
