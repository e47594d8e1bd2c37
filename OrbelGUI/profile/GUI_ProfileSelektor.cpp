/*
 * Builds the form of one path's curve selector and fills it with German texts that can be
 * translated. Control runs from the constructor to setupUi, which creates the widgets and nested
 * layouts and stores them in the members, and from there to retranslateUi, which writes the texts
 * through these members. A language change runs only the second half again, on the same widgets.
 * The slots here do no more than print a warning; a derived class gives them their effect.
 */
#include "OrbelGUI/profile/GUI_ProfileSelektor.h"

#include "OrbelGUI/profile/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using profileform::line;
using profileform::named;

namespace {

// Looks a text up under the fixed context GUI_ProfileSelektor, so the strings below must stay the
// same as the source texts in the translation files. Where no translation is installed the German
// text itself comes back.
QString tr(const char* text)
{
    return QCoreApplication::translate("GUI_ProfileSelektor", text);
}

} // namespace

// Meant to run once for a form: a second run would create another set of widgets and overwrite the
// pointers to the first.
void Ui_GUI_ProfileSelektor::setupUi(QWidget* form)
{
    // Keeps a name the constructor has already given; the class name is only the default.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("GUI_ProfileSelektor"));
    form->resize(644, 183);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    // Created on the form, so it becomes the form's own layout. The layouts below start without a
    // parent and get one when they are added to another layout.
    vboxLayout = new QVBoxLayout(form);
    vboxLayout->setSpacing(1);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    line4 = line(form, "line4", true);
    vboxLayout->addWidget(line4);
    hboxLayout = new QHBoxLayout;
    hboxLayout->setSpacing(6);
    // The left margin stays at 16 pixels; its counterpart on the right may grow and so takes the
    // spare width.
    hboxLayout->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    vboxLayout1 = new QVBoxLayout;
    vboxLayout1->setSpacing(6);
    vboxLayout1->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Fixed));
    textName = named<QLabel>(form, "textName");
    // A label's font can't be changed in place: a copy is altered and set again.
    QFont bold = textName->font();
    bold.setPointSize(10);
    bold.setBold(true);
    textName->setFont(bold);
    textName->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    vboxLayout1->addWidget(textName);

    hboxLayout1 = new QHBoxLayout;
    hboxLayout1->setSpacing(6);
    // Addresses of the members, so that the loop can store the new widgets in them. The four
    // arrays run in parallel: index 1 joins textLabel24 with comboWidth and their object names, so
    // a change of order must be made in all of them.
    QLabel** captions[3] = { &textLabel23, &textLabel24, &textLabel1 };
    QComboBox** combos[3] = { &comboColor, &comboWidth, &comboMarker };
    const char* captionNames[3] = { "textLabel23", "textLabel24", "textLabel1" };
    const char* comboNames[3] = { "comboColor", "comboWidth", "comboMarker" };
    for (int i = 0; i < 3; ++i) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(6);
        *captions[i] = named<QLabel>(form, captionNames[i]);
        *combos[i] = named<QComboBox>(form, comboNames[i]);
        pair->addWidget(*captions[i]);
        pair->addWidget(*combos[i]);
        hboxLayout1->addLayout(pair);
    }
    vboxLayout1->addLayout(hboxLayout1);
    line1 = line(form, "line1", false);
    vboxLayout1->addWidget(line1);

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(6);
    // In the order of ProfileChartKind. The addresses are passed because the members are still
    // null here, and retranslateUi later needs the boxes in them.
    QCheckBox** const checks[6] = { &checkHoehen, &checkSteigung, &checkSpeed, &checkPuls, &checkWatt, &checkRPM };
    profileform::chartBoxes(form, boxes, checks);
    vboxLayout1->addLayout(boxes);
    line2 = line(form, "line2", false);
    vboxLayout1->addWidget(line2);

    gridLayout = new QGridLayout;
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    setupGrid(form, gridLayout);
    vboxLayout1->addLayout(gridLayout);

    hboxLayout->addLayout(vboxLayout1);
    hboxLayout->addItem(new QSpacerItem(16, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    vboxLayout->addLayout(hboxLayout);
    line3 = line(form, "line3", true);
    vboxLayout->addWidget(line3);
    // Takes the spare height, so that the rows above stay together at the top.
    vboxLayout->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Has to come last: it dereferences the labels, combo boxes and check boxes created above.
    retranslateUi(form);
}

// Can run any number of times once setupUi is through. Refilling the combo boxes drops their
// selection and leaves the first entry current, so a choice that is to outlast a language change
// must be set again afterwards.
void Ui_GUI_ProfileSelektor::retranslateUi(QWidget* form)
{
    form->setWindowTitle(tr("Pfadauswahl"));
    textName->setText(tr("Name des Pfades"));
    textName->setToolTip(tr("Bezeichnung der Strecke"));
    textLabel23->setText(tr("Kurvenfarbe : "));
    textLabel24->setText(tr("Kurvendicke : "));
    textLabel1->setText(tr("Punktmarkierung : "));
    comboColor->setToolTip(tr("Jede Farbe kann nur für eine Kurve verwendet werden!"));
    comboWidth->setToolTip(tr("Dicke der Kurven im Diagramm"));
    comboMarker->setToolTip(tr("Markierungstyp der Punkte entlang der Kurve"));
    // Without clearing, each language change would append the 13 entries once more. Index 0 is the
    // entry for a hidden curve, so the colours start at index 1.
    comboColor->clear();
    for (const char* item : { "Nicht anzeigen", "Rot", "Grün", "Blau", "Gelb", "Orange", "Lila", "Braun", "Schwarz",
             "Hellrot", "Hellgrün", "Hellblau", "Helllila" })
        comboColor->addItem(tr(item));
    // The entry at index i names a width of i + 1 points: index 2 reads "3 Punkte".
    comboWidth->clear();
    for (const char* item : { "1 Punkt", "2 Punkte", "3 Punkte", "4 Punkte", "5 Punkte" })
        comboWidth->addItem(tr(item));
    comboMarker->clear();
    for (const char* item : { "Ohne", "Kreuz", "Kreis", "Raute", "Quadrat", "Dreieck" })
        comboMarker->addItem(tr(item));
    // Filled anew at each call, since the box pointers belong to this form and can't be shared in
    // a static table.
    const struct {
        QCheckBox* box;
        const char* text;
        const char* tip;
    } checks[] = {
        { checkHoehen, "Höhenprofil", "Höhenprofil der Strecke in Meter über Normal Null" },
        { checkSteigung, "Steigungsprofil", "Steigungsprofil der Strecke in Steigungsprozenten" },
        { checkSpeed, "Geschwindigkeitsprofil", "Geschwindigkeitsprofil in Kilometer pro Stunde" },
        { checkPuls, "Pulsprofil", "Pulsprofil in Schläge pro Minute" },
        { checkWatt, "Leistungsprofil", "Leistungsprofil in Watt" },
        { checkRPM, "Drehzahlprofil", "Drehzahlprofil bzw. Trittfrequenzprofil in Umdrehungen pro Minute" },
    };
    for (const auto& c : checks) {
        c.box->setText(tr(c.text));
        c.box->setToolTip(tr(c.tip));
    }
    retranslate("GUI_ProfileSelektor");
}

GUI_ProfileSelektor::GUI_ProfileSelektor(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // Before setupUi, which puts its default name on a form that has none.
    if (name)
        setObjectName(QString::fromLatin1(name));
    setupUi(this);
    // Emitted when the user picks an entry, not when code sets the index. As slotColor is virtual,
    // an override in a derived class gets the call.
    connect(comboColor, SIGNAL(activated(QString)), this, SLOT(slotColor(QString)));
}

void GUI_ProfileSelektor::languageChange()
{
    retranslateUi(this);
}

void GUI_ProfileSelektor::slotColor(const QString&)
{
    qWarning("GUI_ProfileSelektor::slotColor(const QString&): Not implemented yet");
}

// The constructor connects neither this slot nor those below; they run when another class connects
// or calls them.
void GUI_ProfileSelektor::slotWidth(const QString&)
{
    qWarning("GUI_ProfileSelektor::slotWidth(const QString&): Not implemented yet");
}

void GUI_ProfileSelektor::slotHoehen(bool)
{
    qWarning("GUI_ProfileSelektor::slotHoehen(bool): Not implemented yet");
}

void GUI_ProfileSelektor::slotSteig(bool)
{
    qWarning("GUI_ProfileSelektor::slotSteig(bool): Not implemented yet");
}

void GUI_ProfileSelektor::slotSpeed(bool)
{
    qWarning("GUI_ProfileSelektor::slotSpeed(bool): Not implemented yet");
}

void GUI_ProfileSelektor::slotPuls(bool)
{
    qWarning("GUI_ProfileSelektor::slotPuls(bool): Not implemented yet");
}

void GUI_ProfileSelektor::slotWatt(bool)
{
    qWarning("GUI_ProfileSelektor::slotWatt(bool): Not implemented yet");
}

void GUI_ProfileSelektor::slotRPM(bool)
{
    qWarning("GUI_ProfileSelektor::slotRPM(bool): Not implemented yet");
}
