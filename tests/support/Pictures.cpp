/*
 * Grabs widgets as images, joins two images into one and writes images as PNG files under a folder
 * fixed at build time.
 */
#include "tests/support/Pictures.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

#include <algorithm>

bool SavePicture(const QImage& image, const QString& strName)
{
    const QString strFolder = QStringLiteral(VANTRA_PICTURE_DIR);
    // mkpath also succeeds when the folder exists; if it fails, nothing is saved.
    return QDir().mkpath(strFolder) && image.save(strFolder + QLatin1Char('/') + strName + QStringLiteral(".png"));
}

QImage PictureOf(QWidget& widget)
{
    return widget.grab().toImage();
}

QImage Stacked(const QImage& top, const QImage& bottom, int nGap)
{
    QImage image(std::max(top.width(), bottom.width()), top.height() + nGap + bottom.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, top);
    painter.drawImage(0, top.height() + nGap, bottom);
    return image;
}
