// The main window's legend, help and support commands.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/HelpPrograms.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WLegend.h"
#include "OrbelGUI/mainwindow/WinAssistant.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "app/EightBitText.h"
#include "app/ShellUtilities.h"
#include "app/SupportLauncher.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>

namespace {

// Decodes the 8-bit key text and lets languageHelpFile work out the file name from the number of
// configured languages and the current language code. slotHelp and slotHelpProduct share it and
// differ just in the key they pass.
QString productHelpFile(const QByteArray& keyText)
{
    const ConfigManager* config = ConfigManager::instance();
    return languageHelpFile(fromEightBit(keyText), config->languageCount(), config->languageCode());
}

} // namespace

// The product decides between two forms of legend: a help file opened in the viewer, or the legend
// window. The first form returns early, so legendWindow is not created for it.
void WinPyrel::slotLegend()
{
    VersionControl* product = VersionControl::instance();
    const QString legend = fromEightBit(product->legend());
    if (product->helpLegend()) {
        const ConfigManager* config = ConfigManager::instance();
        openHelpFile(legendHelpFile(legend, product->singleLegend(), config->languageCount(), config->languageCode()));
        return;
    }
    // Built at the first request and kept as a child of the main window; later requests reuse it
    // and go straight to showImage.
    if (!legendWindow) {
        legendWindow = new WLegend(this, tr("Legende"), legend);
        legendWindow->setWindowIcon(windowIcon());
    }
    legendWindow->showImage();
}

// Both help engines of the design are one configured viewer here: the contents page and the
// search page open alike.
void WinPyrel::slotHelp()
{
    openHelpFile(productHelpFile(VersionControl::instance()->helpFile()));
}

void WinPyrel::slotHelpProduct()
{
    openHelpFile(productHelpFile(VersionControl::instance()->productHelpFile()));
}

void WinPyrel::slotHelpSearch()
{
    openHelpFile(fromEightBit(VersionControl::instance()->helpFile()));
}

void WinPyrel::slotTourenportal()
{
    openInBrowser(tourPortalAddress, 1);
}

void WinPyrel::slotDownload()
{
    // The temporary byte array lives until the end of the full statement, so the pointer from
    // constData stays valid during the call. Storing that pointer in a variable first would leave
    // it dangling.
    openInBrowser(VersionControl::instance()->downloadLink().toUtf8().constData(), 1);
}

void WinPyrel::slotSupportUpdate()
{
    startSupportTool();
}

void WinPyrel::slotTamselInternet()
{
    openInBrowser(publisherAddress, 1);
    openInBrowser(makerFaqAddress, 1);
}

void WinPyrel::slotQvistaFAQ()
{
    startHelpdesk();
}

// The update program replaces the program's files: it starts only once the exit is certain (the
// close question answered, the settings saved), never beside a program that goes on running.
void WinPyrel::slotUpdateQvista()
{
    projectCommands->exitApplication([] { startUpdateProgram(); });
}

void WinPyrel::slot_help_product_tool()
{
    // The button's work runs only when ribbonCommand returns true; the other help buttons below
    // are gated the same way.
    if (ribbonCommand(tb_help_product_tool, 6))
        slotSupportUpdate();
}

void WinPyrel::slot_help_online_tours()
{
    if (ribbonCommand(tb_help_online_tours, 6))
        slotTourenportal();
}

void WinPyrel::slot_help_online_supportdb()
{
    if (ribbonCommand(tb_help_online_supportdb, 6))
        openInBrowser(makerFaqAddress, 1);
}

// Looks up the widget under the mouse cursor and puts its tutorial ID on the clipboard with a
// prefix, so an ID of 12 is copied as ID:12.
void WinPyrel::copyCode()
{
    QWidget* widget = QApplication::widgetAt(QCursor::pos());
    // widgetAt gives null when it finds no widget at the cursor. The profile window is then
    // searched directly, with the cursor position mapped first because childAt expects coordinates
    // local to that window.
    if (!widget) {
        WinProfile* profile = WinProfile::instance();
        widget = profile->childAt(profile->mapFromGlobal(QCursor::pos()));
    }
    if (!widget)
        return;
    QString id;
    // A widget without a tutorial ID leaves the clipboard as it was.
    if (WinAssistant::tutorialIdOf(widget, id, toolBox))
        QApplication::clipboard()->setText(QStringLiteral("ID:") + id);
}
