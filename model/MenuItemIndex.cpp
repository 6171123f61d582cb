#include "model/MenuItemIndex.h"

#include <limits>
#include <utility>

int32_t CMenuItemIndex::Count(std::vector<CMenuItem>& topLevel)
{
    Build(topLevel);
    // The host counts in 32 bits; a tree larger than that is reported at the largest count it can hold.
    return m_Items.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(m_Items.size());
}

CMenuItem* CMenuItemIndex::Find(std::vector<CMenuItem>& topLevel, int32_t nNumber)
{
    Build(topLevel);
    if (nNumber < 0 || static_cast<size_t>(nNumber) >= m_Items.size())
        return nullptr;
    return m_Items[static_cast<size_t>(nNumber)];
}

void CMenuItemIndex::Build(std::vector<CMenuItem>& topLevel)
{
    if (m_bValid)
        return;
    m_Items.clear();
    // An explicit stack of (list, next position) keeps the walk off the call stack.
    std::vector<std::pair<std::vector<CMenuItem>*, size_t>> stack;
    stack.emplace_back(&topLevel, 0);
    while (!stack.empty()) {
        auto& [pList, nNext] = stack.back();
        if (nNext == pList->size()) {
            stack.pop_back();
            continue;
        }
        CMenuItem& item = (*pList)[nNext++];
        m_Items.push_back(&item);
        if (!item.m_Children.empty())
            stack.emplace_back(&item.m_Children, 0);
    }
    m_bValid = true;
}
