/*
 * Loads a shared library and resolves its five exports once, so that later calls go straight
 * through the stored function pointers. The constructor either leaves all five set or throws with
 * the library closed again. An object it creates is deleted by the library's own export, and the
 * destructor gives up the library's handle, so objects must be destroyed before the module.
 */
#include "host/ExtensionModule.h"

#include "host/HostError.h"

#include <dlfcn.h>

CExtensionModule::CExtensionModule(const std::string& strPath) : m_strPath(strPath)
{
    m_hModule = ::dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hModule)
        throw CHostError("cannot load the module: " + std::string(::dlerror()));
    // The destructor does not run for an object whose constructor throws, so a missing export has
    // to close the handle here.
    try {
        m_pfnCreate = reinterpret_cast<PFN_CreateExtensionObject>(Resolve("CreateExtensionObject"));
        m_pfnDelete = reinterpret_cast<PFN_DeleteExtensionObject>(Resolve("DeleteExtensionObject"));
        m_pfnGetDescription = reinterpret_cast<PFN_GetDescription>(Resolve("GetDescription"));
        m_pfnGetToolbarBitmap = reinterpret_cast<PFN_GetToolbarBitmap>(Resolve("GetToolbarBitmap"));
        m_pfnGetToolbarText = reinterpret_cast<PFN_GetToolbarText>(Resolve("GetToolbarText"));
    } catch (...) {
        ::dlclose(m_hModule);
        throw;
    }
}

CExtensionModule::~CExtensionModule()
{
    ::dlclose(m_hModule);
}

void* CExtensionModule::Resolve(const char* pszName)
{
    void* pSymbol = ::dlsym(m_hModule, pszName);
    if (!pSymbol)
        throw CHostError(m_strPath + ": the module does not export " + pszName);
    return pSymbol;
}

CExtensionModule::CObjectPtr CExtensionModule::CreateObject() const
{
    CExtensionInterface* pObject = m_pfnCreate();
    if (!pObject)
        throw CHostError("the module could not create its object");
    return CObjectPtr(pObject, CObjectDeleter{m_pfnDelete});
}

namespace {

std::u16string AskText(PFN_GetDescription pfnGet)
{
    char16_t aBuffer[256];
    // The size is passed in characters, not bytes: 512 / 2 = 256. The return then copies up to the
    // first zero character.
    pfnGet(aBuffer, sizeof aBuffer / sizeof aBuffer[0]);
    return aBuffer;
}

}  // namespace

std::u16string CExtensionModule::GetDescription() const
{
    return AskText(m_pfnGetDescription);
}

std::u16string CExtensionModule::GetToolbarText() const
{
    return AskText(m_pfnGetToolbarText);
}
