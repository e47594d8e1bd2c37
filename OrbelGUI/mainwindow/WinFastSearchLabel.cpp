#include "OrbelGUI/mainwindow/WinFastSearchLabel.h"

#include <QKeyEvent>
#include <QPalette>

WinFastSearchLabel::WinFastSearchLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setLit(false);
}

void WinFastSearchLabel::setRichText(const QString& fragment)
{
    setText(QStringLiteral(
                "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
                "p, li { white-space: pre-wrap; }\n"
                "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:10pt; font-weight:400; "
                "font-style:normal;\">\n"
                "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                "-qt-block-indent:0; text-indent:0px;\">")
        + fragment + QStringLiteral("</p></body></html>"));
}

void WinFastSearchLabel::setLit(bool on)
{
    lit = on;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, on ? Qt::blue : Qt::white);
    colours.setColor(QPalette::WindowText, on ? Qt::white : Qt::black);
    setPalette(colours);
}

void WinFastSearchLabel::enterEvent(QEvent*)
{
    setLit(true);
}

void WinFastSearchLabel::leaveEvent(QEvent*)
{
    if (!selected)
        setLit(false);
}

void WinFastSearchLabel::mousePressEvent(QMouseEvent*)
{
    setLit(true);
    selected = true;
    emit onSelected(this);
}

void WinFastSearchLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    setLit(true);
    selected = true;
    emit onHardSelect(this);
}

void WinFastSearchLabel::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        emit onSelectPrevious();
        break;
    case Qt::Key_Down:
        emit onSelectNext();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit onHardSelect(this);
        break;
    case Qt::Key_Escape:
        emit onEscape();
        break;
    default:
        QLabel::keyReleaseEvent(event);
    }
}
