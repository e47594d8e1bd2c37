#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QString>
#include <QWidget>

// Small helpers of the hand-built forms of the profile window.
namespace profileform {

// A widget of type W, child of parent, with its object name.
template<typename W> W* named(QWidget* parent, const QString& name)
{
    W* w = new W(parent);
    w->setObjectName(name);
    return w;
}

template<typename W> W* named(QWidget* parent, const char* name)
{
    return named<W>(parent, QString::fromLatin1(name));
}

// A horizontal line, raised with width 2 or sunken.
inline QFrame* line(QWidget* parent, const char* name, bool raised)
{
    QFrame* frame = named<QFrame>(parent, name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
    if (raised)
        frame->setLineWidth(2);
    return frame;
}

// The six chart boxes ("checkHoehen" ... "checkRPM", chart order) into the layout; heights ticked.
inline void chartBoxes(QWidget* parent, QBoxLayout* layout, QCheckBox** const boxes[6])
{
    static const char* const names[6]
        = { "checkHoehen", "checkSteigung", "checkSpeed", "checkPuls", "checkWatt", "checkRPM" };
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = named<QCheckBox>(parent, names[i]);
        layout->addWidget(*boxes[i]);
    }
    (*boxes[0])->setChecked(true);
}

} // namespace profileform
