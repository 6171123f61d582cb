#pragma once
// Large buffers that are about to be written from end to end (a block being built, a text being
// exported) are backed by the system's large pages where it has them, so that mapping the memory in
// costs a fault per 2 MiB rather than per 4 KiB.

#include <cstddef>

// Asks for large pages for the whole pages that lie within the nBytes at pData; a hint that may go
// unheeded, and a buffer smaller than a large page is left as it is.
void AdviseLargePages(void* pData, size_t nBytes);
