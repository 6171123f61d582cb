/*
 * Asks the Qt style for its frame width and scroll-bar extent and enters each twice in the
 * picker's metrics.
 */
#include "controls/ControlMetrics.h"

#include <QStyle>

int32_t EdgeWidthOf(const QStyle& style)
{
    return style.pixelMetric(QStyle::PM_DefaultFrameWidth);
}

CPickerMetrics PickerMetricsOf(const QStyle& style)
{
    const int32_t nEdge = EdgeWidthOf(style);
    const int32_t nThumb = style.pixelMetric(QStyle::PM_ScrollBarExtent);
    return CPickerMetrics{nEdge, nEdge, nThumb, nThumb};
}
