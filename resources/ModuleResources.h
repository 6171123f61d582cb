#pragma once
// The module's embedded resources: files compiled into the module at build time, found by type and
// name. Names and types compare without regard to letter case, as the platform's resource search does.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct CModuleResource {
    std::u16string_view strType;
    std::u16string_view strName;  // numeric identifiers are written in decimal, "31245"
    std::span<const uint8_t> data;
};

// The table the build generates from resources/ and output/client/.
std::span<const CModuleResource> GetModuleResources();

// Null when no resource has that type and name.
const CModuleResource* FindModuleResource(std::u16string_view strType, std::u16string_view strName);
