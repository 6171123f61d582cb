// Draws the desktop's icons of vantra from the module's toolbar bitmap: each usual size as a PNG (the
// picture enlarged by whole pixels and centred, so that it stays sharp) and a scalable SVG. The
// bitmap's background, the colour of its corner reaching in from the edges, becomes transparent.
// vantra_make_icons BITMAP FOLDER SIZE...: writes FOLDER/SIZE.png and FOLDER/scalable.svg
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

// The corner's colour, from every edge pixel of that colour to the pixels of that colour they touch.
void ClearBackground(QImage& image)
{
    const QRgb background = image.pixel(0, 0);
    std::vector<QPoint> pending;
    for (int x = 0; x < image.width(); ++x)
        pending.insert(pending.end(), {QPoint(x, 0), QPoint(x, image.height() - 1)});
    for (int y = 0; y < image.height(); ++y)
        pending.insert(pending.end(), {QPoint(0, y), QPoint(image.width() - 1, y)});
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        if (!image.rect().contains(point) || image.pixel(point) != background)
            continue;
        image.setPixel(point, qRgba(0, 0, 0, 0));
        pending.insert(pending.end(),
                       {point + QPoint(1, 0), point - QPoint(1, 0), point + QPoint(0, 1), point - QPoint(0, 1)});
    }
}

QImage IconOfSize(const QImage& picture, int nSize)
{
    const int nScale = std::max(1, nSize / std::max(picture.width(), picture.height()));
    const QImage enlarged = picture.scaled(picture.width() * nScale, picture.height() * nScale, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
    QImage icon(nSize, nSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((nSize - enlarged.width()) / 2, (nSize - enlarged.height()) / 2, enlarged);
    return icon;
}

// One rectangle per run of equal pixels in a row.
QString ScalableIcon(const QImage& picture)
{
    QString strSvg = QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                         "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
                         .arg(picture.width())
                         .arg(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width();) {
            const QRgb colour = picture.pixel(x, y);
            int nEnd = x + 1;
            while (nEnd < picture.width() && picture.pixel(nEnd, y) == colour)
                ++nEnd;
            if (qAlpha(colour) != 0)
                strSvg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                              .arg(x)
                              .arg(y)
                              .arg(nEnd - x)
                              .arg(QColor(colour).name());
            x = nEnd;
        }
    }
    return strSvg + QStringLiteral("</svg>\n");
}

bool WriteText(const QString& strPath, const QString& strText)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(strText.toUtf8()) >= 0 && file.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vantra_make_icons BITMAP FOLDER SIZE...\n");
        return 2;
    }
    QImage picture;
    if (!picture.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "vantra_make_icons: cannot read the bitmap %s\n", argv[1]);
        return 1;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    ClearBackground(picture);
    const QString strFolder = QString::fromLocal8Bit(argv[2]);
    for (int n = 3; n < argc; ++n) {
        const int nSize = QString::fromLocal8Bit(argv[n]).toInt();
        const QString strPath = strFolder + QStringLiteral("/%1.png").arg(nSize);
        if (nSize <= 0 || !IconOfSize(picture, nSize).save(strPath, "PNG")) {
            std::fprintf(stderr, "vantra_make_icons: cannot write the %s pixel icon\n", argv[n]);
            return 1;
        }
    }
    if (!WriteText(strFolder + QStringLiteral("/scalable.svg"), ScalableIcon(picture))) {
        std::fprintf(stderr, "vantra_make_icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
