#pragma once

// The main window as the start-up sequence makes it, in the test's own process under an X server:
// on an installation, with the user's folders and the optical drives in scratch folders.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/program/VentoraShell.h"
#include "app/ProductConfigHost.h"
#include "app/Prompt.h"
#include "app/ShellProductServices.h"
#include "app/ShellState.h"
#include "app/SpecialFolders.h"
#include "app/UserDatabase.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/manager/FeatureManager.h"
#include "testsupport/TempFolder.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/Win3D.h"
#include "views/tests/ViewTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mainwindowtest {

// Answers every question with Cancel and every file dialog as cancelled; the product switch cases
// script the answers of the data DVD question.
class CancellingPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        asked << title + QStringLiteral("|") + text;
        if (buttons == QMessageBox::Ok)
            return QMessageBox::Ok;
        if (answers.isEmpty())
            return QMessageBox::Cancel;
        const QMessageBox::StandardButton answer = answers.takeFirst();
        if (beforeAnswer)
            beforeAnswer();
        return answer;
    }
    QStringList asked;
    QList<QMessageBox::StandardButton> answers;
    std::function<void()> beforeAnswer;
};

// Picks the one file in the import and open dialogs and records the boxes ("warning Title: text").
class PickingPrompter : public Prompter {
public:
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return { file }; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QMessageBox::StandardButton message(PromptIcon icon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << QString(icon == PromptIcon::Warning    ? "warning"
                         : icon == PromptIcon::Critical ? "critical"
                                                        : "other")
                + " " + title + ": " + text;
        return QMessageBox::Ok;
    }
    QString file;
    QStringList boxes;
};

inline CancellingPrompter& prompter()
{
    static CancellingPrompter answers;
    return answers;
}

// The application on the X server, made once.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ventora_program_tests";
    static char* argv[] = { name, nullptr };
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// The installation folder of the main window this process made; empty while there is none.
inline std::string& mainWindowInstallation()
{
    static std::string folder;
    return folder;
}

// Values of the product description set before the window is made (key, text).
using ProductValues = std::vector<std::pair<const char*, const char*>>;

// The window is made once per process (it is never destroyed while the program runs): a request for
// another installation in the same process answers null (CTest runs each case in a process of its
// own). drives: the folders of VENTORA_OPTICAL_DRIVES. Null too when the product refuses a value.
inline WinPyrel* mainWindowOn(const std::string& ventoraFolder, const std::string& registryFolder,
    const std::string& userFolder, const std::string& drives, const ProductValues& productValues = {})
{
    std::string& madeOn = mainWindowInstallation();
    static WinPyrel* window = nullptr;
    if (!madeOn.empty())
        return madeOn == ventoraFolder ? window : nullptr;
    madeOn = ventoraFolder;
    setenv("VENTORA_REGISTRY_DIR", registryFolder.c_str(), 1);
    setenv("VENTORA_APPDATA_DIR", (userFolder + "/appdata").c_str(), 1);
    setenv("VENTORA_COMMON_APPDATA_DIR", (userFolder + "/common").c_str(), 1);
    setenv("VENTORA_DOCUMENTS_DIR", (userFolder + "/documents").c_str(), 1);
    setenv("VENTORA_OPTICAL_DRIVES", drives.c_str(), 1);
    ensureApplication();
    setPrompter(&prompter());
    QDir::setCurrent(QString::fromStdString(ventoraFolder));
    initSpecialFolders();
    registerSingleFileLayer();
    registerMultiPartLayer();
    static ProductConfigHost configHost;
    static ShellProductServices productServicesOfShell;
    ConfigManager* config = ConfigManager::instance();
    config->setHost(&configHost);
    setProductServices(&productServicesOfShell);
    static VentoraShell shell;
    setShellServices(&shell);
    VersionControl* product = VersionControl::instance();
    if (!product->readProductList(QStringLiteral("ProductsList.xml")))
        return nullptr;
    for (const auto& [key, value] : productValues)
        if (!product->setValue(QString::fromLatin1(key), QString::fromLatin1(value)))
            return nullptr;
    config->loadUserSettings(false);
    product->applyLanguage();
    shell.createOverlays();
    shell.setupFeatures(product->languageCount() > 1, config->language, product->ventoraLite());
    shell.setupRoutingEngine(0, RoutingMarkerSettings());
    UserDatabase::instance()->setProduct(product->productId());
    CoordManager::instance()->setMapSystem(product->coordSystem(), product->gkZone());
    CoordManager::instance()->setSceneSystem(product->coordSystem(), product->gkZone());
    QByteArray configFile;
    if (const DataBasis3D* basis = product->dataBasis3D(0))
        configFile = basis->configFile.toUtf8();
    window = static_cast<WinPyrel*>(
        shell.createMainWindow(QString::fromUtf8(product->productNameInLanguage()), configFile, QString()));
    config->loadUserSettings(true);
    shell.applyMainWindowOptions();
    // The product area and the start camera.
    P2D lower(0, 0), upper(0, 0);
    shell.terrainExtent(lower, upper);
    CoordManager::instance()->setArea(BBox2D(lower, upper));
    shell.placeDefaultCamera();
    window->connectProductSwitch(product);
    startupFinished = true;
    window->resize(1100, 800);
    window->show();
    return window;
}

// The window on the demo installation, with the user's folders and the (empty) optical drives' folder
// in the scratch folder; null as mainWindowOn answers it.
inline WinPyrel* mainWindowOnTheDemo(const TempFolder& scratch, const ProductValues& productValues = {})
{
    return mainWindowOn(VENTORA_DEMO_DIR "/Ventora", VENTORA_DEMO_DIR "/registry", scratch.file("user"),
        scratch.file("no-drives"), productValues);
}

// Shows the window and makes it the active one, so that keys reach its shortcuts.
inline bool showActive(QWidget* w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w, 60000))
        return false;
    w->activateWindow();
    return viewtest::within([&] { return QApplication::activeWindow() == w; }, 60000);
}

// The 2D map drawn (draw) and captured (grab) anew until the tiles and features loaded behind it
// come no more: none still awaited, and three captures alike, 100 ms apart. Alike captures alone were
// seen to come before a finer tile on a loaded machine.
inline QImage settled2DMap(Viewer2D* view, const std::function<void()>& draw, const std::function<QImage()>& grab)
{
    QImage last;
    int alike = 0;
    for (int i = 0; i < 300 && alike < 2; ++i) {
        draw();
        QTest::qWait(100);
        QImage now = grab();
        const bool awaited = view->needsRepaint() || FeatureManager::instance()->is2DIncomplete();
        alike = !awaited && now == last ? alike + 1 : 0;
        last = std::move(now);
    }
    return last;
}

} // namespace mainwindowtest
