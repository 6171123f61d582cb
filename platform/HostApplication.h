#pragma once
// What the module takes from the host's application object: its registry key name and profile
// name, under which the host keeps its settings store. The host process gives them in its
// environment, VANTRA_REGISTRY_KEY and VANTRA_PROFILE_NAME (vantra's settings); without them the
// names are "Vantra" and "vantra". A name holding a backslash, or a control character, would reach
// into another key, and is replaced by its default.
//
// The host's settings store is the per-user store's key "Software\KEY\PROFILE\SECTION", one value
// per entry, as the platform keeps an application's profile in the registry.

#include <string>
#include <string_view>

std::u16string GetHostRegistryKey();
std::u16string GetHostProfileName();

// "Software\KEY\PROFILE" followed by "\" and strSubKey when one is given.
std::u16string GetHostKeyPath(std::u16string_view strSubKey);

// The entry's text, or strDefault when the store has none or cannot be read.
std::u16string GetProfileString(std::u16string_view strSection, std::u16string_view strEntry,
                                std::u16string_view strDefault = {});
// False when the store cannot be written; the caller passes over it.
bool WriteProfileString(std::u16string_view strSection, std::u16string_view strEntry, std::u16string_view strValue);
