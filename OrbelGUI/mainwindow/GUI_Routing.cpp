/*
 * Builds the routing panel's widgets in code and fills in their texts. setupUi creates the actions
 * and buttons through two local helpers, which leave the texts empty, then stacks the button row
 * above the frame and finishes with retranslateUi. That second pass uses the pointers stored by
 * the first, so it can't run before setupUi, but it can be repeated after a change of language.
 * The panel widget is the parent of what is made here and deletes it; the class only keeps plain
 * pointers.
 */
#include "OrbelGUI/mainwindow/GUI_Routing.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QAction* action(QWidget* widget, const char* name, const char* icon)
{
    auto* made = new QAction(widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setIcon(QIcon(QString::fromLatin1(icon)));
    return made;
}

// The size is a minimum, not a fixed one: icon buttons stay compact, while tbEndRouting can grow
// to fit its text.
QToolButton* button(QWidget* widget, const char* name, const char* icon)
{
    auto* made = new QToolButton(widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setMinimumSize(30, 30);
    made->setIcon(QIcon(QString::fromLatin1(icon)));
    return made;
}

const char* const deleteIcon = ":/Zenova_Icons/ZenovaGUI/Icon/loeschen_32.png";
const char* const endIcon = ":/Orbel_Icons/Orbel_Icons/flag_End.png";
const char* const zoomIcon = ":/Zenova_Icons/ZenovaGUI/Icon/auswahl_zoomen_32.png";

} // namespace

void Ui_GUI_Routing::setupUi(QWidget* widget)
{
    // A name given by the caller is kept; the default is set only if there is none.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_Routing"));
    widget->resize(469, 537);
    actionDelRoutingPoint = action(widget, "actionDelRoutingPoint", deleteIcon);
    actionDelAllRoutingPoints = action(widget, "actionDelAllRoutingPoints", deleteIcon);
    actionMoveRoutingPointOneUp = action(widget, "actionMoveRoutingPointOneUp", ":/Orbel_Icons/Orbel_Icons/hoch.png");
    actionMoveRoutingPointOneDown
        = action(widget, "actionMoveRoutingPointOneDown", ":/Orbel_Icons/Orbel_Icons/runter.png");
    actionRoutingOptions = action(widget, "actionRoutingOptions", ":/Zenova_Icons/ZenovaGUI/Icon/eintellungen_32.png");
    actionEndRouting = action(widget, "actionEndRouting", endIcon);
    actionZoomOnPoint = action(widget, "actionZoomOnPoint", zoomIcon);
    actionZoomOnPath = action(widget, "actionZoomOnPath", zoomIcon);

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent, since the panel can have only one top layout. It is adopted by
    // addLayout below, and its buttons are already children of the panel.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(2);
    tbEndRouting = button(widget, "tbEndRouting", endIcon);
    tbEndRouting->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    horizontalLayout_2->addWidget(tbEndRouting);
    tbClearRouting = button(widget, "tbClearRouting", ":/Orbel_Icons/Orbel_Icons/papierkorb.png");
    horizontalLayout_2->addWidget(tbClearRouting);
    tbParameter = button(widget, "tbParameter", ":/Orbel_Icons/Orbel_Icons/einstellungen.png");
    tbParameter->setCheckable(true);
    horizontalLayout_2->addWidget(tbParameter);
    // The expanding spacer takes the spare width and so keeps the three buttons together at the
    // left. The layout owns it.
    horizontalLayout_2->addItem(new QSpacerItem(68, 27, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);
    frRoutingItems = new QFrame(widget);
    frRoutingItems->setObjectName(QStringLiteral("frRoutingItems"));
    frRoutingItems->setMinimumSize(280, 250);
    frRoutingItems->setFrameShape(QFrame::Box);
    frRoutingItems->setFrameShadow(QFrame::Plain);
    verticalLayout->addWidget(frRoutingItems);
    // Has to stay last, because it dereferences the actions and buttons created above.
    retranslateUi(widget);
}

void Ui_GUI_Routing::retranslateUi(QWidget* widget)
{
    // The context "GUI_Routing" is part of the lookup key; changing it would leave the German
    // source texts on screen.
    auto tr = [](const char* text) { return QApplication::translate("GUI_Routing", text); };
    widget->setWindowTitle(tr("Routing"));
    actionDelRoutingPoint->setText(tr("Routing Punkt löschen"));
    actionDelAllRoutingPoints->setText(tr("Alle Routing Punkte löschen"));
    actionMoveRoutingPointOneUp->setText(tr("Verschieben nach oben"));
    actionMoveRoutingPointOneDown->setText(tr("Verschieben nach unten"));
    actionRoutingOptions->setText(tr("Routing Optionen..."));
    actionEndRouting->setText(tr("Bearbeitung beenden"));
    actionZoomOnPoint->setText(tr("Zoom auf Punkt"));
    actionZoomOnPath->setText(tr("Zoom auf Routing Objekt"));
    tbEndRouting->setToolTip(tr("Beendet den Bearbeitenmodus und kehrt zur Objektliste zurück"));
    tbEndRouting->setText(tr("Bearbeitung beenden"));
    tbClearRouting->setToolTip(tr("Alle Routing Punkte löschen"));
    // An empty text leaves this button with its icon alone, so the tool tip is what explains it.
    // The same holds for tbParameter.
    tbClearRouting->setText(QString());
    tbParameter->setToolTip(tr("Routing Einstellungen"));
    tbParameter->setText(QString());
}
