#include "mobileexport/WinMobileSelect.h"

#include "mobileexport/FormWidgets.h"
#include "mobileexport/MobileSelectHost.h"

#include "app/VersionControl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString mobileSelectText(const char* text)
{
    return QCoreApplication::translate("GUI_MobileSelect", text);
}

struct MobileBrandColumn {
    const char* label;
    const char* firstLine;
    const char* secondLine; // null: a plain caption
    const char* button;
    const char* icon;
    int bit;
    void (WinMobileSelect::*slot)();
};

// The two brand rows, left to right.
const MobileBrandColumn mobileBrandRows[2][6] = {
    {
        {"label_IPHONE", "Kartello Trovel\nfür iPhone", nullptr, "buttonIPhone", ":/Orbel_Icons/Orbel_Icons/IPhoneButton.png",
         0x2000, &WinMobileSelect::slotIPhone},
        {"label_PDA", "Kartello2Go", "f. PDA & Smartphones", "buttonPDA", ":/Orbel_Icons/Orbel_Icons/PDAButton.png", 0x0001,
         &WinMobileSelect::slotPDA},
        {"label_Lowrance", "Kartello Trovel", "für Lowrance", "buttonLowrance",
         ":/Orbel_Icons/Orbel_Icons/LowranceButton.png", 0x0020, &WinMobileSelect::slotLowrance},
        {"label_Becker", "Kartello Trovel", "für Becker", "buttonBecker", ":/Orbel_Icons/Orbel_Icons/BeckerButton.png",
         0x0800, &WinMobileSelect::slotBecker},
        {"label_Vantel", "Kartello Trovel", "für Vantel", "buttonVantel", ":/Orbel_Icons/Orbel_Icons/VantelButton.png",
         0x0002, &WinMobileSelect::slotVantel},
        {"label_IBEX", "Vantel IBEX / LUX GPS", nullptr, "buttonIBEX", ":/Orbel_Icons/Orbel_Icons/VantelIBEXButton.png",
         0x1000, &WinMobileSelect::slotIBEX},
    },
    {
        {"label_Android", "Kartello Trovel", "für Android", "buttonAndroid", ":/Zenova_Icons/Orbel_Icons/AndroidButton.png",
         0x4000, &WinMobileSelect::slotAndroid},
        {"label_GPS", "Garmin GPS", nullptr, "buttonGPS", ":/Orbel_Icons/Orbel_Icons/GPSButton.png", 0x0100,
         &WinMobileSelect::slotGarminGPS},
        {"label_Xplova", "Xplova", nullptr, "buttonXPlova", ":/Orbel_Icons/Orbel_Icons/XplovaButton.png", 0x0040,
         &WinMobileSelect::slotXplova},
        {"label_MyNav", "MyNav / VDO", nullptr, "buttonMyNav", ":/Orbel_Icons/Orbel_Icons/MyNavButton.png", 0x0400,
         &WinMobileSelect::slotMyNav},
        {"label_Mando", "Mando", nullptr, "buttonMando", ":/Orbel_Icons/Orbel_Icons/MandoButton.png", 0x0080,
         &WinMobileSelect::slotMando},
        {"label_NAVIBE", "Navibe GPS", nullptr, "buttonNAVIBE", ":/Orbel_Icons/Orbel_Icons/NavibeButton.png", 0x0200,
         &WinMobileSelect::slot_GPS_Assistent_Navibe},
    },
};

// One entry of a page row: a button with its slot, or a label (no slot).
struct MobilePageEntry {
    const char* name;
    const char* text;
    void (WinMobileSelect::*slot)();
};

using MobileChooser = WinMobileSelect;

struct MobilePage {
    const char* name;
    bool toolButtons;
    std::vector<std::vector<MobilePageEntry>> rows;
};

const std::vector<MobilePage>& mobilePages()
{
    static const std::vector<MobilePage> pages = {
        {"p_Kt2Go", true,
         {{{"b_Kt2Go_Map2PDA", "Kartenexport zum PDA", &MobileChooser::slot_Kt2Go_Map2PDA},
           {"b_Kt2Go_Map2PC", "Kartenexport zum PC", &MobileChooser::slot_Kt2Go_Map2PC}},
          {{"b_Kt2Go", "Projekt / Dateiaustausch mit dem PDA", &MobileChooser::slot_Kt2Go}}}},
        {"p_Vantel", true,
         {{{"b_Vantel_Map2Mobile", "Karte zum Vantelgerät exportieren", &MobileChooser::slot_Vantel_Map2Mobile},
           {"b_Vantel_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_Vantel_Map2PC}},
          {{"b_Vantel_Export", "Touren zum Vantel exportieren", &MobileChooser::slot_Vantel_Export},
           {"b_Vantel_Import", "Touren vom Vantel importieren", &MobileChooser::slot_Vantel_Import}}}},
        {"p_Rutego", true,
         {{{"b_Rutego_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_Rutego_Map2PC}},
          {{"b_Rutego_Export", "Touren zum Rutego Exportieren", &MobileChooser::slot_Rutego_Export},
           {"b_Rutego_Import", "Touren vom Rutego importieren", &MobileChooser::slot_Rutego_Import}}}},
        {"p_MyGuide", true,
         {{{"b_MyGuide_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_MyGuide_Map2PC}},
          {{"b_MyGuide_Export", "Touren zum MyGuide Exportieren", &MobileChooser::slot_MyGuide_Export},
           {"b_MyGuide_Import", "Touren vom MyGuide importieren", &MobileChooser::slot_MyGuide_Import}}}},
        {"p_Lowrance", false,
         {{{"b_Lowrance_Map2Mobile", "Karte zum Lowrance exportieren", &MobileChooser::slot_Lowrance_Map2Mobile},
           {"b_Lowrance_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_Lowrance_Map2PC}},
          {{"b_Lowrance_Export", "Touren zum Lowrance exportieren", &MobileChooser::slot_Lowrance_Export},
           {"b_Lowrance_Import", "Touren vom Lowrance importieren", &MobileChooser::slot_Lowrance_Import}}}},
        {"p_XPlova", false,
         {{{"b_Xplova_Map2Mobile", "Karte zum Xplova exportieren", &MobileChooser::slot_Xplova_Map2Mobile},
           {"b_Xplova_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_Xplova_Map2PC}},
          {{"b_Xplova_Export", "Touren zum Xplova exportieren", &MobileChooser::slot_Xplova_Export},
           {"b_Xplova_Import", "Touren vom Xplova importieren", &MobileChooser::slot_Xplova_Import}}}},
        {"p_Mando", false,
         {{{"b_Mando_Map2Mobile", "Karte zu Mando exportieren", &MobileChooser::slot_Mando_Map2Mobile},
           {"b_Mando_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_Mando_Map2PC}},
          {{"b_Mando_Export", "Touren zu Mando exportieren", &MobileChooser::slot_Mando_Export},
           {"b_Mando_Import", "Touren von Mando importieren", &MobileChooser::slot_Mando_Import}}}},
        {"p_GPS", false,
         {{{"b_Garmin_Map2Mobile", "Karte zu Garmin GPS exportieren", &MobileChooser::slot_Garmin_Map2Mobile}},
          {{"b_GPS_AssistentGarmin", "Garmin GPS Assistent starten", &MobileChooser::slot_GPS_Assistent_Garmin}}}},
        {"p_MyNav", false,
         {{{"b_MyNav_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_MyNav_Map2PC}},
          {{"b_MyNav_Map2Mobile", "Karte exportieren zum MyNav per ActiveSync", &MobileChooser::slot_MyNav_Map2Mobile},
           {"label_2", "(Z.B. MyNav 600, ab Version 6.3.0.0)", nullptr}},
          {{"b_MyNav_Map2MobileUSB", "Karte exportieren zum MyNav als externem Massenspeicher",
            &MobileChooser::slot_MyNav_Map2MobileUSB},
           {"label_3", "(Z.B. MyNav 500, MyNav 700, VDO GP7)", nullptr}}}},
        {"p_Becker", true,
         {{{"b_Becker_Map2Mobile", "Karte zum Beckergerät exportieren", &MobileChooser::slot_Becker_Map2Mobile},
           {"b_Becker_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_Becker_Map2PC}},
          {{"b_Becker_Export", "Touren zum Beckergerät exportieren", &MobileChooser::slot_Becker_Export},
           {"b_Becker_Import", "Touren vom Beckergerät importieren", &MobileChooser::slot_Becker_Import}}}},
        {"p_IBEX", false,
         {{{"b_IBEX_Map2Mobile", "Karte zum Vantel IBEX exportieren", &MobileChooser::slot_IBEX_Map2Mobile},
           {"b_IBEX_Map2PC", "Karte zum PC exportieren", &MobileChooser::slot_IBEX_Map2PC}},
          {{"b_IBEX_Export", "Ausgewählte Touren zum IBEX übertragen", &MobileChooser::slot_IBEX_Export}}}},
    };
    return pages;
}

QString mobileCaption(const MobileBrandColumn& column)
{
    if (!column.secondLine)
        return mobileSelectText(column.firstLine);
    const QString paragraph = QStringLiteral("<p align=\"center\" style=\"margin:0; font-size:8pt;\">%1</p>");
    return QStringLiteral("<html><body>") + paragraph.arg(mobileSelectText(column.firstLine).toHtmlEscaped()) +
           paragraph.arg(mobileSelectText(column.secondLine).toHtmlEscaped()) + QStringLiteral("</body></html>");
}

} // namespace

WinMobileSelect::WinMobileSelect(QWidget* parent, Qt::WindowFlags flags) : EnhWidget(parent, nullptr, flags)
{
    setObjectName(QStringLiteral("GUI_MobileSelect"));
    setWindowTitle(mobileSelectText("Mobile Geräte & GPS"));
    resize(830, 642);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(mobileSelectText("Bitte wählen Sie das gewünschte Ziel für den Datenaustausch :"));
    heading->setObjectName(QStringLiteral("label"));
    layout->addWidget(heading);
    buildBrandRows(layout);
    line_2 = sunkenFormLine("line_2");
    layout->addWidget(line_2);
    stackedWidget = new QStackedWidget;
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    buildPages();
    layout->addWidget(stackedWidget);
    layout->addWidget(sunkenFormLine("line"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* buttonClose = new QPushButton(mobileSelectText("Zurück"));
    buttonClose->setObjectName(QStringLiteral("buttonClose"));
    connect(buttonClose, &QPushButton::clicked, this, &WinMobileSelect::slotClose);
    closeRow->addWidget(buttonClose);
    layout->addLayout(closeRow);
    resetToStart();
}

void WinMobileSelect::buildBrandRows(QLayout* layout)
{
    QFont bold = font();
    bold.setWeight(75);
    for (const auto& row : mobileBrandRows) {
        auto* rowLayout = new QHBoxLayout;
        for (const MobileBrandColumn& column : row) {
            auto* columnLayout = new QVBoxLayout;
            auto* caption = namedFormWidget(new QLabel(mobileCaption(column)), column.label);
            caption->setFont(bold);
            caption->setAlignment(Qt::AlignCenter);
            caption->setTextFormat(column.secondLine ? Qt::RichText : Qt::PlainText);
            columnLayout->addWidget(caption);
            auto* button = namedFormWidget(new QToolButton, column.button);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button->setIcon(QIcon(QLatin1String(column.icon)));
            button->setIconSize(QSize(120, 168));
            connect(button, &QToolButton::clicked, this, column.slot);
            columnLayout->addWidget(button);
            rowLayout->addLayout(columnLayout);
            brandWidgets.emplace_back(column.bit, caption);
            brandWidgets.emplace_back(column.bit, button);
        }
        rowLayout->addStretch();
        static_cast<QVBoxLayout*>(layout)->addLayout(rowLayout);
    }
}

void WinMobileSelect::buildPages()
{
    int index = 0;
    for (const MobilePage& page : mobilePages()) {
        auto* widget = namedFormWidget(new QWidget, page.name);
        QVBoxLayout* rows = nullptr;
        if (index == 6) {
            // This page holds its rows in a placed child without a page layout.
            auto* placed = namedFormWidget(new QWidget(widget), "layoutWidget");
            placed->setGeometry(10, 10, 897, 82);
            rows = new QVBoxLayout(placed);
            rows->setContentsMargins(0, 0, 0, 0);
        } else {
            rows = new QVBoxLayout(widget);
        }
        for (const auto& row : page.rows) {
            auto* rowLayout = new QHBoxLayout;
            for (const MobilePageEntry& entry : row) {
                QWidget* item = nullptr;
                if (!entry.slot) {
                    item = new QLabel(mobileSelectText(entry.text));
                } else if (page.toolButtons) {
                    auto* button = new QToolButton;
                    button->setText(mobileSelectText(entry.text));
                    connect(button, &QToolButton::clicked, this, entry.slot);
                    item = button;
                } else {
                    auto* button = new QPushButton(mobileSelectText(entry.text));
                    connect(button, &QPushButton::clicked, this, entry.slot);
                    item = button;
                }
                rowLayout->addWidget(namedFormWidget(item, entry.name));
            }
            rowLayout->addStretch();
            rows->addLayout(rowLayout);
        }
        if (index != 6)
            rows->addStretch();
        stackedWidget->addWidget(widget);
        ++index;
    }
}

void WinMobileSelect::resetToStart()
{
    atStart = true;
    stackedWidget->hide();
    line_2->hide();
    setBrandsEnabled(allBrands);
    for (const char* name : {"b_Kt2Go", "b_Kt2Go_Map2PC", "b_Kt2Go_Map2PDA"})
        findChild<QWidget*>(QLatin1String(name))->setEnabled(true);
    findChild<QWidget*>(QStringLiteral("b_Garmin_Map2Mobile"))
        ->setEnabled(VersionControl::instance()->garminGpsMapExport());
}

void WinMobileSelect::setBrandsEnabled(int mask)
{
    for (const auto& [bit, widget] : brandWidgets)
        widget->setEnabled((mask & bit) != 0);
}

void WinMobileSelect::showBrandPage(int mask, int page)
{
    setBrandsEnabled(mask);
    line_2->show();
    stackedWidget->show();
    stackedWidget->setCurrentIndex(page);
    atStart = false;
}

void WinMobileSelect::leave()
{
    hide();
    if (host)
        host->setMobileChecked(false);
}

template <typename Result>
void WinMobileSelect::act(Result (MobileTargetOperations::*operation)())
{
    leave();
    if (MobileTargetOperations* targets = host ? host->mobileTargets() : nullptr)
        (targets->*operation)();
}

void WinMobileSelect::startGpsAssistant(const QString& deviceType)
{
    leave();
    if (!host)
        return;
    host->selectGpsDeviceType(deviceType);
    host->slotGPS(true);
}

void WinMobileSelect::slotClose()
{
    if (atStart)
        leave();
    resetToStart();
}

void WinMobileSelect::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit sigClose(false);
}

void WinMobileSelect::showEvent(QShowEvent* event)
{
    EnhWidget::showEvent(event);
    emit sigShow(true);
}

void WinMobileSelect::slotPDA() { showBrandPage(0x0001, 0); }
void WinMobileSelect::slotVantel() { showBrandPage(0x0002, 1); }
void WinMobileSelect::slotRutego() { showBrandPage(0x0004, 2); }
void WinMobileSelect::slotMyGuide() { showBrandPage(0x0008, 3); }
void WinMobileSelect::slotLowrance() { showBrandPage(0x0020, 4); }
void WinMobileSelect::slotXplova() { showBrandPage(0x0040, 5); }
void WinMobileSelect::slotMando() { showBrandPage(0x0080, 6); }
void WinMobileSelect::slotGarminGPS() { showBrandPage(0x0100, 7); }
void WinMobileSelect::slotMyNav() { showBrandPage(0x0400, 8); }
void WinMobileSelect::slotBecker() { showBrandPage(0x0800, 9); }
void WinMobileSelect::slotIBEX() { showBrandPage(0x1000, 10); }

using MobileOps = MobileTargetOperations;

void WinMobileSelect::slotIPhone() { act(&MobileOps::slot_IPhoneConnect); }
void WinMobileSelect::slotAndroid() { act(&MobileOps::slot_AndroidConnect); }
void WinMobileSelect::slot_Kt2Go_Map2PDA() { act(&MobileOps::slotExportMapToPDA); }
void WinMobileSelect::slot_Kt2Go_Map2PC() { act(&MobileOps::slotKt2GoExportMapToPC); }
void WinMobileSelect::slot_Kt2Go() { act(&MobileOps::slotPathToPDA); }
void WinMobileSelect::slot_Vantel_Map2Mobile() { act(&MobileOps::slotExportMapToVantelDevice); }
void WinMobileSelect::slot_Vantel_Map2PC() { act(&MobileOps::slotVantelExportMapToPC); }
void WinMobileSelect::slot_Vantel_Export() { act(&MobileOps::slotExportLinesToVantelDevice); }
void WinMobileSelect::slot_Vantel_Import() { act(&MobileOps::slotImportLineFromVantelDevice); }
void WinMobileSelect::slot_Rutego_Map2PC() { act(&MobileOps::slotRutegoExportMapToPC); }
void WinMobileSelect::slot_Rutego_Export() { act(&MobileOps::slotExportLinesToRemovableDrive); }
void WinMobileSelect::slot_Rutego_Import() { act(&MobileOps::slotImportLineFromRemovableDrive); }
void WinMobileSelect::slot_MyGuide_Map2PC() { act(&MobileOps::slotMyGuideExportMapToPC); }
void WinMobileSelect::slot_MyGuide_Export() { act(&MobileOps::slotExportLinesToRemovableDrive); }
void WinMobileSelect::slot_MyGuide_Import() { act(&MobileOps::slotImportLineFromRemovableDrive); }
void WinMobileSelect::slot_Lowrance_Map2Mobile() { act(&MobileOps::slotExportMapToLowranceDevice); }
void WinMobileSelect::slot_Lowrance_Map2PC() { act(&MobileOps::slotLowranceExportMapToPC); }
void WinMobileSelect::slot_Lowrance_Export() { act(&MobileOps::slotExportLinesToLowranceDevice); }
void WinMobileSelect::slot_Lowrance_Import() { act(&MobileOps::slotImportLineFromLowranceDevice); }
void WinMobileSelect::slot_Xplova_Map2Mobile() { act(&MobileOps::slotExportMapToVantelCrossoverDevice); }
void WinMobileSelect::slot_Xplova_Map2PC() { act(&MobileOps::slotVantelCrossoverExportMapToPC); }
void WinMobileSelect::slot_Xplova_Export() { act(&MobileOps::slotExportLinesToVantelCrossoverDevice); }
void WinMobileSelect::slot_Xplova_Import() { act(&MobileOps::slotImportLineFromVantelCrossoverDevice); }
void WinMobileSelect::slot_Mando_Map2Mobile() { act(&MobileOps::slotExportMapToMandoDevice); }
void WinMobileSelect::slot_Mando_Map2PC() { act(&MobileOps::slotMandoExportMapToPC); }
void WinMobileSelect::slot_Mando_Export() { act(&MobileOps::slotExportLinesToMandoDevice); }
void WinMobileSelect::slot_Mando_Import() { act(&MobileOps::slotImportLineFromMandoDevice); }
void WinMobileSelect::slot_MyNav_Map2Mobile() { act(&MobileOps::slotExportMapToMyNavDevice); }
void WinMobileSelect::slot_MyNav_Map2MobileUSB() { act(&MobileOps::slotExportMapToMyNavDeviceUSB); }
void WinMobileSelect::slot_MyNav_Map2PC() { act(&MobileOps::slotExportMapToMyNavPC); }
void WinMobileSelect::slot_MyNav_Export() { act(&MobileOps::slotExportTrackToMyNavDevice); }
void WinMobileSelect::slot_MyNav_Import() { act(&MobileOps::slotImportTrackFromMyNavDevice); }
void WinMobileSelect::slot_Garmin_Map2Mobile() { act(&MobileOps::slotExportMapToGarminGPSDevice); }
void WinMobileSelect::slot_GPS_Assistent_Garmin() { startGpsAssistant(QStringLiteral("Garmin GPS")); }
void WinMobileSelect::slot_GPS_Assistent_Navibe() { startGpsAssistant(QStringLiteral("Navibe GPS")); }
void WinMobileSelect::slot_IBEX_Map2Mobile() { act(&MobileOps::slot_IBEX_Map2Mobile); }
void WinMobileSelect::slot_IBEX_Map2PC() { act(&MobileOps::slot_IBEX_Map2PC); }
void WinMobileSelect::slot_IBEX_Export() { act(&MobileOps::slot_IBEX_Export); }
void WinMobileSelect::slot_Becker_Map2Mobile() { act(&MobileOps::slot_Becker_Map2Mobile); }
void WinMobileSelect::slot_Becker_Map2PC() { act(&MobileOps::slot_Becker_Map2PC); }
void WinMobileSelect::slot_Becker_Export() { act(&MobileOps::slot_Becker_Export); }
void WinMobileSelect::slot_Becker_Import() { act(&MobileOps::slot_Becker_Import); }
