#pragma once
// Numbers stored little-endian in files the module and vantra read themselves (bitmaps, projects),
// assembled byte by byte whatever the machine's own order.

#include <cstddef>
#include <cstdint>

template <typename T> T ReadLittleEndian(const uint8_t* pBytes)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(static_cast<T>(pBytes[i]) << (8 * i)));
    return value;
}
