#pragma once
// The desktop metrics that the controls size themselves by, as the Qt style answers them.

#include "controls/ColorPickerLayout.h"

#include <cstdint>

class QStyle;

// The width of a sunken edge.
int32_t EdgeWidthOf(const QStyle& style);

// Edges and scroll-bar arrows.
CPickerMetrics PickerMetricsOf(const QStyle& style);
