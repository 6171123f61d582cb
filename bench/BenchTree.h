#pragma once
// A large menu for benchmarks: four levels, captions of 10 to 30 characters, a third of the items
// with links. VANTRA_BENCH_QUICK shrinks it so that a smoke run stays short.

#include "model/MenuItem.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

inline bool IsQuickBenchRun()
{
    const char* pszQuick = std::getenv("VANTRA_BENCH_QUICK");
    return pszQuick && *pszQuick && *pszQuick != '0';
}

// Items of the tree's four levels, each level's count per parent.
inline std::vector<size_t> BenchTreeFanOut()
{
    return IsQuickBenchRun() ? std::vector<size_t>{4, 5, 10, 10} : std::vector<size_t>{10, 10, 100, 99};
}

inline std::u16string BenchText(std::mt19937& random, size_t nMin, size_t nMax)
{
    std::uniform_int_distribution<size_t> length(nMin, nMax);
    std::uniform_int_distribution<int> letter(0, 25);
    std::u16string strText(length(random), u'a');
    for (char16_t& ch : strText)
        ch = static_cast<char16_t>(u'a' + letter(random));
    return strText;
}

inline void FillBenchLevel(std::vector<CMenuItem>& items, const std::vector<size_t>& fanOut, size_t nLevel,
                           std::mt19937& random, size_t& nCounter)
{
    items.resize(fanOut[nLevel]);
    for (CMenuItem& item : items) {
        item.m_strText = BenchText(random, 10, 30);
        if (nCounter++ % 3 == 0)
            item.m_strURL = u"https://example.org/" + BenchText(random, 5, 20) + u".html";
        if (nLevel + 1 < fanOut.size())
            FillBenchLevel(item.m_Children, fanOut, nLevel + 1, random, nCounter);
    }
}

inline std::vector<CMenuItem> MakeBenchTree(const std::vector<size_t>& fanOut = BenchTreeFanOut())
{
    std::mt19937 random(42);
    std::vector<CMenuItem> items;
    size_t nCounter = 0;
    FillBenchLevel(items, fanOut, 0, random, nCounter);
    return items;
}
