#pragma once

#include <cstdint>

// A rectangle in logical units; right and bottom lie just outside it.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const CRect&, const CRect&) = default;
};

// An opaque native window id; 0 for none.
using HWindow = uintptr_t;
