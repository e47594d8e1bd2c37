/*
 * Builds the splash window wholly in its constructor: the decoded picture gives the size, the
 * centred position and the background brush, and the window then shows itself.
 */
#include "app/WLoading.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QScreen>

WLoading::WLoading(QWidget* parent, const char* name, const QString& imageFile)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QString::fromLatin1(name ? name : ""));
    QImageReader reader(imageFile);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Leaving here skips show() and keeps the pixmap null.
    if (image.isNull())
        return;
    pixmap = QPixmap::fromImage(image);

    const QRect area
        = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    resize(pixmap.width(), pixmap.height());
    // The window has no frame: its frame is the picture's size.
    const QSize frame = size();
    // A picture 600 wide in an area 1920 wide starting at 0 gets its left edge at 660.
    move(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);

    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(pixmap));
    setPalette(background);
    setAutoFillBackground(true);
    update();
    show();
}

WLoading::~WLoading() = default;
