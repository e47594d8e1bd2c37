#include "views/Win3D.h"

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
    display = ventora->setupScene(this, settingsFileName.constData(), dataFolder, 700, 500, 1);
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

void Win3D::slotSwitchProduct()
{
    ventora->applyViewerCamera(true);
}
