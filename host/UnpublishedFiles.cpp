/*
 * Finds the local files a page links to whose copies are not in the publish folder. The object's
 * links are paired by position with the anchors of the markup, so the two must come in the same
 * order. For a file link, the anchor's address is decoded from markup, then from percent encoding,
 * and the file it leads to is compared with the source.
 */
#include "UnpublishedFiles.h"

#include "WideString.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

namespace {

constexpr std::u16string_view kFileScheme = u"file://";
// Matched literally, so an anchor counts only when href is its first attribute, written just like
// this.
constexpr std::u16string_view kAnchorStart = u"<a href=\"";

// The character that a reference's name ("amp", "#34", "#x22") stands for.
std::optional<char32_t> ReferenceValue(std::u16string_view strName)
{
    // Names are compared exactly, letter case included.
    static constexpr std::pair<std::u16string_view, char16_t> kNamed[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto& [strKnown, ch] : kNamed)
        if (strName == strKnown)
            return ch;
    if (strName.size() < 2 || strName[0] != u'#')
        return std::nullopt;
    const bool bHex = strName[1] == u'x' || strName[1] == u'X';
    const std::u16string_view strDigits = strName.substr(bHex ? 2 : 1);
    if (strDigits.empty())
        return std::nullopt;
    char32_t cpValue = 0;
    for (const char16_t ch : strDigits) {
        const int nDigit = ch >= u'0' && ch <= u'9'           ? ch - u'0'
                           : bHex && ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                           : bHex && ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                                                              : -1;
        if (nDigit < 0)
            return std::nullopt;
        // "#x22" goes from 2 to 2 * 16 + 2 = 34, the double quote. The limit is tested after each
        // digit, so a long run of digits cannot overflow the 32-bit value.
        cpValue = cpValue * (bHex ? 16 : 10) + static_cast<char32_t>(nDigit);
        if (cpValue > 0x10FFFF)
            return std::nullopt;
    }
    return cpValue;
}

// An attribute value with its character references decoded; anything else stays as it is.
std::u16string DecodeAttribute(std::u16string_view strValue)
{
    std::u16string strOut;
    for (size_t n = 0; n < strValue.size(); ++n) {
        // The name runs to the next semicolon, however far. In "a & b;" it is " b", which is no
        // reference, so the ampersand is kept and reading goes on right after it.
        const size_t nSemicolon = strValue[n] == u'&' ? strValue.find(u';', n) : std::u16string_view::npos;
        const std::optional<char32_t> cp = nSemicolon == std::u16string_view::npos
                                               ? std::nullopt
                                               : ReferenceValue(strValue.substr(n + 1, nSemicolon - n - 1));
        if (!cp) {
            strOut += strValue[n];
            continue;
        }
        AppendCodePoint(strOut, *cp);
        // The loop's own increment then steps past the semicolon.
        n = nSemicolon;
    }
    return strOut;
}

// The href of every anchor of the markup, in order.
std::vector<std::u16string> AnchorLinks(std::u16string_view strMarkup)
{
    std::vector<std::u16string> links;
    for (size_t nAt = strMarkup.find(kAnchorStart); nAt != std::u16string_view::npos;
         nAt = strMarkup.find(kAnchorStart, nAt)) {
        nAt += kAnchorStart.size();
        // A quote inside the value has to be written as a reference, so the first raw one ends it;
        // decoding must therefore wait until the value is cut out. An unclosed value ends the
        // search, keeping the links found so far.
        const size_t nEnd = strMarkup.find(u'"', nAt);
        if (nEnd == std::u16string_view::npos)
            break;
        links.push_back(DecodeAttribute(strMarkup.substr(nAt, nEnd - nAt)));
        nAt = nEnd;
    }
    return links;
}

// The file path a relative address names: each %XX stands for the byte it encodes.
std::string PercentDecoded(const std::string& strAddress)
{
    std::string strOut;
    for (size_t n = 0; n < strAddress.size(); ++n) {
        // "%20" becomes a blank, while a percent sign without two hexadecimal digits after it is
        // copied as it stands. The digit tests also keep std::stoi from throwing.
        if (strAddress[n] == '%' && n + 2 < strAddress.size() && std::isxdigit(static_cast<unsigned char>(strAddress[n + 1])) &&
            std::isxdigit(static_cast<unsigned char>(strAddress[n + 2]))) {
            strOut += static_cast<char>(std::stoi(strAddress.substr(n + 1, 2), nullptr, 16));
            n += 2;
            continue;
        }
        strOut += strAddress[n];
    }
    return strOut;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code error;
    // Resolves symbolic links and ".." first, so the comparison is between real locations;
    // weakly_canonical also accepts a path whose last parts do not exist.
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    // Compares whole path components, so "/out2" is not inside "/out". A folder written with a
    // trailing slash ends in an empty component, which the second condition allows for.
    const auto [itFolder, itPath] = std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
    return itFolder == realFolder.end() || (std::next(itFolder) == realFolder.end() && itFolder->empty());
}

// A copy arrived when the page's link leads to a file inside the folder as large as the source.
bool HasArrived(std::u16string_view strLink, std::u16string_view strHref, const std::filesystem::path& folder)
{
    // Only an address relative to the page can name a copy in the folder; an anchor still holding
    // the file link itself fails here.
    if (!strHref.starts_with(u"./"))
        return false;
    const std::filesystem::path copy = folder / std::filesystem::path(PercentDecoded(Utf16ToUtf8(strHref.substr(2))));
    // The caller passes only links that contain the scheme, so the position is valid. The path is
    // what follows it, taken without percent decoding.
    const size_t nScheme = strLink.find(kFileScheme);
    const std::filesystem::path source(Utf16ToUtf8(strLink.substr(nScheme + kFileScheme.size())));
    std::error_code error;
    // A source that is gone or is no regular file also counts as not arrived.
    if (!std::filesystem::is_regular_file(source, error) || !std::filesystem::is_regular_file(copy, error) ||
        !IsInside(copy, folder))
        return false;
    const uintmax_t nSourceSize = std::filesystem::file_size(source, error);
    return !error && std::filesystem::file_size(copy, error) == nSourceSize && !error;
}

}  // namespace

std::vector<CUnpublishedFile> FindUnpublishedFiles(CExtensionInterface& object, std::u16string_view strMarkup,
                                                   const std::filesystem::path& folder)
{
    const std::vector<std::u16string> hrefs = AnchorLinks(strMarkup);
    std::vector<CUnpublishedFile> missing;
    const int32_t nCount = object.GetURLCount();
    for (int32_t n = 0; n < nCount; ++n) {
        std::u16string strLink = object.GetURL(n);
        if (strLink.find(kFileScheme) == std::u16string::npos)
            continue;
        // The index advances for links of other schemes too, which keeps the pairing with hrefs in
        // step. A file link beyond the last anchor is reported as missing.
        const size_t nIndex = static_cast<size_t>(n);
        if (nIndex >= hrefs.size() || !HasArrived(strLink, hrefs[nIndex], folder))
            missing.push_back({n, std::move(strLink)});
    }
    return missing;
}
