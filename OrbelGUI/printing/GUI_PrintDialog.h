/*
 * Builds the print dialog's widgets in code and keeps pointers to them. setupUi creates, names and
 * lays out the widgets, then calls retranslateUi, which sets the visible texts and fills both
 * combo boxes. The pointers hold no usable value until setupUi has run, so nothing may read them
 * earlier. The widgets belong to the dialog through Qt's parent tree, and the form deletes none of
 * them. No signal is connected here: reactions to the buttons, boxes and lists have to be
 * connected by whoever uses the form.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The form of the print dialog "Einstellungen für den Ausdruck": printer row, the layout group with
// the preview frame and its options, the scale group, and the print and cancel buttons.
class Ui_GUI_PrintDialog {
public:
    QVBoxLayout* verticalLayout_2;
    QGroupBox* groupBox;
    QHBoxLayout* hboxLayout;
    QLabel* textPrinterName;
    QPushButton* buttonSettings;
    QGroupBox* groupBox_2;
    QVBoxLayout* verticalLayout;
    QFrame* frame;
    QHBoxLayout* horizontalLayout;
    QCheckBox* checkGrey;
    QCheckBox* checkRatio;
    QHBoxLayout* hboxLayout1;
    QLabel* label;
    QComboBox* comboFormat;
    QHBoxLayout* hboxLayout2;
    QPushButton* buttonCenter;
    QPushButton* buttonMaximize;
    QPushButton* extendButton;
    QGroupBox* groupScaling;
    QHBoxLayout* hboxLayout3;
    QLabel* label_2;
    QComboBox* comboScale;
    QHBoxLayout* hboxLayout4;
    QPushButton* buttonPrint;
    QPushButton* buttonCancel;

    // Expects a dialog without a layout, since Qt refuses to install a second one on the same
    // widget. Object names are set but connectSlotsByName is not called, so slots named after the
    // widgets are not connected by themselves.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("GUI_PrintDialog"));
        dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/print.png")));
        // The page miniature takes the frame's shorter side: the dialog opens large enough for a
        // preview of some 450 pixels (at its smallest the frame leaves a thumbnail).
        dialog->resize(500, 760);
        // Passing the dialog installs this as its outer layout; the order in which groups are
        // added below is their order from top to bottom.
        verticalLayout_2 = new QVBoxLayout(dialog);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

        groupBox = new QGroupBox(dialog);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        hboxLayout = new QHBoxLayout(groupBox);
        hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
        textPrinterName = new QLabel(groupBox);
        textPrinterName->setObjectName(QStringLiteral("textPrinterName"));
        // The label takes the spare width, which keeps the settings button at the right edge. Its
        // size hint is also its lower bound, so a long printer name asks for a wider row instead
        // of being cut.
        textPrinterName->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        hboxLayout->addWidget(textPrinterName);
        buttonSettings = new QPushButton(groupBox);
        buttonSettings->setObjectName(QStringLiteral("buttonSettings"));
        hboxLayout->addWidget(buttonSettings);
        verticalLayout_2->addWidget(groupBox);

        groupBox_2 = new QGroupBox(dialog);
        groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
        verticalLayout = new QVBoxLayout(groupBox_2);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        frame = new QFrame(groupBox_2);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Sunken);
        // An empty frame has a size hint of hardly more than its border; without a minimum the
        // layout could squeeze the preview away.
        frame->setMinimumSize(100, 100);
        // The frame is the one part that expands vertically, so extra dialog height goes to the
        // preview while the other rows keep theirs.
        frame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        verticalLayout->addWidget(frame);
        // Made without a parent: addLayout below hands the row to the group's layout. The check
        // boxes therefore name the group box as their parent themselves.
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        checkGrey = new QCheckBox(groupBox_2);
        checkGrey->setObjectName(QStringLiteral("checkGrey"));
        horizontalLayout->addWidget(checkGrey);
        checkRatio = new QCheckBox(groupBox_2);
        checkRatio->setObjectName(QStringLiteral("checkRatio"));
        horizontalLayout->addWidget(checkRatio);
        verticalLayout->addLayout(horizontalLayout);
        hboxLayout1 = new QHBoxLayout();
        hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
        label = new QLabel(groupBox_2);
        label->setObjectName(QStringLiteral("label"));
        hboxLayout1->addWidget(label);
        comboFormat = new QComboBox(groupBox_2);
        comboFormat->setObjectName(QStringLiteral("comboFormat"));
        // The entries arrive later, in retranslateUi. With this policy the width follows them,
        // also when the list is refilled after the dialog has been shown.
        comboFormat->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        hboxLayout1->addWidget(comboFormat);
        // The stretch takes the rest of the row, so label and list stay together at the left.
        hboxLayout1->addStretch();
        verticalLayout->addLayout(hboxLayout1);
        hboxLayout2 = new QHBoxLayout();
        hboxLayout2->setObjectName(QStringLiteral("hboxLayout2"));
        buttonCenter = new QPushButton(groupBox_2);
        buttonCenter->setObjectName(QStringLiteral("buttonCenter"));
        hboxLayout2->addWidget(buttonCenter);
        buttonMaximize = new QPushButton(groupBox_2);
        buttonMaximize->setObjectName(QStringLiteral("buttonMaximize"));
        hboxLayout2->addWidget(buttonMaximize);
        extendButton = new QPushButton(groupBox_2);
        extendButton->setObjectName(QStringLiteral("extendButton"));
        hboxLayout2->addWidget(extendButton);
        hboxLayout2->addStretch();
        verticalLayout->addLayout(hboxLayout2);
        verticalLayout_2->addWidget(groupBox_2);

        // Label and list are children of this group, so hiding or disabling the group acts on
        // both.
        groupScaling = new QGroupBox(dialog);
        groupScaling->setObjectName(QStringLiteral("groupScaling"));
        hboxLayout3 = new QHBoxLayout(groupScaling);
        hboxLayout3->setObjectName(QStringLiteral("hboxLayout3"));
        label_2 = new QLabel(groupScaling);
        label_2->setObjectName(QStringLiteral("label_2"));
        hboxLayout3->addWidget(label_2);
        comboScale = new QComboBox(groupScaling);
        comboScale->setObjectName(QStringLiteral("comboScale"));
        comboScale->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        hboxLayout3->addWidget(comboScale);
        hboxLayout3->addStretch();
        verticalLayout_2->addWidget(groupScaling);

        hboxLayout4 = new QHBoxLayout();
        hboxLayout4->setObjectName(QStringLiteral("hboxLayout4"));
        // Here the stretch comes first and pushes both buttons to the right edge.
        hboxLayout4->addStretch();
        buttonPrint = new QPushButton(dialog);
        buttonPrint->setObjectName(QStringLiteral("buttonPrint"));
        // Enter presses this button unless another push button of the dialog has the focus.
        buttonPrint->setDefault(true);
        hboxLayout4->addWidget(buttonPrint);
        buttonCancel = new QPushButton(dialog);
        buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
        hboxLayout4->addWidget(buttonCancel);
        verticalLayout_2->addLayout(hboxLayout4);

        // Has to come last, because it writes through the pointers set above.
        retranslateUi(dialog);
    }

    // Can run again after a language change, but it resets more than captions: both lists are
    // refilled, which puts their selection back to the first entry, and the printer label gets its
    // default text again. A caller that needs the former values must save and restore them.
    void retranslateUi(QDialog* dialog)
    {
        // The context string is part of the lookup key and has to match the translation catalogue.
        // Without a matching entry translate returns the source text, so the German wording is the
        // fallback.
        auto tr = [](const char* text) { return QCoreApplication::translate("GUI_PrintDialog", text); };
        dialog->setWindowTitle(tr("Einstellungen für den Ausdruck"));
        groupBox->setTitle(tr("Drucker"));
        textPrinterName->setText(tr("Standarddrucker"));
        buttonSettings->setText(tr("Einstellungen"));
        groupBox_2->setTitle(tr("Layout"));
        checkGrey->setText(tr("Ausdruck in Grautönen"));
        checkRatio->setText(tr("Seitenverhältnis erhalten"));
        label->setText(tr("Seitenformat: "));
        // Without clearing, a second call would append the entries again. The first entry added to
        // the empty list becomes the current one, here index 0, portrait; landscape is index 1.
        comboFormat->clear();
        comboFormat->addItem(tr("Hochformat"));
        comboFormat->addItem(tr("Querformat"));
        buttonCenter->setText(tr("Auf Seite zentrieren"));
        buttonMaximize->setText(tr("Maximieren"));
        extendButton->setText(tr("Expandieren"));
        groupScaling->setTitle(tr("Maßstab"));
        label_2->setText(tr("Karte auf folgenden Maßstab skalieren: "));
        comboScale->clear();
        // Index 0 means that no scale is chosen, so the scales start at 1; "1 : 25.000", for
        // example, is index 3.
        comboScale->addItem(tr("- Keine Auswahl -"));
        // These entries bypass translation and read the same in each language. Code that takes a
        // number from them must cope with the spaces and the points between the digits.
        for (const char* entry : { "1 : 5.000", "1 : 10.000", "1 : 25.000", "1 : 50.000", "1 : 75.000", "1 : 100.000",
                 "1 : 250.000", "1 : 500.000", "1 : 1000.000" })
            comboScale->addItem(QString::fromLatin1(entry));
        buttonPrint->setText(tr("Drucken"));
        buttonCancel->setText(tr("Abbruch"));
    }
};

namespace Ui {
// Gives the form its name inside Ui, so a dialog class outside that namespace can be called
// GUI_PrintDialog too.
class GUI_PrintDialog : public Ui_GUI_PrintDialog { };
} // namespace Ui
