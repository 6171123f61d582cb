/*
 * Turns a BMP file held among the module's resources into one heap block: a CToolbarBitmap header
 * with the pixel rows right behind it. The header fields are checked first, then the extent of the
 * pixel data against the resource, and only then is memory taken and the rows copied top down.
 * Input that fails a check gives null before anything is allocated.
 */
#include "extension/qtwidgets/ToolbarBitmap.h"

#include "platform/ByteOrder.h"
#include "platform/WideString.h"
#include "resources/ModuleResources.h"

#include <cstring>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;

}  // namespace

HBITMAP LoadToolbarBitmap(int32_t nResourceID)
{
    const CModuleResource* pResource = FindModuleResource(u"BITMAP", FormatDecimal(nResourceID));
    if (!pResource || pResource->data.size() < kFileHeaderBytes + kInfoHeaderBytes)
        return nullptr;
    const uint8_t* pFile = pResource->data.data();
    if (pFile[0] != 'B' || pFile[1] != 'M')
        return nullptr;
    const uint8_t* pInfo = pFile + kFileHeaderBytes;
    const uint32_t nPixelOffset = ReadLittleEndian<uint32_t>(pFile + 10);
    const auto nWidth = static_cast<int32_t>(ReadLittleEndian<uint32_t>(pInfo + 4));
    const auto nRawHeight = static_cast<int32_t>(ReadLittleEndian<uint32_t>(pInfo + 8));
    const uint16_t nBitCount = ReadLittleEndian<uint16_t>(pInfo + 14);
    const uint32_t nCompression = ReadLittleEndian<uint32_t>(pInfo + 16);
    // The limits also bound the arithmetic below: at most 1024 rows of 3072 bytes, and a height
    // that can be negated without overflow.
    if (nBitCount != 24 || nCompression != 0 || nWidth <= 0 || nWidth > 1024 || nRawHeight == 0 || nRawHeight > 1024 ||
        nRawHeight < -1024)
        return nullptr;
    // A positive height stores the rows bottom up.
    const bool bBottomUp = nRawHeight > 0;
    const int32_t nHeight = bBottomUp ? nRawHeight : -nRawHeight;
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 + 3 = 18, masked down to 16.
    const size_t nStride = (static_cast<size_t>(nWidth) * 3 + 3) & ~size_t{3};
    const size_t nPixelBytes = nStride * static_cast<size_t>(nHeight);
    // The offset is compared first, so that the unsigned subtraction after it cannot wrap around.
    if (nPixelOffset > pResource->data.size() || pResource->data.size() - nPixelOffset < nPixelBytes)
        return nullptr;

    void* pBlock = std::malloc(sizeof(CToolbarBitmap) + nPixelBytes);
    if (!pBlock)
        return nullptr;
    auto* pBitmap = static_cast<CToolbarBitmap*>(pBlock);
    pBitmap->nWidth = nWidth;
    pBitmap->nHeight = nHeight;
    pBitmap->nBitsPerPixel = 24;
    pBitmap->nStride = static_cast<int32_t>(nStride);
    pBitmap->pBits = reinterpret_cast<uint8_t*>(pBitmap + 1);
    for (int32_t nRow = 0; nRow < nHeight; ++nRow) {
        // With 3 rows stored bottom up, output row 0 is read from source row 2.
        const int32_t nSourceRow = bBottomUp ? nHeight - 1 - nRow : nRow;
        std::memcpy(pBitmap->pBits + nStride * static_cast<size_t>(nRow),
                    pFile + nPixelOffset + nStride * static_cast<size_t>(nSourceRow), nStride);
    }
    return pBitmap;
}
