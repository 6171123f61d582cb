#pragma once
// Helpers of the page output tests: lines of a CR LF text, fixture files, scratch folders.

#include "platform/WideString.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <string>
#include <vector>

// The lines of a text whose every line ends in CR LF; a line end missing or of another kind leaves
// a marker line, so that a comparison fails on it.
inline std::vector<std::u16string> CrLfLines(const std::u16string& strText)
{
    std::vector<std::u16string> lines;
    size_t nStart = 0;
    while (nStart < strText.size()) {
        const size_t nEnd = strText.find(u"\r\n", nStart);
        if (nEnd == std::u16string::npos) {
            lines.push_back(u"<no CR LF after> " + strText.substr(nStart));
            break;
        }
        const std::u16string strLine = strText.substr(nStart, nEnd - nStart);
        lines.push_back(strLine.find_first_of(u"\r\n") == std::u16string::npos ? strLine : u"<stray line end>");
        nStart = nEnd + 2;
    }
    return lines;
}

inline std::string Utf8(std::u16string_view strText)
{
    return Utf16ToUtf8(strText);
}

inline std::filesystem::path OutputTestData(const std::string& strName)
{
    return std::filesystem::path(VANTRA_TEST_DATA) / "output" / strName;
}

// A fresh folder below the system's temporary folder, removed with the object.
class CTempFolder {
public:
    CTempFolder()
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "vantra-output-XXXXXX").string();
        m_path = ::mkdtemp(strTemplate.data());
    }
    ~CTempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& Path() const { return m_path; }
    // The folder as the host hands it over: a POSIX path ending in "/".
    std::u16string HostPath() const { return Utf8ToUtf16(m_path.string() + "/"); }

private:
    std::filesystem::path m_path;
};
