#pragma once
// A drawing context of the screen, for measuring text outside any paint call (the desktop's screen
// device context). Which backend provides it is the module's choice at load time: the module itself
// stays free of any graphics library, and tests put a recording context in its place.

#include "boundary/DrawingContext.h"

#include <memory>

// Null when there is no screen to measure on.
using PFN_CreateScreenContext = std::unique_ptr<CDrawingContext> (*)();

void SetScreenContextFactory(PFN_CreateScreenContext pfnCreate);

// A new screen context, or null when no factory is set or the factory has no screen.
std::unique_ptr<CDrawingContext> CreateScreenContext();
