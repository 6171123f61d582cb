/*
 * Creates a module's object and moves its settings to and from a byte block by running Serialize
 * on an archive, over a span to load and over a vector to store. For an existing project the block
 * is loaded first and the host's data handed over afterwards, so that the host's values are
 * applied last. For a new one the host's data goes in first and the block is then stored from the
 * object.
 */
#include "host/HostedMenu.h"

#include "boundary/Archive.h"
#include "host/FileIO.h"
#include "host/HostError.h"

// The module must outlive this menu, because the object's deleter calls into it.
CHostedMenu::CHostedMenu(const CExtensionModule& module, CProject project, const std::string& strSource)
    : m_project(std::move(project)), m_pObject(module.CreateObject())
{
    CArchive ar(std::span<const uint8_t>(m_project.m_SettingsBlock));
    try {
        m_pObject->Serialize(ar);
    } catch (const CArchiveException& e) {
        // The archive counts from the start of the block, so the block's offset is added: a
        // failure at byte 20 of a block that starts at 100 is reported as byte 120.
        throw CHostError(strSource + ": damaged settings block at byte " +
                         std::to_string(m_project.m_nBlockOffset + e.m_nOffset) + ": " + e.what());
    }
    if (ar.GetRemaining() != 0)
        throw CHostError(strSource + ": damaged settings block at byte " +
                         std::to_string(m_project.m_nBlockOffset + ar.GetPosition()) + ": " +
                         std::to_string(ar.GetRemaining()) + " bytes follow the end of the settings");
    HandOverHostData();
}

CHostedMenu::CHostedMenu(const CExtensionModule& module, CProject project)
    : m_project(std::move(project)), m_pObject(module.CreateObject())
{
    HandOverHostData();
    m_project.m_SettingsBlock = StoreBlock();
}

void CHostedMenu::HandOverHostData()
{
    if (m_project.m_bHasHostData)
        m_pObject->SetID(m_project.m_nObjectID);
    m_pObject->SetSiteStructure(SiteStructureText(m_project.m_SitePages).c_str());
    m_pObject->Move(&m_project.m_rcObject);
}

namespace {
std::vector<uint8_t> StoredBlock(CExtensionInterface& object)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    object.Serialize(ar);
    // The return hands the vector out before the archive is destroyed, so the flush cannot be left
    // to the end of the scope.
    ar.Flush();
    return bytes;
}
}  // namespace

std::vector<uint8_t> CHostedMenu::StoreBlock()
{
    return StoredBlock(*m_pObject);
}

std::vector<uint8_t> NewObjectBlock(const CExtensionModule& module)
{
    // The temporary object lives until the full expression ends, so it is deleted only after its
    // block is stored.
    return StoredBlock(*module.CreateObject());
}

CProject OpenProjectSource(const std::string& strPath, bool bIsBlock)
{
    if (!bIsBlock)
        return ReadProjectFile(strPath);
    return ProjectOfBlock(ReadWholeFile(strPath, g_nMaxBlockBytes, "settings block"));
}

CProject ProjectOfBlock(std::vector<uint8_t> block)
{
    CProject project;
    project.m_bHasHostData = false;
    project.m_SettingsBlock = std::move(block);
    return project;
}

void CHostedMenu::LoadBlock(std::span<const uint8_t> block)
{
    CArchive ar(block);
    // Only the object changes: m_project keeps its earlier block, and a CArchiveException reaches
    // the caller untranslated.
    m_pObject->Serialize(ar);
}
