/*
 * Builds the widget for one route point: a strip with two insert buttons on top, and below it a
 * white box with an icon, the name field and an info line. setupUi creates the parts from the
 * outside in, each with its container as parent, so that Qt deletes them along with the row. It
 * ends with retranslateUi, which needs the finished widgets and may be called again when the
 * language changes.
 */
#include "OrbelGUI/mainwindow/GUI_RoutingItem.h"

#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Sets both background roles for all three colour groups, so the box stays white when the window
// loses focus or the row is disabled.
QPalette white()
{
    QPalette palette;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::white);
    }
    return palette;
}

// Checkable, so a button stays pressed while its insert mode is on; the tool tip of "++" asks for
// a second click to end the input.
QPushButton* addButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(25, 20);
    button->setCheckable(true);
    return button;
}

} // namespace

void Ui_GUI_RoutingItem::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_RoutingItem"));
    widget->resize(270, 64);
    widget->setAutoFillBackground(true);
    vboxLayout = new QVBoxLayout(widget);
    vboxLayout->setSpacing(0);
    vboxLayout->setContentsMargins(0, 0, 0, 0);

    frame = new QFrame(widget);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    hboxLayout = new QHBoxLayout(frame);
    hboxLayout->setSpacing(0);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    // This fixed gap equals the minimum width of lbIcon, so the buttons start roughly above the
    // name field and not above the icon.
    hboxLayout->addItem(new QSpacerItem(32, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    pbAddPoint = addButton(frame, "pbAddPoint");
    hboxLayout->addWidget(pbAddPoint);
    pbAddContinuesPoints = addButton(frame, "pbAddContinuesPoints");
    hboxLayout->addWidget(pbAddContinuesPoints);
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout->addWidget(frame);

    frame_3 = new QFrame(widget);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setPalette(white());
    // Without this a plain frame would not paint the palette's Window colour, and the white set
    // above would not show as its background.
    frame_3->setAutoFillBackground(true);
    frame_3->setFrameShape(QFrame::StyledPanel);
    frame_3->setFrameShadow(QFrame::Raised);
    gridLayout = new QGridLayout(frame_3);
    gridLayout->setSpacing(2);
    // Must follow setSpacing, which sets both directions: first 2 and 2, then horizontally 0,
    // leaving 2 vertically. In the reverse order the 0 would be overwritten.
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setContentsMargins(0, 2, 0, 2);
    frame_2 = new QFrame(frame_3);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setPalette(white());
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    hboxLayout1 = new QHBoxLayout(frame_2);
    hboxLayout1->setSpacing(0);
    hboxLayout1->setContentsMargins(0, 0, 0, 0);
    lbIcon = new QLabel(frame_2);
    lbIcon->setObjectName(QStringLiteral("lbIcon"));
    lbIcon->setMinimumSize(32, 32);
    lbIcon->setAutoFillBackground(true);
    lbIcon->setPixmap(QPixmap(QStringLiteral(":/Orbel_Icons/Orbel_Icons/flag_destination_item.png")));
    hboxLayout1->addWidget(lbIcon);
    // Has no parent because frame_2 already has hboxLayout1 as its layout; addLayout below puts it
    // to the right of the icon.
    vboxLayout1 = new QVBoxLayout();
    vboxLayout1->setSpacing(0);
    leName = new WinFastSearchLineEdit(frame_2);
    leName->setObjectName(QStringLiteral("leName"));
    vboxLayout1->addWidget(leName);
    lbInfo = new QLabel(frame_2);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setAutoFillBackground(true);
    vboxLayout1->addWidget(lbInfo);
    hboxLayout1->addLayout(vboxLayout1);
    gridLayout->addWidget(frame_2, 0, 0, 1, 1);
    vboxLayout->addWidget(frame_3);
    retranslateUi(widget);
}

void Ui_GUI_RoutingItem::retranslateUi(QWidget* widget)
{
    auto tr = [](const char* text) { return QApplication::translate("GUI_RoutingItem", text); };
    widget->setWindowTitle(tr("Form"));
    pbAddPoint->setText(tr("+"));
    pbAddPoint->setToolTip(
        tr("<html><body><p>Einzelnen Punkt an dieser Stelle in das Routing einfügen. Nach dem "
           "anwählen dieser Funktion in der 2D Karte die gewünschte Position anklicken.</p></body></html>"));
    pbAddContinuesPoints->setText(tr("++"));
    pbAddContinuesPoints->setToolTip(
        tr("<html><body><p>Eine Reihe von Punkten an dieser Stelle in das Routing einfügen. Nach dem anwählen dieser "
           "Funktion in der 2D Karte die gewünschte Positionen anklicken. Knopf erneut betätigen, um die Punkteingabe "
           "zu beenden oder ESC drücken.</p></body></html>"));
    // Each call puts this text back into lbInfo, so information shown there has to be set again
    // after a retranslation.
    lbInfo->setText(tr("TextLabel"));
}
