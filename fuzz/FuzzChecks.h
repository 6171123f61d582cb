#pragma once
// What the fuzz targets share: storing and loading through the archive, and checks whose failure
// libFuzzer records as a finding, with the input that caused it.

#include "boundary/Archive.h"
#include "tests/support/StoredBytes.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

// A broken promise of the code under test: says which and stops, as a crash would.
inline void Require(bool bHolds, const char* pszWhat)
{
    if (bHolds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", pszWhat);
    std::abort();
}

enum class ELoadResult { whole, trailingBytes, refused };

// Loads through Serialize; a damaged input is refused with the archive's error and nothing else.
template <typename TObject> ELoadResult LoadBytes(TObject& object, std::span<const uint8_t> bytes)
{
    CArchive ar(bytes);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException&) {
        return ELoadResult::refused;
    }
    return ar.GetRemaining() == 0 ? ELoadResult::whole : ELoadResult::trailingBytes;
}

// The promise every reader makes: what it stores, it loads again whole, and that second load stores
// the very same bytes.
template <typename TObject> void RequireStableRoundTrip(TObject& loaded)
{
    const std::vector<uint8_t> stored = StoredBytes(loaded);
    TObject reloaded;
    Require(LoadBytes(reloaded, stored) == ELoadResult::whole, "stored bytes load again whole");
    Require(StoredBytes(reloaded) == stored, "stored bytes, loaded again, store the same bytes");
}
