/*
 * Keeps the registered properties sheet function for whoever asks later.
 */
#include "EditorSeam.h"

namespace {
// Constant initialisation comes before dynamic initialisers, so it cannot overwrite a registration
// made by one.
PFN_RunPropertiesSheet g_pfnRunPropertiesSheet = nullptr;
}

void SetPropertiesSheet(PFN_RunPropertiesSheet pfnRun)
{
    g_pfnRunPropertiesSheet = pfnRun;
}

PFN_RunPropertiesSheet GetPropertiesSheet()
{
    return g_pfnRunPropertiesSheet;
}
