#pragma once
// A fresh configuration folder for one test: XDG_CONFIG_HOME points into a new temporary folder
// while the object lives, so that the per-user store never touches the user's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class CTempConfigHome {
public:
    CTempConfigHome()
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "vantra-config-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) == nullptr)
            ADD_FAILURE() << "no temporary folder";
        m_Folder = strTemplate;
        if (const char* szOld = std::getenv("XDG_CONFIG_HOME"))
            m_strOld = szOld;
        ::setenv("XDG_CONFIG_HOME", m_Folder.c_str(), 1);
    }
    ~CTempConfigHome()
    {
        if (m_strOld)
            ::setenv("XDG_CONFIG_HOME", m_strOld->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code error;
        std::filesystem::permissions(m_Folder, std::filesystem::perms::owner_all, error);
        std::filesystem::permissions(m_Folder / "vantra", std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(m_Folder, error);
    }
    CTempConfigHome(const CTempConfigHome&) = delete;
    CTempConfigHome& operator=(const CTempConfigHome&) = delete;

    const std::filesystem::path& Folder() const { return m_Folder; }
    std::filesystem::path StoreFile() const { return m_Folder / "vantra" / "user-store.reg"; }

private:
    std::filesystem::path m_Folder;
    std::optional<std::string> m_strOld;
};
