#pragma once

#include "boundary/DrawingContext.h"

#include <memory>

// A context for measuring on the screen: a one-pixel surface at the primary screen's resolution.
// Null when the process runs no QGuiApplication, and so has no screen.
std::unique_ptr<CDrawingContext> CreateQtScreenContext();
