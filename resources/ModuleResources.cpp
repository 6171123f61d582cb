/*
 * Searches the resource table front to back, so the first of several entries with equal type and
 * name wins.
 */
#include "resources/ModuleResources.h"

#include "platform/WideString.h"

const CModuleResource* FindModuleResource(std::u16string_view strType, std::u16string_view strName)
{
    for (const CModuleResource& resource : GetModuleResources()) {
        if (EqualsNoCase(resource.strType, strType) && EqualsNoCase(resource.strName, strName))
            return &resource;
    }
    return nullptr;
}
