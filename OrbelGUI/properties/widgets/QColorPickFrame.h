#pragma once

#include <QColor>
#include <QFrame>

// The colour field of the property pages: a framed field in the current colour that opens the
// colour dialog on a click. A chosen colour other than the shown one (or any, while mixed) becomes
// the current colour and is announced; so is a colour set by the owner, so owners set it under their
// filling guard. While mixed (the page's objects differ) it shows a grey cross-hatch.
class QColorPickFrame : public QFrame {
    Q_OBJECT
public:
    explicit QColorPickFrame(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

    // Invalid until the first setColor or choice.
    QColor color() const { return current; }
    void setColor(const QColor& color);
    bool isMixed() const { return mixed; }
    void setMixed();

signals:
    void sigColorChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor current;
    QColor previous;
    bool mixed = false;
};
