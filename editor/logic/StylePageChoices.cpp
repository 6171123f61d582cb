/*
 * Answers the style page's questions about font names and sizes from plain lists, which it leaves
 * unchanged. FontEntryToShow and IsInstalledFont share one prefix search, so they agree on whether
 * a stored name is matched. FontSizeTexts keeps the order of g_aFontSizes, so an index from
 * FontSizeIndex fits its texts too.
 */
#include "editor/logic/StylePageChoices.h"

#include "platform/WideString.h"

#include <algorithm>

namespace {

bool BeginsWithNoCase(std::u16string_view strText, std::u16string_view strPrefix)
{
    return strText.size() >= strPrefix.size() && EqualsNoCase(strText.substr(0, strPrefix.size()), strPrefix);
}

// The first entry from nStart on, wrapping round to the ones before it, that begins with strPrefix:
// the combo box's own prefix search.
int FindPrefix(const std::vector<std::u16string>& entries, std::u16string_view strPrefix, size_t nStart)
{
    // With three entries and nStart 1 the order is 1, 2, 0. An empty list skips the loop, so the
    // modulo never divides by zero; an empty prefix matches the entry at nStart.
    for (size_t n = 0; n < entries.size(); ++n) {
        const size_t nEntry = (nStart + n) % entries.size();
        if (BeginsWithNoCase(entries[nEntry], strPrefix))
            return static_cast<int>(nEntry);
    }
    return -1;
}

}  // namespace

std::vector<std::u16string> FontSizeTexts()
{
    std::vector<std::u16string> texts;
    for (const int32_t nSize : g_aFontSizes)
        texts.push_back(FormatDecimal(nSize));
    return texts;
}

int FontSizeIndex(int32_t nSize)
{
    // Only an exact size counts: 10 gives 4, while 17 gives -1.
    const auto it = std::find(g_aFontSizes.begin(), g_aFontSizes.end(), nSize);
    return it == g_aFontSizes.end() ? -1 : static_cast<int>(it - g_aFontSizes.begin());
}

int FontEntryToShow(const std::vector<std::u16string>& entries, std::u16string_view strStored)
{
    if (entries.empty())
        return -1;
    const int nStored = FindPrefix(entries, strStored, 0);
    return nStored >= 0 ? nStored : FindPrefix(entries, u"Arial", 1);
}

bool IsInstalledFont(const std::vector<std::u16string>& entries, std::u16string_view strStored)
{
    return FindPrefix(entries, strStored, 0) >= 0;
}

std::u16string NotInstalledFontEntry(std::u16string_view strStored)
{
    return std::u16string(strStored) + u" (not installed)";
}
