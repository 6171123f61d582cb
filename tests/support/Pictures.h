#pragma once
// Pictures of the controls for a reviewer to look at, written into the build tree.

#include <QImage>
#include <QString>

class QWidget;

// Writes image as NAME.png into the pictures folder of the build; false when it cannot be written.
bool SavePicture(const QImage& image, const QString& strName);

// What the widget shows, as an image.
QImage PictureOf(QWidget& widget);

// Images one below the other on a white ground, with a small gap.
QImage Stacked(const QImage& top, const QImage& bottom, int nGap = 4);
