/*
 * Builds the widgets and layouts of the region dialog, fills in the texts and connects the
 * signals. setupUi runs once per dialog and calls retranslateUi itself, which can be called again
 * later for a new language. The order of the region list is shared with the grid table in
 * WinBundesland.cpp.
 */
#include "formats/sgn/Ui_Gui_Bundesland.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_Gui_Bundesland::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("Gui_Bundesland"));
    dialog->resize(275, 153);
    vboxLayout = new QVBoxLayout(dialog);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(11, 11, 11, 11);
    textLabel1 = new QLabel(dialog);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    textLabel1->setWordWrap(false);
    vboxLayout->addWidget(textLabel1);
    combo_Land = new QComboBox(dialog);
    combo_Land->setObjectName(QStringLiteral("combo_Land"));
    combo_Land->setInsertPolicy(QComboBox::NoInsert);
    vboxLayout->addWidget(combo_Land);
    // Takes up spare height, so the buttons stay at the bottom when the dialog grows; buttonSpacer
    // does the same in width and keeps the two buttons apart.
    spacer = new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vboxLayout->addItem(spacer);
    // Created without a parent; addLayout below puts it under vboxLayout.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    button_OK = new QPushButton(dialog);
    button_OK->setObjectName(QStringLiteral("button_OK"));
    // Return in the dialog presses this button.
    button_OK->setDefault(true);
    hboxLayout->addWidget(button_OK);
    buttonSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    hboxLayout->addItem(buttonSpacer);
    button_Cancel = new QPushButton(dialog);
    button_Cancel->setObjectName(QStringLiteral("button_Cancel"));
    hboxLayout->addWidget(button_Cancel);
    vboxLayout->addLayout(hboxLayout);
    retranslateUi(dialog);
    // SLOT names are looked up at run time, so this compiles for a plain QDialog, but the dialog
    // passed in must declare these three slots or the connections fail.
    QObject::connect(button_OK, SIGNAL(clicked()), dialog, SLOT(slot_ButtonOK()));
    QObject::connect(button_Cancel, SIGNAL(clicked()), dialog, SLOT(slot_ButtonCancel()));
    QObject::connect(combo_Land, SIGNAL(activated(int)), dialog, SLOT(slot_LandChanged(int)));
}

void Ui_Gui_Bundesland::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("Gui_Bundesland", text); };
    dialog->setWindowTitle(tr("Bundesland der Datei"));
    textLabel1->setText(tr("Das Schild-Format (\".SGN\") ist leider nicht eindeutig.\n"
                           "Zu jeder Datei muß daher zusätzlich noch angegeben\n"
                           "werden, in welchem Produkt Sie erzeugt wurde bzw.\n"
                           "wo Sie gelesen werden soll."));
    // Without this a second call would double the list. It also drops the user's choice, and the
    // first entry added becomes the current one.
    combo_Land->clear();
    // The position of an entry selects its row in regionGrids: "Hessen (grobes Raster)" is index 4
    // and uses the fifth row. Any change here needs the same change there, and a new count also in
    // the bound of updateStateParameters.
    for (const char* entry : { "Baden-Württemberg", "Bayern (grobes Raster)", "Bayern (feines Raster)",
             "Brandenburg mit Berlin", "Hessen (grobes Raster)", "Hessen (feines Raster)", "Mecklenburg-Vorpommern",
             "Niedersachsen mit Bremen", "Nordrhein-Westfalen (grobes Raster)", "Nordrhein-Westfalen (feines Raster)",
             "Rheinland-Pfalz mit Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein mit Hamburg",
             "Thüringen" })
        combo_Land->addItem(tr(entry));
    button_OK->setText(tr("&OK"));
    // setText derives a shortcut from the ampersand, so the explicit one has to be set after it.
    button_OK->setShortcut(QKeySequence(tr("Alt+O")));
    button_Cancel->setText(tr("&Abbruch"));
    button_Cancel->setShortcut(QKeySequence(tr("Alt+A")));
}
