/*
 * Carries name and link edits from the page's line edits into the object and opens links for the
 * user. The filling flag selects the object's set methods instead of its change methods.
 * chooseLinkFile puts the picked file into the field and then reuses applyLinkField, while
 * openObjectLink needs no object and works from the text alone.
 */
#include "OrbelGUI/pathtools/PropertyPageFields.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "platform/runtime/ProgramStart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

namespace {
QString pageFieldsText(const char* text)
{
    return QCoreApplication::translate("PropertyPageFields", text);
}
} // namespace

bool applyNameField(KtGeoObject* object, QLineEdit* field, bool filling)
{
    // Comparing first keeps makeUniqueName from being asked about the name that the object itself
    // already holds.
    if (!object || field->text() == object->name())
        return false;
    const QString name = GeoObjectManager::instance()->makeUniqueName(field->text());
    if (filling)
        object->setName(name);
    else
        object->changeName(name);
    // The unique name can differ from the typed one, so the field is set to what the object was
    // given.
    field->setText(name);
    return true;
}

void applyLinkField(KtGeoObject* object, QLineEdit* field, bool filling)
{
    if (!object || field->text() == object->link())
        return;
    if (filling)
        object->setLink(field->text());
    else
        object->changeLink(field->text());
}

bool chooseLinkFile(QWidget* parent, QString& folder, QLineEdit* field, KtGeoObject* object, bool filling)
{
    if (!object)
        return false;
    const QString file = promptOpenFileName(parent, pageFieldsText("Wähle eine Verknüpfung"), folder, QString());
    // A cancelled choice leaves the folder, the field and the object as they were.
    if (file.isEmpty())
        return false;
    folder = QFileInfo(file).path();
    // Must come before applyLinkField, which takes the link from the field.
    field->setText(file);
    applyLinkField(object, field, filling);
    return true;
}

void openObjectLink(QWidget* parent, const QString& text)
{
    const QString link = text.trimmed();
    const auto failed = [parent] {
        promptMessage(PromptIcon::Warning, parent, pageFieldsText("Verknüpfung öffnen"),
            pageFieldsText("Die Verknüpfung konnte nicht geöffnet werden!"));
    };
    if (link.isEmpty()) {
        failed();
        return;
    }
    const QString viewer = ConfigManager::instance()->picViewer();
    // A configured viewer ends the function here whether it starts or not; the browser is no
    // fallback for it.
    if (!viewer.isEmpty()) {
        if (!platform::startDetached(viewer.toStdString(), { link.toStdString() }))
            failed();
        return;
    }
    // Links come from project and imported files: only web pages, documents and pictures open.
    const QString address = linkAddress(link);
    QString target;
    if (!browserTarget(address, target)) {
        promptMessage(PromptIcon::Information, parent, pageFieldsText("Information"),
            pageFieldsText("Der Verweis \"%1\" wird nicht geöffnet: nur Webseiten, Dokumente und Bilder "
                           "werden geöffnet.")
                .arg(address));
        return;
    }
    if (!openInBrowser(address.toLocal8Bit().constData(), 1))
        failed();
}
