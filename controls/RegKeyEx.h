#pragma once
// A registry key below HKEY_CURRENT_USER, held open from Create to Close, over the per-user store.
// Its values are read once when the key is opened, so that reading any number of them costs one
// pass over the store; writes go to the store at once.
//
//     CRegKeyEx key;
//     if (key.Create(HKEY_CURRENT_USER, u"Software\\Vantra\\vantra\\URL_History") == ERROR_SUCCESS) {
//         char16_t szValue[260];
//         uint32_t nBytes = sizeof szValue;
//         if (key.QueryValue(szValue, u"URL_History0", &nBytes) == ERROR_SUCCESS) ...
//     }

#include "platform/UserStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class CRegKeyEx {
public:
    CRegKeyEx() = default;
    explicit CRegKeyEx(CUserStore store) : m_Store(std::move(store)) {}
    ~CRegKeyEx() { Close(); }
    CRegKeyEx(const CRegKeyEx&) = delete;
    CRegKeyEx& operator=(const CRegKeyEx&) = delete;

    // Creates or opens the key with all access rights. On success a key held before is closed and
    // this one held; on failure the held key stays. Answers the registry's error code.
    int32_t Create(HKEY hKeyParent, std::u16string_view strKeyName);
    // Reads a string value into szValue, *pnBytes in and out in bytes with the terminating zero, as
    // the registry does: ERROR_MORE_DATA (and the bytes needed) when it does not fit,
    // ERROR_FILE_NOT_FOUND when there is no such value, ERROR_INVALID_HANDLE when no key is held.
    int32_t QueryValue(char16_t* szValue, std::u16string_view strValueName, uint32_t* pnBytes) const;
    // Writes a string value; errors are ignored, as the history ignores them.
    void SetValue(std::u16string_view strValue, std::u16string_view strValueName);
    void Close();

    bool IsOpen() const { return m_strKeyPath.has_value(); }

private:
    CUserStore m_Store;
    std::optional<std::u16string> m_strKeyPath;                   // the held key; none while closed
    std::unordered_map<std::u16string, std::u16string> m_Values;  // by lower-cased name
};
