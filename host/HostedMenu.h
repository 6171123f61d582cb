#pragma once
// One menu object of a project, created by the module and loaded from the project's settings block.

#include "host/ExtensionModule.h"
#include "host/ProjectFile.h"

#include <span>
#include <string>

class CHostedMenu {
public:
    // strSource names the project or block file in messages. Raises CHostError when the block is
    // damaged: it ends early, or bytes follow what the object reads of it.
    CHostedMenu(const CExtensionModule& module, CProject project, const std::string& strSource);
    // A new object in its default state, placed in the project's frame.
    CHostedMenu(const CExtensionModule& module, CProject project);

    CExtensionInterface& Object() { return *m_pObject; }
    CProject& Project() { return m_project; }

    // The object's settings as Serialize stores them now.
    std::vector<uint8_t> StoreBlock();
    // Loads a block the module has stored into the object, as a project is opened.
    void LoadBlock(std::span<const uint8_t> block);

private:
    void HandOverHostData();

    CProject m_project;
    CExtensionModule::CObjectPtr m_pObject;
};

// The settings block of a new object of the module, as it stores it before the host hands it anything.
std::vector<uint8_t> NewObjectBlock(const CExtensionModule& module);

// A project file, or with bIsBlock a raw settings block ("-" for standard input) in a new project frame.
CProject OpenProjectSource(const std::string& strPath, bool bIsBlock);
// A new project frame around a raw settings block; its object keeps the identifier stored in the block.
CProject ProjectOfBlock(std::vector<uint8_t> block);
