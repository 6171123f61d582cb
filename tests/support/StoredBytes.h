#pragma once
// The bytes that Serialize stores of an object or an item, for tests, benchmarks and fuzz targets.

#include "boundary/Archive.h"

#include <cstdint>
#include <vector>

template <typename TStored> std::vector<uint8_t> StoredBytes(TStored& stored)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    stored.Serialize(ar);
    ar.Flush();
    return bytes;
}
