#pragma once
// The encoding of an item's link and target, read back into the kind it was made with: web address,
// page of the project (with or without a bookmark), e-mail address, local file or smart link.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Indices of the Link To list.
enum ELinkKind : int32_t {
    g_nLinkWebAddress = 0,
    g_nLinkPage = 1,
    g_nLinkEmail = 2,
    g_nLinkFile = 3,
    g_nLinkSmartLink = 4,
};

// Indices of the target list.
enum ETargetKind : int32_t {
    g_nTargetSameWindow = 0,
    g_nTargetNewWindow = 1,
    g_nTargetOther = 2,
};

inline constexpr std::u16string_view g_strChoosePagePrompt = u"Click 'Select' to choose a page";
inline constexpr std::u16string_view g_strWebPrefix = u"http://";
inline constexpr std::u16string_view g_strMailPrefix = u"mailto:";
inline constexpr std::u16string_view g_strFilePrefix = u"file://";

struct CSmartLinkType {
    std::u16string_view strCaption;
    std::u16string_view strLink;
};
inline constexpr std::array<CSmartLinkType, 8> g_SmartLinkTypes = {{
    {u"Parent Page", u"smartlink://parent"},
    {u"Child Page", u"smartlink://child"},
    {u"Next Page", u"smartlink://next"},
    {u"Previous Page ", u"smartlink://previous"},
    {u"Back", u"smartlink://back"},
    {u"Close the current browser window", u"smartlink://close"},
    {u"Print the current page", u"smartlink://print"},
    {u"Reload Page", u"smartlink://reload"},
}};

// The entries of the target value box's list.
inline constexpr std::array<std::u16string_view, 4> g_TargetValues = {u"_blank", u"_self", u"_parent", u"_top"};

// The text before the first ":" in lower case, or empty when the link has no ":".
std::u16string LinkScheme(std::u16string_view strURL);

// The page a page link names: the text after its last "/" without the extension from the last ".".
std::u16string PageNameOfLink(std::u16string_view strURL);

// The link without its bookmark: the text before the first "#", the whole link when it has none.
std::u16string_view LinkWithoutBookmark(std::u16string_view strURL);

// The bookmark of a link: the text after its first "#"; false when it has none.
bool LinkBookmark(std::u16string_view strURL, std::u16string_view& strBookmark);

// The target list entry for a stored target, letter case ignored.
int32_t TargetKindOf(std::u16string_view strTarget);

// The entry of the target value box's list that shows a stored target: the one equal to it without
// regard to letter case, or -1 when the target is shown as typed.
int32_t TargetValueEntryOf(std::u16string_view strTarget);

// The index of a smart link in the table, compared with letter case, or -1.
int32_t SmartLinkTypeOf(std::u16string_view strURL);

// A pasted or typed address that already has a scheme after the prefix the box offered loses the
// doubled prefix: "http://https://x" is "https://x", "mailto:mailto:a@x" is "mailto:a@x". Any other
// text comes back as it is ("http://localhost:8080" too).
std::u16string WithoutDoubledPrefix(std::u16string_view strAddress);

// True for what the web address history keeps: an address that is no e-mail, file or smart link,
// nor a page link of the project.
bool IsWebAddressForHistory(std::u16string_view strAddress);

// The file name a "file" link shows: the text after its first "file://"; for a link of that scheme
// written otherwise ("FILE://", "file:C:\..."), the text after the scheme and any "//".
std::u16string FileNameOfLink(std::u16string_view strURL);
