#pragma once
// Where the manual lies: a PDF named like the module, next to it.

#include <string>
#include <string_view>

// The module's path with every ".cvx64", then every ".cvx", then every ".ucvx" replaced by ".pdf",
// in that order and with letter case: "/opt/vantramenu.cvx64" gives "/opt/vantramenu.pdf". Paths
// of any length are kept whole.
std::u16string ManualPathOfModule(std::u16string_view strModulePath);
