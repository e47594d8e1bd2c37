#pragma once

#include <QLabel>
#include <QPixmap>

// The print dialog's page miniature: paints its pixmap at (3, 3) and reports mouse presses,
// releases and moves as sigMouseMove and its resizing as sigResize.
class WNPic : public QLabel {
    Q_OBJECT
public:
    explicit WNPic(QWidget* parent = nullptr)
        : QLabel(parent)
    {
    }
    QPixmap& pixmap() { return picture; }
    void setPicture(const QPixmap& pixmap) { picture = pixmap; }

signals:
    void sigMouseMove(QMouseEvent* event);
    void sigResize(QResizeEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { emit sigMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { emit sigMouseMove(event); }
    void mouseMoveEvent(QMouseEvent* event) override { emit sigMouseMove(event); }
    void resizeEvent(QResizeEvent* event) override { emit sigResize(event); }

private:
    QPixmap picture;
};
