/*
 * Holds one factory pointer, null until it is set, and calls it anew for each context requested.
 */
#include "platform/ScreenContext.h"

namespace {

PFN_CreateScreenContext g_pfnCreateScreenContext = nullptr;

}  // namespace

void SetScreenContextFactory(PFN_CreateScreenContext pfnCreate)
{
    g_pfnCreateScreenContext = pfnCreate;
}

std::unique_ptr<CDrawingContext> CreateScreenContext()
{
    return g_pfnCreateScreenContext ? g_pfnCreateScreenContext() : nullptr;
}
