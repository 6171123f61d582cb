/*
 * Supplies a context for font and text measurements at screen resolution, backed by a throwaway
 * white image.
 */
#include "platform/qt/QtScreenContext.h"

#include "platform/qt/QtDrawingContext.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

std::unique_ptr<CDrawingContext> CreateQtScreenContext()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // A missing screen, or a resolution that rounds to 0 or less, falls back to 96.
    const int32_t nLogPixelsY = pScreen ? static_cast<int32_t>(std::lround(pScreen->logicalDotsPerInchY())) : 96;
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    return std::make_unique<CQtDrawingContext>(std::move(image), QPoint(0, 0), nLogPixelsY > 0 ? nLogPixelsY : 96);
}
