#pragma once
// The places of items in a caller's array, found by a hash of their key and the caller's own
// comparison: one small slot per item in an open-addressed table rather than a node and a copy of
// the key each, so that very many items are indexed in time that grows with their number and with
// few misses of the cache.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CHashedPlaces {
public:
    static constexpr size_t npos = SIZE_MAX;

    // The place of an item whose key hashes to nHash and for which isMatch(place) holds, or npos.
    template <typename TMatch> size_t Find(uint64_t nHash, TMatch isMatch) const
    {
        if (m_Slots.empty())
            return npos;
        const auto nShortHash = static_cast<uint32_t>(nHash);
        for (size_t n = nShortHash & Mask(); m_Slots[n].nPlace != 0; n = (n + 1) & Mask())
            if (m_Slots[n].nHash == nShortHash && isMatch(m_Slots[n].nPlace - 1))
                return m_Slots[n].nPlace - 1;
        return npos;
    }

    // Asks for the memory that Find and Add with this hash will read first. In a table larger than the
    // cache that read waits for memory, which a caller can spend on other work in the meantime. Always
    // inlined: GCC takes a call that does nothing but prefetch for one without effect, and drops it.
    [[gnu::always_inline]] void Prefetch(uint64_t nHash) const
    {
        if (!m_Slots.empty())
            __builtin_prefetch(&m_Slots[static_cast<uint32_t>(nHash) & Mask()]);
    }

    // Adds a place (below 2^32 - 1); the caller has found no equal item there.
    void Add(uint64_t nHash, size_t nPlace)
    {
        if ((m_nCount + 1) * 2 > m_Slots.size())
            Grow();
        Place({static_cast<uint32_t>(nHash), static_cast<uint32_t>(nPlace + 1)});
        ++m_nCount;
    }

private:
    struct CSlot {
        uint32_t nHash;
        uint32_t nPlace;  // the item's place plus one; 0 for a free slot
    };

    size_t Mask() const { return m_Slots.size() - 1; }

    void Place(CSlot slot)
    {
        size_t n = slot.nHash & Mask();
        while (m_Slots[n].nPlace != 0)
            n = (n + 1) & Mask();
        m_Slots[n] = slot;
    }

    // Twice the slots, each item placed again by the hash its slot keeps.
    void Grow()
    {
        std::vector<CSlot> old = std::move(m_Slots);
        m_Slots.assign(std::max<size_t>(16, old.size() * 2), CSlot{0, 0});
        for (const CSlot& slot : old)
            if (slot.nPlace != 0)
                Place(slot);
    }

    std::vector<CSlot> m_Slots;
    size_t m_nCount = 0;
};
