#pragma once

#include "boundary/HostInterface.h"

// Decodes the module's 24-bit BITMAP resource with that number; null when it is missing or not a
// bitmap this decoder reads (uncompressed, 24 bits a pixel).
HBITMAP LoadToolbarBitmap(int32_t nResourceID);
