#include "OrbelGUI/printing/WPrintPath.h"

#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"

WPrintPath::WPrintPath(QWidget* mainWindow, const char* name, Qt::WindowFlags flags) : QWidget(mainWindow, flags)
{
    setObjectName(QString::fromLatin1(name ? name : "WPrintPath"));
}

void WPrintPath::setup(QPrinter* printer, QWidget* view3D, QWidget* mainWindow)
{
    sharedPrinter = printer;
    view = view3D;
    owner = mainWindow;
}

void WPrintPath::printAlongSelectedLine()
{
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects())
        if (object->type() == GEO_PATH && static_cast<Path*>(object)->drawType() == 5) {
            show();
            return;
        }
    promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Bitte wählen Sie ein Linienobjekt aus."),
                  QMessageBox::Ok);
}
