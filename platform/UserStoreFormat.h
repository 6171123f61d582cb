#pragma once
// The text of the per-user store, which stands in for the registry below HKEY_CURRENT_USER (and so
// for the host application's settings store, which lives there too). It reads like a registry
// export, UTF-8, one key a section:
//
//     [Software\Vantra\vantra\URL_History]
//     "URL_History0"="https://example.com/|"
//
// Inside quotes "\\", "\"", "\n", "\r", "\t" and "\uHHHH" (any UTF-16 code unit) are escapes, so
// that every value text survives byte for byte. The file is outside input: lines that are not of
// this form are kept as they stand and written back unchanged, so a damaged store loses nothing.
// Key paths and value names compare without regard to letter case, as the registry's do.

#include "platform/HashedPlaces.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct CStoreValue {
    std::u16string strName;
    std::u16string strValue;
};

// A line of a key: a value, or a line kept as it was read.
using CStoreLine = std::variant<CStoreValue, std::string>;

struct CStoreKey {
    std::u16string strPath;
    std::vector<CStoreLine> lines;
};

class CUserStoreDocument {
public:
    const CStoreKey* FindKey(std::u16string_view strPath) const;
    const CStoreValue* FindValue(std::u16string_view strPath, std::u16string_view strName) const;
    // Adds the key at the end when it is new; its path keeps the letter case first written.
    CStoreKey& AddKey(std::u16string_view strPath);
    // Replaces the value, or adds it at the end of its key (added too when new).
    void SetValue(std::u16string_view strPath, std::u16string_view strName, std::u16string_view strValue);

    std::vector<std::string> m_Preamble;  // lines before the first key, kept as read
    std::vector<CStoreKey> m_Keys;

private:
    // Where each key lies in m_Keys, by a hash of its lower-cased path: a store of many keys is read
    // without comparing each key with every one before it.
    CHashedPlaces m_KeyAt;
};

CUserStoreDocument ParseUserStore(std::string_view strText);
std::string WriteUserStore(const CUserStoreDocument& document);

// A key path the text can hold: not empty, no line break, no "]" that would end its section early
// (a path ending in "]" would still read back, but no registry path needs one).
bool IsStorableKeyPath(std::u16string_view strPath);
