#pragma once
// The module as the host loads it: dlopen, the five exports, nothing else.

#include "boundary/HostInterface.h"

#include <memory>
#include <string>

class CExtensionModule {
public:
    // Raises CHostError when the module or one of its exports cannot be found.
    explicit CExtensionModule(const std::string& strPath);
    ~CExtensionModule();

    CExtensionModule(const CExtensionModule&) = delete;
    CExtensionModule& operator=(const CExtensionModule&) = delete;

    struct CObjectDeleter {
        PFN_DeleteExtensionObject pfnDelete;
        void operator()(CExtensionInterface* pObject) const { pfnDelete(pObject); }
    };
    using CObjectPtr = std::unique_ptr<CExtensionInterface, CObjectDeleter>;

    CObjectPtr CreateObject() const;
    std::u16string GetDescription() const;
    std::u16string GetToolbarText() const;
    HBITMAP GetToolbarBitmap() const { return m_pfnGetToolbarBitmap(); }

    const std::string& Path() const { return m_strPath; }

private:
    void* Resolve(const char* pszName);

    void* m_hModule = nullptr;
    std::string m_strPath;
    PFN_CreateExtensionObject m_pfnCreate = nullptr;
    PFN_DeleteExtensionObject m_pfnDelete = nullptr;
    PFN_GetDescription m_pfnGetDescription = nullptr;
    PFN_GetToolbarBitmap m_pfnGetToolbarBitmap = nullptr;
    PFN_GetToolbarText m_pfnGetToolbarText = nullptr;
};
