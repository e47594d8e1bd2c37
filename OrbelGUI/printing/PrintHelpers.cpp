#include "OrbelGUI/printing/PrintHelpers.h"

#include "app/VersionControl.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

QString copyrightText(CopyrightKind kind)
{
    VersionControl* product = VersionControl::instance();
    switch (kind) {
    case CopyrightKind::Data2D: return QString::fromUtf8(product->copyrightText2D());
    case CopyrightKind::Data3D: return QString::fromUtf8(product->copyrightText3D());
    case CopyrightKind::Product: break;
    }
    return QString::fromUtf8(product->copyright());
}

}  // namespace

void drawCopyright(QPainter* painter, int x, int y, int width, int pageNumber, CopyrightKind kind)
{
    if (!painter)
        return;
    const QString line = copyrightText(kind);
    const int baseline = y - 20;
    painter->setPen(QColor(0, 0, 0, 255));
    painter->setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    QFont font = painter->font();
    const int remembered = font.pointSize();
    int size = remembered;
    auto measure = [&] {
        const QRect r = QFontMetrics(painter->font(), painter->device()).boundingRect(line);
        return r.right() - r.left() + 1;
    };
    while (measure() > width - 15) {
        if (size <= 4)
            return;
        --size;
        font.setPointSize(size);
        painter->setFont(font);
    }
    if (size <= 4)
        return;
    font.setPointSize(size);
    painter->setFont(font);
    const QString text =
        pageNumber > 0 ? QStringLiteral("%1 :          (%2)").arg(line).arg(pageNumber) : line;
    for (int j = -1; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i)
            painter->drawText(x + 9 + i, baseline + j, text);
    painter->setPen(QColor(255, 255, 255, 255));
    painter->setBrush(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    painter->drawText(x + 10, baseline, text);
    font.setPointSize(remembered);
    painter->setFont(font);
}

void toGrey(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int g = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
            image.setPixel(x, y, qRgba(g, g, g, 255));
        }
}
