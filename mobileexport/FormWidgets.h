#pragma once

#include <QFrame>
#include <QString>

// Small helpers of the forms built in code: widgets carry their form's object names, which tests
// and the tutorial find them by.

// The widget, named.
template<typename W> W* namedFormWidget(W* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// A sunken line (QFrame::HLine or VLine), named; the parent may be null when a layout takes it.
inline QFrame* sunkenFormLine(const char* objectName, QFrame::Shape shape = QFrame::HLine, QWidget* parent = nullptr)
{
    auto* line = namedFormWidget(new QFrame(parent), objectName);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
