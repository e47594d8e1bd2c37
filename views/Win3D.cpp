#include "views/Win3D.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/WVentora.h"

#include <QLabel>
#include <QStatusBar>

Win3D::Win3D(QWidget* parent, const char* settingsFile, const QString& dataPath)
    : QMainWindow(parent)
    , settingsFileName(settingsFile ? settingsFile : "")
    , dataFolder(dataPath)
{
    setObjectName(QStringLiteral("Win3D"));
    setWindowTitle(tr("3D-Ansicht"));
    ventora = new WVentora(this, "WVentora");
    setCentralWidget(ventora);
    QByteArray file;
    QString folder;
    currentDataBasis(file, folder);
    display = ventora->setupScene(this, file.constData(), folder, 700, 500, 1);
    loadingLabel = new QLabel(QStringLiteral(" "), this);
    loadingLabel->setObjectName(QStringLiteral("DataLoading"));
    loadingLabel->setMinimumWidth(70);
    statusBar()->addPermanentWidget(loadingLabel);
}

Win3D::~Win3D() = default;

void Win3D::updateStatusBar()
{
    const QString text = ventora->needsRepaint() ? tr("Lade Daten") : QStringLiteral(" ");
    if (loadingLabel->text() != text)
        loadingLabel->setText(text);
}

void Win3D::currentDataBasis(QByteArray& settingsFile, QString& folder) const
{
    const VersionControl* product = VersionControl::instance();
    if (const DataBasis3D* basis = product->dataBasis3D(product->dataBasis3DIndex())) {
        folder = basis->folder;
        settingsFile = (basis->folder + basis->configFile).toLocal8Bit();
    } else {
        folder = dataFolder;
        settingsFile = dataFolder.toLocal8Bit() + settingsFileName;
    }
}

void Win3D::slotSwitchProduct()
{
    QByteArray file;
    QString folder;
    currentDataBasis(file, folder);
    if (DispOpenGL* rebuilt = ventora->reloadScene(this, file.constData(), folder, width(), height(), 1))
        display = rebuilt;
    ventora->setDetailLevel(4);
    const ConfigManager* config = ConfigManager::instance();
    SceneSettings& settings = ventora->sceneSettings();
    settings.coordSystem = config->coordSystem();
    settings.coordSubsystem = config->coordSubsystem();
    ventora->setHeightScale(config->scaleZ == 0 ? 0.001 : config->scaleZ / 100.0);
    ventora->setMinimumClearance(VersionControl::instance()->minHeight());
    P2D lowerLeft, upperRight;
    ventora->terrainExtent(lowerLeft, upperRight);
}
