#pragma once
// Where the help manual lies: the module's own path with its extension made ".pdf".

#include <string>
#include <string_view>

// Every ".cvx64", then every ".cvx", then every ".ucvx" becomes ".pdf", letter case significant.
std::u16string ManualPathOf(std::u16string_view strModulePath);
