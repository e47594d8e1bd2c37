/*
 * Builds the widgets of the settings dialog and gives them their German source texts, translated
 * where a translation is loaded. setupUi creates everything page by page, with three small helpers
 * for pages, group boxes and object names, and ends by calling retranslateUi, which sets the texts
 * and fills the combo boxes with fixed entries. Both work on the same public pointers, so setupUi
 * must run before anything else touches them. The form connects no signals and loads no settings;
 * the code that uses it has to do both.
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
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

// The form of the settings dialog "Einstellungen": seven pages and the buttons below them.
class Ui_GUI_Options {
public:
    // The pointers have no initial value and are valid only after setupUi. The widgets belong to
    // the Qt parent tree under the dialog, so they are not deleted here and the pointers dangle
    // once the dialog is gone.
    QVBoxLayout* mainLayout;
    QTabWidget* tabWidget;
    QWidget* tabCoordinates;
    QGroupBox* groupBox8;
    QComboBox* cbCoordSystem;
    QComboBox* cbSubSystem;
    QGroupBox* groupBox9;
    QLabel* textLabel6;
    QFrame* frmGridColor;
    QPushButton* btChangeGridColor;
    QWidget* tab3DView;
    QGroupBox* groupBox2;
    QLabel* textLabel2;
    // Slider and text field show the same kind of value, but nothing in this form keeps them in
    // step. After setupUi the slider stands at 100 and the field is still empty.
    QSlider* slScale;
    QLineEdit* txtScale;
    QLabel* textLabel3;
    QGroupBox* gbTexturfilter;
    QCheckBox* cbMipMap3D;
    QCheckBox* cbTrilinear3D;
    QWidget* tab2DView;
    QGroupBox* groupBox6;
    QCheckBox* cbLink2D3D;
    QCheckBox* cbElevation;
    QCheckBox* checkNoStatus;
    QCheckBox* checkRubberband;
    QCheckBox* check3DPosin2D;
    QGroupBox* groupBox3_2;
    QCheckBox* cbMipMap2D;
    QCheckBox* cbTrilinear2D;
    QGroupBox* groupBox_3;
    QComboBox* combo_MouseWheel;
    QWidget* tabDirectories;
    QGroupBox* groupBox25;
    // The three directory fields start empty, and the button beside each has no action attached by
    // this form.
    QLineEdit* txtProjectDir;
    QPushButton* btChooseProjectDir;
    QGroupBox* groupBox25_3;
    QLineEdit* txtImportDir;
    QPushButton* btChooseImportDir;
    QGroupBox* groupBox25_4;
    QLineEdit* txtExportDir;
    QPushButton* btChooseExportDir;
    QWidget* tabGeneral;
    QGroupBox* groupBox13;
    QSlider* slCamAngle;
    QLineEdit* txtCamAngle;
    QGroupBox* groupBox14;
    QPushButton* btStartPos;
    QGroupBox* groupBox14_2;
    QPushButton* btStartPos2D;
    QGroupBox* groupBox37;
    // Neither setupUi nor retranslateUi adds entries here, unlike the other combo boxes; the
    // languages have to come from the user of the form.
    QComboBox* cbLanguageSelection;
    QLabel* label_7;
    QCheckBox* cbTutAutoStart;
    QCheckBox* cbAutoSave;
    QCheckBox* cbCheckUpdates;
    QCheckBox* cbAutoSaveView;
    QWidget* tabInternet;
    QGroupBox* groupBox;
    QLabel* label;
    QComboBox* cbProxyType;
    QLabel* label_2;
    QLineEdit* leProxyHostname;
    QLabel* label_3;
    QLineEdit* leProxyPort;
    QWidget* Photolayer;
    QGroupBox* groupBox_2;
    QLabel* label_4;
    QLineEdit* lineEditPhotolayerCacheSize;
    QLabel* label_5;
    QLabel* label_6;
    QLineEdit* lineEditPhotolayerCacheDir;
    QPushButton* pushButtonDeletePhotolayerCache;
    QPushButton* pushButtonResetPhotolayerCacheDir;
    QPushButton* btLoadDefaults;
    QPushButton* btOK;
    QPushButton* btCancel;

    // Call once per dialog, on a dialog that has no layout yet, as the new main layout is
    // installed on it. Tabs and boxes appear in the order of creation, so moving a block moves it
    // on screen too.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("GUI_Options"));
        dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/einstellungen.png")));
        dialog->setSizeGripEnabled(false);
        mainLayout = new QVBoxLayout(dialog);
        tabWidget = new QTabWidget(dialog);
        tabWidget->setObjectName(QStringLiteral("tabWidget"));
        mainLayout->addWidget(tabWidget);

        // Takes the member pointer by reference and fills it. The page is created without a parent
        // and is adopted by the tab widget in addTab, so each page needs that call. The vertical
        // layout is attached here because group() relies on the page having one.
        auto page = [](QWidget*& widget, const char* name) {
            widget = new QWidget();
            widget->setObjectName(QString::fromLatin1(name));
            new QVBoxLayout(widget);
            return widget;
        };
        // Adds a titled box below those already on the page and returns its horizontal layout, so
        // widgets added to that row stand side by side. The parent must come from page(), since
        // its layout is used without a check.
        auto group = [](QWidget* parent, QGroupBox*& box, const char* name) {
            box = new QGroupBox(parent);
            box->setObjectName(QString::fromLatin1(name));
            parent->layout()->addWidget(box);
            return new QHBoxLayout(box);
        };
        // Returns the widget with its own type, so that creating, naming, storing in the member
        // and adding to the row fit in one expression.
        auto named = [](auto* widget, const char* name) {
            widget->setObjectName(QString::fromLatin1(name));
            return widget;
        };

        page(tabCoordinates, "tabCoordinates");
        // The variable is reused for each box. It has to be set from group() before widgets are
        // added, or they would land in the row of the previous box.
        QHBoxLayout* row = group(tabCoordinates, groupBox8, "groupBox8");
        row->addWidget(cbCoordSystem = named(new QComboBox(groupBox8), "cbCoordSystem"));
        row->addWidget(cbSubSystem = named(new QComboBox(groupBox8), "cbSubSystem"));
        // Starts disabled; the form never enables it again, so the code reacting to the chosen
        // coordinate system has to.
        cbSubSystem->setEnabled(false);
        row = group(tabCoordinates, groupBox9, "groupBox9");
        row->addWidget(textLabel6 = named(new QLabel(groupBox9), "textLabel6"));
        row->addWidget(frmGridColor = named(new QFrame(groupBox9), "frmGridColor"));
        frmGridColor->setFixedSize(30, 30);
        // A child widget normally lets its parent's background show through. Filling it makes the
        // frame show its own palette colour, so it can serve as a colour sample.
        frmGridColor->setAutoFillBackground(true);
        row->addWidget(btChangeGridColor = named(new QPushButton(groupBox9), "btChangeGridColor"));
        // The title is left empty here and set by retranslateUi, so the text stands in one place
        // only.
        tabWidget->addTab(tabCoordinates, QString());

        page(tab3DView, "tab3DView");
        row = group(tab3DView, groupBox2, "groupBox2");
        row->addWidget(textLabel2 = named(new QLabel(groupBox2), "textLabel2"));
        row->addWidget(slScale = named(new QSlider(Qt::Horizontal, groupBox2), "slScale"));
        // The range has to come before the value: a new slider ends at 99 and would cut the 100
        // down to 99.
        slScale->setRange(1, 2000);
        slScale->setValue(100);
        row->addWidget(txtScale = named(new QLineEdit(groupBox2), "txtScale"));
        // Allows up to four digits, enough for the slider's maximum of 2000, with blanks for
        // unused places. The mask limits length and characters, not the range: 0 or 9999 can still
        // be typed.
        txtScale->setInputMask(QStringLiteral("0000; "));
        row->addWidget(textLabel3 = named(new QLabel(groupBox2), "textLabel3"));
        row = group(tab3DView, gbTexturfilter, "gbTexturfilter");
        row->addWidget(cbMipMap3D = named(new QCheckBox(gbTexturfilter), "cbMipMap3D"));
        row->addWidget(cbTrilinear3D = named(new QCheckBox(gbTexturfilter), "cbTrilinear3D"));
        tabWidget->addTab(tab3DView, QString());

        page(tab2DView, "tab2DView");
        row = group(tab2DView, groupBox6, "groupBox6");
        // The box's own row is horizontal, so the five check boxes go into a nested column to
        // stand below one another.
        auto* column = new QVBoxLayout();
        row->addLayout(column);
        column->addWidget(cbLink2D3D = named(new QCheckBox(groupBox6), "cbLink2D3D"));
        column->addWidget(cbElevation = named(new QCheckBox(groupBox6), "cbElevation"));
        column->addWidget(checkNoStatus = named(new QCheckBox(groupBox6), "checkNoStatus"));
        column->addWidget(checkRubberband = named(new QCheckBox(groupBox6), "checkRubberband"));
        column->addWidget(check3DPosin2D = named(new QCheckBox(groupBox6), "check3DPosin2D"));
        row = group(tab2DView, groupBox3_2, "groupBox3_2");
        row->addWidget(cbMipMap2D = named(new QCheckBox(groupBox3_2), "cbMipMap2D"));
        row->addWidget(cbTrilinear2D = named(new QCheckBox(groupBox3_2), "cbTrilinear2D"));
        row = group(tab2DView, groupBox_3, "groupBox_3");
        row->addWidget(combo_MouseWheel = named(new QComboBox(groupBox_3), "combo_MouseWheel"));
        tabWidget->addTab(tab2DView, QString());

        page(tabDirectories, "tabDirectories");
        row = group(tabDirectories, groupBox25, "groupBox25");
        row->addWidget(txtProjectDir = named(new QLineEdit(groupBox25), "txtProjectDir"));
        row->addWidget(btChooseProjectDir = named(new QPushButton(groupBox25), "btChooseProjectDir"));
        row = group(tabDirectories, groupBox25_3, "groupBox25_3");
        row->addWidget(txtImportDir = named(new QLineEdit(groupBox25_3), "txtImportDir"));
        row->addWidget(btChooseImportDir = named(new QPushButton(groupBox25_3), "btChooseImportDir"));
        row = group(tabDirectories, groupBox25_4, "groupBox25_4");
        row->addWidget(txtExportDir = named(new QLineEdit(groupBox25_4), "txtExportDir"));
        row->addWidget(btChooseExportDir = named(new QPushButton(groupBox25_4), "btChooseExportDir"));
        tabWidget->addTab(tabDirectories, QString());

        page(tabGeneral, "tabGeneral");
        row = group(tabGeneral, groupBox13, "groupBox13");
        row->addWidget(slCamAngle = named(new QSlider(Qt::Horizontal, groupBox13), "slCamAngle"));
        // The opening angle is limited to 10 to 80 degrees on the slider, starting at 45.
        slCamAngle->setRange(10, 80);
        slCamAngle->setValue(45);
        row->addWidget(txtCamAngle = named(new QLineEdit(groupBox13), "txtCamAngle"));
        // Two digits cover the slider's range, but the field also accepts values outside it, such
        // as 05 or 99.
        txtCamAngle->setInputMask(QStringLiteral("00; "));
        txtCamAngle->setAcceptDrops(false);
        row = group(tabGeneral, groupBox14, "groupBox14");
        row->addWidget(btStartPos = named(new QPushButton(groupBox14), "btStartPos"));
        row = group(tabGeneral, groupBox14_2, "groupBox14_2");
        row->addWidget(btStartPos2D = named(new QPushButton(groupBox14_2), "btStartPos2D"));
        row = group(tabGeneral, groupBox37, "groupBox37");
        row->addWidget(cbLanguageSelection = named(new QComboBox(groupBox37), "cbLanguageSelection"));
        row->addWidget(label_7 = named(new QLabel(groupBox37), "label_7"));
        // The list holds the addresses of the member pointers, so the loop can store each new
        // widget in its member. These boxes go straight onto the page, below the groups and
        // without a frame.
        for (QCheckBox** box : { &cbTutAutoStart, &cbAutoSave, &cbCheckUpdates, &cbAutoSaveView }) {
            *box = new QCheckBox(tabGeneral);
            tabGeneral->layout()->addWidget(*box);
        }
        // The loop has no names at hand, so the object names are set here one by one; each must
        // match its member for lookups by name to find it.
        cbTutAutoStart->setObjectName(QStringLiteral("cbTutAutoStart"));
        cbAutoSave->setObjectName(QStringLiteral("cbAutoSave"));
        cbCheckUpdates->setObjectName(QStringLiteral("cbCheckUpdates"));
        cbAutoSaveView->setObjectName(QStringLiteral("cbAutoSaveView"));
        tabWidget->addTab(tabGeneral, QString());

        page(tabInternet, "tabInternet");
        row = group(tabInternet, groupBox, "groupBox");
        row->addWidget(label = named(new QLabel(groupBox), "label"));
        row->addWidget(cbProxyType = named(new QComboBox(groupBox), "cbProxyType"));
        row->addWidget(label_2 = named(new QLabel(groupBox), "label_2"));
        row->addWidget(leProxyHostname = named(new QLineEdit(groupBox), "leProxyHostname"));
        row->addWidget(label_3 = named(new QLabel(groupBox), "label_3"));
        row->addWidget(leProxyPort = named(new QLineEdit(groupBox), "leProxyPort"));
        // Wide enough for a port number, leaving the rest of the row to the host name. No
        // validator or mask is set, so the text is not limited to digits.
        leProxyPort->setFixedWidth(50);
        tabWidget->addTab(tabInternet, QString());

        // The page's object name starts with a capital and lacks the "tab" prefix of the others;
        // code or style rules that look it up need this exact spelling.
        page(Photolayer, "Photolayer");
        row = group(Photolayer, groupBox_2, "groupBox_2");
        row->addWidget(label_4 = named(new QLabel(groupBox_2), "label_4"));
        row->addWidget(lineEditPhotolayerCacheSize = named(new QLineEdit(groupBox_2), "lineEditPhotolayerCacheSize"));
        // Right alignment puts the number next to its unit, the "MB" label that follows.
        lineEditPhotolayerCacheSize->setAlignment(Qt::AlignRight);
        row->addWidget(label_5 = named(new QLabel(groupBox_2), "label_5"));
        row->addWidget(label_6 = named(new QLabel(groupBox_2), "label_6"));
        row->addWidget(lineEditPhotolayerCacheDir = named(new QLineEdit(groupBox_2), "lineEditPhotolayerCacheDir"));
        row->addWidget(
            pushButtonDeletePhotolayerCache = named(new QPushButton(groupBox_2), "pushButtonDeletePhotolayerCache"));
        row->addWidget(pushButtonResetPhotolayerCacheDir
            = named(new QPushButton(groupBox_2), "pushButtonResetPhotolayerCacheDir"));
        tabWidget->addTab(Photolayer, QString());
        // Opens on the coordinates page, the first one added.
        tabWidget->setCurrentIndex(0);

        auto* buttons = new QHBoxLayout();
        buttons->addWidget(btLoadDefaults = named(new QPushButton(dialog), "btLoadDefaults"));
        // The stretch takes the free width, keeping the defaults button on the left and OK and
        // Cancel together on the right.
        buttons->addStretch();
        buttons->addWidget(btOK = named(new QPushButton(dialog), "btOK"));
        // Makes Enter trigger OK when no other button in the dialog has the focus.
        btOK->setDefault(true);
        buttons->addWidget(btCancel = named(new QPushButton(dialog), "btCancel"));
        mainLayout->addLayout(buttons);
        // Must stay last: it uses nearly every widget created above, and the pointers hold nothing
        // valid before that.
        retranslateUi(dialog);
    }

    // Can be called again after a language change. The combo boxes are then cleared and refilled,
    // which drops the user's choice and emits change signals, so a caller has to save and restore
    // the selections around it.
    void retranslateUi(QDialog* dialog)
    {
        // The context "GUI_Options" is part of the key in the translation files. If it or a source
        // text changes, the lookup fails and the German text is shown.
        auto tr = [](const char* text) { return QCoreApplication::translate("GUI_Options", text); };
        dialog->setWindowTitle(tr("Einstellungen"));
        // Finds the tab by its page instead of a fixed number, so the pages can be reordered
        // without touching the titles.
        tabWidget->setTabText(tabWidget->indexOf(tabCoordinates), tr("Koordinaten"));
        tabWidget->setTabText(tabWidget->indexOf(tab3DView), tr("3D-Ansicht"));
        tabWidget->setTabText(tabWidget->indexOf(tab2DView), tr("2D-Ansicht"));
        tabWidget->setTabText(tabWidget->indexOf(tabDirectories), tr("Verzeichnisse"));
        tabWidget->setTabText(tabWidget->indexOf(tabGeneral), tr("Allgemeines"));
        tabWidget->setTabText(tabWidget->indexOf(tabInternet), tr("Internet"));
        tabWidget->setTabText(tabWidget->indexOf(Photolayer), tr("Photolayer"));
        groupBox8->setTitle(tr("Koordinatensystem"));
        // Without clearing, a second call would append the entries again and leave eight instead
        // of four. After the refill the first entry is selected.
        cbCoordSystem->clear();
        // Code that works with the index depends on this order: 0 is Gauß-Krüger, 1 geographic, 2
        // UTM and 3 LUREF. New entries belong at the end if stored indices are to keep their
        // meaning.
        cbCoordSystem->addItems({ tr("Gauß-Krüger (D)"), tr("Geographisch"), tr("UTM"), tr("LUREF") });
        cbSubSystem->clear();
        // These are three ways to write degrees, so they make sense for geographic coordinates;
        // the order gives the index here too.
        cbSubSystem->addItems({ tr("Grad Minute Sekunde"), tr("Grad Dezimal-Minute"), tr("Dezimal-Grad") });
        groupBox9->setTitle(tr("Koordinatengitter in 2D-Ansicht"));
        textLabel6->setText(tr("Farbe der Gitterlinien:   "));
        btChangeGridColor->setText(tr("Farbe ändern"));
        groupBox2->setTitle(tr("Überhöhung"));
        textLabel2->setText(tr("Skalierungsfaktor"));
        textLabel3->setText(tr("%"));
        gbTexturfilter->setTitle(tr("Filter zur optimierten Darstellung"));
        cbMipMap3D->setText(tr("MipMap-Filterung"));
        cbTrilinear3D->setText(tr("Trilineare Filterung"));
        groupBox6->setTitle(tr("Darstellung"));
        cbLink2D3D->setText(tr("2D-Ansicht mit 3D-Ansicht mitführen"));
        cbElevation->setText(tr("Höhenangabe in 2D-Ansicht anzeigen"));
        checkNoStatus->setText(tr("Statusleiste ausblenden"));
        checkRubberband->setText(tr("Vorschau beim Linieneditieren anzeigen"));
        check3DPosin2D->setText(tr("3D Position in 2D anzeigen"));
        groupBox3_2->setTitle(tr("Filter zur optimierten Darstellung"));
        cbMipMap2D->setText(tr("MipMap-Filterung"));
        cbTrilinear2D->setText(tr("Trilineare Filterung"));
        groupBox_3->setTitle(tr("Verhalten Mausrad in 2D"));
        combo_MouseWheel->clear();
        // Index 0 zooms to the middle of the window, index 1 to the mouse position.
        combo_MouseWheel->addItems({ tr("Zoom zur Fenstermitte"), tr("Zoom zur Mausposition") });
        groupBox25->setTitle(tr("Projektverzeichnis (Laden/Speichern)"));
        groupBox25_3->setTitle(tr("Importverzeichnis"));
        groupBox25_4->setTitle(tr("Exportverzeichnis"));
        // The dots are the same in every language, so they bypass the translation.
        for (QPushButton* b : { btChooseProjectDir, btChooseImportDir, btChooseExportDir })
            b->setText(QStringLiteral("..."));
        groupBox13->setTitle(tr("Öffnungswinkel der Kamera"));
        groupBox14->setTitle(tr("Aktuelle 3D-Position als Startansicht"));
        btStartPos->setText(tr("Festlegen"));
        groupBox14_2->setTitle(tr("Aktuelle 2D-Ansicht als Startansicht"));
        btStartPos2D->setText(tr("Festlegen"));
        groupBox37->setTitle(tr("Sprache"));
        label_7->setText(tr("(Programmneustart notwendig)"));
        cbTutAutoStart->setText(tr("Tutorial-Assistent beim Programmstart öffnen"));
        cbAutoSave->setText(tr("Einstellungen beim Schließen speichern"));
        cbCheckUpdates->setText(tr("Automatisch bei Programmstarts nach Updates suchen"));
        cbAutoSaveView->setText(tr("Startansicht für 2D und 3D automatisch speichern"));
        groupBox->setTitle(tr("HTTP Proxy"));
        label->setText(tr("Verbindungstyp:"));
        cbProxyType->clear();
        // The index tells the kinds apart: 0 for no proxy, 1 for the system's settings and 2 for
        // the user's own. The address and port fields are not switched on or off with it here.
        cbProxyType->addItems({ tr("Keinen Proxy verwenden"), tr("Proxyeinstellungen des Internet Explorers verwenden"),
            tr("Benutzerdefinierte Einstellungen") });
        label_2->setText(tr("Proxy Adresse:"));
        label_3->setText(tr("Port:"));
        groupBox_2->setTitle(tr("Photocache"));
        label_4->setText(tr("Maximale Cachegröße: "));
        label_5->setText(tr("MB"));
        label_6->setText(tr("Cachepfad:"));
        pushButtonDeletePhotolayerCache->setText(tr("Cache löschen"));
        pushButtonResetPhotolayerCacheDir->setText(tr("Zurücksetzen"));
        btLoadDefaults->setText(tr("Standard laden"));
        btOK->setText(tr("O&K"));
        // Has to follow setText, which replaces the button's shortcut with the one from the "&" in
        // the text. The shortcut is translated separately, so a translation that moves the "&"
        // should change this key as well.
        btOK->setShortcut(QKeySequence(tr("Alt+K")));
        btCancel->setText(tr("A&bbrechen"));
        btCancel->setShortcut(QKeySequence(tr("Alt+B")));
    }
};

namespace Ui {
// Lets dialog code refer to the form as Ui::GUI_Options, so that a dialog class may itself be
// called GUI_Options without a clash.
class GUI_Options : public Ui_GUI_Options { };
} // namespace Ui
