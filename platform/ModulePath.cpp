#include "platform/ModulePath.h"

#include "platform/WideString.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {
// Any object of this file lies in the loaded file that holds the platform's code.
const char g_cModuleAnchor = 0;
}  // namespace

std::u16string GetModuleFilePath()
{
    Dl_info info{};
    if (dladdr(&g_cModuleAnchor, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    std::error_code error;
    // A module opened by a relative name reports that name; the working folder has not moved since.
    const std::filesystem::path path = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::u16string() : Utf8ToUtf16(path.string());
}
