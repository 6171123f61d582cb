// Built, not run: the headers that cross between a host and the module, as a host that keeps to
// C++17 reads them, warnings as errors. A word that needs a newer standard or one compiler's
// extension fails the build here.
#include "boundary/Archive.h"
#include "boundary/BoundaryExport.h"
#include "boundary/DrawingContext.h"
#include "boundary/HostInterface.h"
#include "boundary/Rect.h"

#if __cplusplus != 201703L
#error "this check must be compiled as C++17"
#endif

// What a host does with the types: reads a block, compares rectangles, finds the exports.
bool ReadsLikeAHost(const std::vector<uint8_t>& block, const CRect& rcObject, const CFontDescription& font)
{
    CArchive ar(block.data(), block.size());
    int32_t nVersion = 0;
    ar >> nVersion;
    const PFN_CreateExtensionObject pfnCreate = nullptr;
    return nVersion > 100 && rcObject != CRect{} && font == CFontDescription{} && pfnCreate == nullptr;
}
