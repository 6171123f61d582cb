/*
 * Builds the key path of the host's settings and reads and writes single entries there through
 * CUserStore. The two names are looked up in the environment on each call rather than kept, so
 * every access follows their current values.
 */
#include "platform/HostApplication.h"

#include "platform/UserStore.h"
#include "platform/WideString.h"

#include <cstdlib>

namespace {

bool IsKeyName(std::u16string_view strName)
{
    if (strName.empty())
        return false;
    for (const char16_t ch : strName) {
        if (ch == u'\\' || ch < 0x20 || ch == 0x7F || ch == u']')
            return false;
    }
    return true;
}

std::u16string NameFromEnvironment(const char* szVariable, std::u16string_view strDefault)
{
    const char* szValue = std::getenv(szVariable);
    // An unset variable becomes an empty name, which IsKeyName refuses, so it ends in the default
    // like an unusable one.
    const std::u16string strName = szValue != nullptr ? Utf8ToUtf16(szValue) : std::u16string();
    return IsKeyName(strName) ? strName : std::u16string(strDefault);
}

}  // namespace

std::u16string GetHostRegistryKey()
{
    return NameFromEnvironment("VANTRA_REGISTRY_KEY", u"Vantra");
}

std::u16string GetHostProfileName()
{
    return NameFromEnvironment("VANTRA_PROFILE_NAME", u"vantra");
}

std::u16string GetHostKeyPath(std::u16string_view strSubKey)
{
    // With the default names and the sub-key "View" this gives "Software\Vantra\vantra\View".
    std::u16string strPath = u"Software\\" + GetHostRegistryKey() + u"\\" + GetHostProfileName();
    if (!strSubKey.empty())
        strPath += u"\\" + std::u16string(strSubKey);
    return strPath;
}

std::u16string GetProfileString(std::u16string_view strSection, std::u16string_view strEntry,
                                std::u16string_view strDefault)
{
    const std::optional<std::u16string> strValue = CUserStore().ReadValue(GetHostKeyPath(strSection), strEntry);
    // The default stands in only when no value comes back; an empty text that was read is returned
    // as it is.
    return strValue ? *strValue : std::u16string(strDefault);
}

bool WriteProfileString(std::u16string_view strSection, std::u16string_view strEntry, std::u16string_view strValue)
{
    return CUserStore().WriteValue(GetHostKeyPath(strSection), strEntry, strValue) == ERROR_SUCCESS;
}
