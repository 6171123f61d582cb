#pragma once
// Fast path for bench/ModelBench.cpp links_over_walk (at most 2).
// The items of a tree in depth-first pre-order, so that the host's link enumeration finds item n
// at once instead of walking the tree from the top for every number.

#include "model/MenuItem.h"

#include <vector>

class CMenuItemIndex {
public:
    // Forget the order; the next lookup walks the tree again. Every change of the tree's shape
    // (items added, removed, moved or reloaded) must be followed by this.
    void Invalidate() { m_bValid = false; }

    int32_t Count(std::vector<CMenuItem>& topLevel);
    // Null when no item has that number.
    CMenuItem* Find(std::vector<CMenuItem>& topLevel, int32_t nNumber);

private:
    void Build(std::vector<CMenuItem>& topLevel);

    std::vector<CMenuItem*> m_Items;
    bool m_bValid = false;
};
