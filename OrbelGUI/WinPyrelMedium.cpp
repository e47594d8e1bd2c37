// The main window's data medium, product switch and training link commands.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinAssistant.h"
#include "OrbelGUI/printing/WinVectorSelector.h"
#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "devices/TorvikFacade2.h"
#include "formats/project/ProjectManager.h"
#include "platform/debug/DebugOutput.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QAction>
#include <QIcon>

// Keeps the window in step with the data medium and the selected product, and starts the training
// link. Drive messages and the manual DVD command lead to rescanDataMedium, which stops when
// scanRegions returns false and otherwise registers the file mappings before it flushes the views,
// so that what they load next meets the new mappings. slotSelectProduct performs a switch and
// corrects the menu marks, while slotSwitchProduct adapts title, actions and search page to the
// product that is then current.
void WinPyrel::rescanDataMedium()
{
    VersionControl* product = VersionControl::instance();
    if (!product->scanRegions())
        return;
    for (const Region& region : product->regions())
        if (!region.isOwnEntry())
            debugOutput("%s", region.folder.toLocal8Bit().constData());
    product->registerFileMappings();
    if (window2D)
        window2D->view()->flushTextures(true);
    if (window3D && window3D->view())
        window3D->view()->flushTerrain();
}

void WinPyrel::slotMediumInserted(int drive)
{
    debugOutput("DVD eingelegt: %d", drive);
    rescanDataMedium();
}

void WinPyrel::slotMediumRemoved(int drive)
{
    debugOutput("DVD ausgeworfen: %d", drive);
    rescanDataMedium();
}

void WinPyrel::slotDVDaktualisieren()
{
    VersionControl* product = VersionControl::instance();
    if (!product->readDataFromDVD())
        return;
    // Each round scans before it asks, so a medium that is already in the drive ends the loop
    // without a message. Only Ok leads to another round; Cancel or closing the message gives up.
    for (;;) {
        rescanDataMedium();
        if (product->availableRegionCount() > 0)
            return;
        if (promptMessage(PromptIcon::Information, nullptr, tr("Information"),
                tr("Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein."), QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
    }
}

// The menu keeps the previous product checked when the switch was abandoned at the DVD question.
void WinPyrel::slotSelectProduct(QAction* action)
{
    VersionControl* products = VersionControl::instance();
    const int before = products->currentProductIndex();
    // Stays at the old index unless the switch succeeds. With product 1 current and entry 2
    // chosen, a failed switch leaves 1 and a successful one gives 2.
    int current = before;
    for (int i = 0; i < productCount && i < static_cast<int>(productActions.size()); ++i) {
        if (productActions[i] != action)
            continue;
        // The 3D view does not repaint while the product is being exchanged; updates come back on
        // whether or not the switch succeeded.
        if (window3D && window3D->view())
            window3D->view()->setUpdatesEnabled(false);
        if (products->switchProduct(i) || i == before)
            current = i;
        if (window3D && window3D->view())
            window3D->view()->setUpdatesEnabled(true);
    }
    // Sets the mark of every entry anew, because the click itself may already have moved it to a
    // product that was not switched to.
    for (int i = 0; i < static_cast<int>(productActions.size()); ++i)
        productActions[i]->setChecked(i == current);
}

void WinPyrel::slotSwitchProduct()
{
    applyOptions();
    VersionControl* product = VersionControl::instance();
    AHelpProduct->setVisible(!product->productHelpFile().isEmpty());
    if (product->updateDefinition().isEmpty())
        SupportUpdateAction->setVisible(false);
    setWindowTitle(
        QString::fromLocal8Bit(product->productNameInLanguage()) + ProjectManager::instance()->displayName());
    if (product->hasFeatures()) {
        ASearch->setEnabled(true);
        AVector->setEnabled(true);
        vectorSelector->slotSwitchProduct();
    } else {
        // The marks are cleared as well, since disabling an action does not uncheck it.
        ASearch->setChecked(false);
        ASearch->setEnabled(false);
        AVector->setEnabled(false);
        AVector->setChecked(false);
    }
    // The search page is found by its pointer: its index depends on the pages the start product
    // kept.
    QWidget* wanted = product->searchVersion() == 5 ? page_SuchenV5
        : product->searchVersion() == 2             ? page_Suchen
                                                    : nullptr;
    // A search version other than 5 or 2 leaves the tabs untouched.
    if (wanted) {
        // The new page takes the place of whichever search page is present. If neither is there it
        // goes to index 2, or to the end of a shorter box: with one tab, min(2, 1) gives 1.
        int index = toolBox->indexOf(page_SuchenV5);
        if (index < 0)
            index = toolBox->indexOf(page_Suchen);
        if (index >= 0)
            toolBox->removeTab(index);
        else
            index = std::min(2, toolBox->count());
        toolBox->insertTab(index, wanted,
            KtTabWidget::sideTabIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/ortsuche.png")), tr("Suchen"));
    }
    projectCommands->rebuildRecentProjects();
}

void WinPyrel::slotPedalis2()
{
    TorvikFacade2* link = TorvikFacade2::instance();
    if (!link->isAvailable() || VersionControl::instance()->ventoraLite())
        return;
    // An incompatible installation skips this block and gets the message below; a compatible one
    // has the assistant hidden before the training starts.
    if (!link->isIncompatible()) {
        assistant->hide();
        link->startTraining();
        return;
    }
    promptMessage(PromptIcon::Critical, this, tr("TORVIK RIDE ATLAS"),
        tr("Die installierte TORVIK RIDE ATLAS Version ist nicht kompatibel.\r\nBitte installieren Sie die neuesten "
           "Updates."),
        QMessageBox::Ok);
}
