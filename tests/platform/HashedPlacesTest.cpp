#include "platform/HashedPlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items whose hashes crowd the last slots of every table size, so that their runs wrap around the end
// while the table grows, mixed with items that share a hash and differ only in their key.
TEST(HashedPlaces, EveryItemIsFoundAtItsPlaceThroughEachGrowth)
{
    std::vector<std::pair<uint64_t, std::string>> items;
    for (uint32_t n = 0; n < 600; ++n) {
        const uint64_t nHash = n % 3 == 0 ? 0xFFFFFFFFu - n % 5 : n % 3 == 1 ? 42 : uint64_t{n} * 0x9E3779B97F4A7C15u;
        items.emplace_back(nHash, "key" + std::to_string(n));
    }
    CHashedPlaces places;
    auto find = [&](uint64_t nHash, const std::string& strKey) {
        return places.Find(nHash, [&](size_t nPlace) { return items[nPlace].second == strKey; });
    };
    for (size_t nAdded = 0; nAdded < items.size(); ++nAdded) {
        EXPECT_EQ(find(items[nAdded].first, items[nAdded].second), CHashedPlaces::npos) << nAdded;
        places.Add(items[nAdded].first, nAdded);
        for (size_t n = 0; n <= nAdded; ++n)
            ASSERT_EQ(find(items[n].first, items[n].second), n) << "after " << nAdded << " added";
    }
    EXPECT_EQ(find(42, "key0"), CHashedPlaces::npos);
}

}  // namespace
