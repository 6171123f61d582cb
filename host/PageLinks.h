#pragma once
// The files a published page asks for, read from the page as written (after "$ID$" is replaced), so
// that what vantra checks is what the browser will load.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CPageLinks {
public:
    // Every src="..." and url('...') of the page, character references decoded, in page order.
    std::vector<std::u16string> m_Resources;
    // The href of every anchor, decoded, in page order: in the menu's markup one anchor per item.
    std::vector<std::u16string> m_Anchors;
};

CPageLinks ReadPageLinks(std::u16string_view strPage);

// The file below the publish folder that a relative link names, each step percent-decoded ("./" and
// "." steps dropped); nothing for a link with a scheme, an absolute one, a bare fragment or query, one
// that would step out of the folder, or one with a step that decodes to a slash or a NUL.
std::optional<std::filesystem::path> LinkedPath(std::u16string_view strLink);
