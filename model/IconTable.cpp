/*
 * Looks up glyphs in g_IconTable, by name with a linear scan or by position with a bounds check,
 * and copies out its names.
 */
#include "model/IconTable.h"

std::u16string GlyphByName(std::u16string_view strName)
{
    // The first match wins if a name occurs twice.
    for (const CIconEntry& entry : g_IconTable) {
        if (entry.strName == strName)
            return std::u16string(1, entry.chCodePoint);
    }
    return {};
}

std::u16string GlyphByPosition(int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= g_nIconCount)
        return {};
    return std::u16string(1, g_IconTable[nIndex].chCodePoint);
}

std::vector<std::u16string> IconNames()
{
    std::vector<std::u16string> names;
    names.reserve(g_nIconCount);
    for (const CIconEntry& entry : g_IconTable)
        names.emplace_back(entry.strName);
    return names;
}
