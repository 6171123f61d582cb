#pragma once
// Widget tests leave pictures of what they show in the build tree (pictures/), for a reviewer.
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

inline QString PicturePath(const QString& strName)
{
    QDir().mkpath(QStringLiteral(VANTRA_PICTURE_DIR));
    return QDir(QStringLiteral(VANTRA_PICTURE_DIR)).filePath(strName + ".png");
}

inline void SavePicture(QWidget& widget, const QString& strName)
{
    EXPECT_TRUE(widget.grab().save(PicturePath(strName))) << strName.toStdString();
}
