#pragma once

#include <QLabel>

class QPixmap;

// The label of a print window's preview: it paints the window's preview pixmap at (3, 3) and
// reports every mouse press, release and move over it as sigMouseMove. The pixmap is the window's.
class WPic : public QLabel {
    Q_OBJECT
public:
    explicit WPic(QWidget* parent = nullptr)
        : QLabel(parent)
    {
    }
    void setPreview(QPixmap* pixmap) { preview = pixmap; }

signals:
    void sigMouseMove(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { emit sigMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { emit sigMouseMove(event); }
    void mouseMoveEvent(QMouseEvent* event) override { emit sigMouseMove(event); }

private:
    QPixmap* preview = nullptr; // not owned
};
