#pragma once
// The per-user store: the registry below HKEY_CURRENT_USER and the host application's settings
// store, with the same key paths, value names and value texts (UserStoreFormat.h gives the text).
// It lives in one file of the user's configuration folder; every write replaces that file whole
// (AtomicFile.h) under a lock, so that a crash or a second process never leaves a half-written
// store. A store that cannot be read or written makes the calls fail with the registry's error
// codes; nothing else happens.

#include "platform/UserStoreFormat.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The registry's error codes.
constexpr int32_t ERROR_SUCCESS = 0;
constexpr int32_t ERROR_FILE_NOT_FOUND = 2;
constexpr int32_t ERROR_ACCESS_DENIED = 5;
constexpr int32_t ERROR_INVALID_HANDLE = 6;
constexpr int32_t ERROR_MORE_DATA = 234;
constexpr int32_t ERROR_BADKEY = 1010;

// The registry's roots; the store holds the one below the current user.
using HKEY = uintptr_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;

class CUserStore {
public:
    // $XDG_CONFIG_HOME/vantra/user-store.reg, with ~/.config when XDG_CONFIG_HOME is unset or not
    // absolute; empty when neither is known.
    static std::filesystem::path DefaultPath();

    explicit CUserStore(std::filesystem::path path = DefaultPath());

    const std::filesystem::path& GetPath() const { return m_Path; }

    // Opens the key, creating it when it is new: ERROR_SUCCESS, or ERROR_ACCESS_DENIED when the
    // store cannot be written (opening an existing key needs that too, as with all access rights).
    int32_t CreateKey(std::u16string_view strKeyPath);
    // Nothing when the key, the value or a readable store is missing.
    std::optional<std::u16string> ReadValue(std::u16string_view strKeyPath, std::u16string_view strName) const;
    // Every value of the key in stored order; nothing when the key or a readable store is missing.
    std::optional<std::vector<CStoreValue>> ReadKey(std::u16string_view strKeyPath) const;
    int32_t WriteValue(std::u16string_view strKeyPath, std::u16string_view strName, std::u16string_view strValue);

    // Stores larger than this are not read, and so never rewritten from a part of them.
    static constexpr uintmax_t g_nMaxStoreBytes = 16u << 20;

private:
    std::optional<CUserStoreDocument> Load() const;
    // Reads, changes and writes the store under its lock.
    bool Update(const std::function<void(CUserStoreDocument&)>& change);
    // The file a write replaces: a store that is a symbolic link stays one, and its target is
    // replaced, as a project saved through a link is. Nothing when the link cannot be followed.
    std::optional<std::filesystem::path> WrittenFile() const;

    std::filesystem::path m_Path;
};
