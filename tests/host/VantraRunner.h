#pragma once
// Runs the built vantra as a user would, capturing what it prints and its exit status.

#include <filesystem>
#include <string>
#include <vector>

struct CVantraResult {
    int nStatus = -1;
    std::string strOut;
    std::string strErr;
};

CVantraResult RunVantra(const std::vector<std::string>& args, const std::string& strInput = {});

// A fresh folder below the system's temporary folder, removed with the object.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    std::filesystem::path Path(const std::string& strName) const { return m_path / strName; }

private:
    std::filesystem::path m_path;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
