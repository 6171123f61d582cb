#pragma once
// The support files a published page loads beside the module's script (jQuery, the icon font), read
// before anything is written, and the page inputs that link to them.

#include "boundary/HostInterface.h"
#include "host/ProjectFile.h"
#include "host/PublishedPage.h"

#include <cstdint>
#include <string>
#include <vector>

// A support file of the module's list and where it goes, relative to the publish folder.
class CSupportCopy {
public:
    std::u16string m_strName;
    std::u16string m_strLink;
    std::vector<uint8_t> m_Bytes;
};

// Every support file the module asks for; a missing one stops the publish before anything is written
// (CHostError), one that vantra does not carry is named as a warning.
std::vector<CSupportCopy> GatherSupportFiles(CExtensionInterface& object, const std::vector<std::u16string>& folders);

// The project's page inputs with the links to the support files as given.
CPageInputs PageInputs(const CProject& project, const std::vector<CSupportCopy>& copies);
