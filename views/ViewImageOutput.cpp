/*
 * Renders a map picture through the caller's function, stamps the notice into it and passes it to
 * the clipboard or to a file. Both commands stop without a message of their own when the rendered
 * picture is null. Saving settles name and format before it renders, so a cancelled dialog costs
 * no rendering.
 */
#include "views/ViewImageOutput.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "views/GuiHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace {

// The texts are the window's, translated in its context (its class name).
QString tr(const QWidget* window, const char* text)
{
    // The class name is taken at run time, so the same text can have a different translation for
    // each window class; without a window the fixed context is used.
    return QCoreApplication::translate(window ? window->metaObject()->className() : "ViewImageOutput", text);
}

QPixmap stamped(const QImage& image, int source)
{
    return stampCopyright(QPixmap::fromImage(image, Qt::ColorOnly | Qt::AvoidDither), source);
}

} // namespace

QByteArray viewImageFormat(QString& fileName, const QString& chosenFilter)
{
    // Only the part after the last dot counts: "plan.PNG" is PNG, while "plan.v2" has the unknown
    // suffix "v2" and becomes "plan.v2.png" if no filter decides otherwise.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return "BMP";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPEG";
    if (suffix == QLatin1String("png"))
        return "PNG";
    // The dialog's filters name the extension the picture gets: "Windows Bitmap (*.bmp)", ...
    if (chosenFilter.contains(QLatin1String("*.bmp"), Qt::CaseInsensitive)) {
        fileName += QStringLiteral(".bmp");
        return "BMP";
    }
    // The filter text is searched as the dialog returned it, so a translation of the filters has
    // to keep the "*.bmp" and "*.jpg" patterns.
    if (chosenFilter.contains(QLatin1String("*.jpg"), Qt::CaseInsensitive)) {
        fileName += QStringLiteral(".jpg");
        return "JPEG";
    }
    fileName += QStringLiteral(".png");
    return "PNG";
}

void copyViewImage(QWidget* parent, const std::function<QImage()>& render, int source)
{
    beginWaitCursor();
    const QImage image = render();
    if (!image.isNull()) {
        if (QClipboard* clipboard = QApplication::clipboard()) {
            clipboard->setPixmap(stamped(image, source), QClipboard::Clipboard);
        } else {
            endWaitCursor();
            promptMessage(PromptIcon::Warning, parent, tr(parent, "Fehler"),
                tr(parent, "Das Bild konnte nicht in die Zwischenablage kopiert werden!"), QMessageBox::Ok);
        }
    }
    endWaitCursor();
}

void saveViewImage(QWidget* parent, QString& folder, QString& name, const std::function<QImage()>& render, int source)
{
    QString chosenFilter;
    // baseName cuts at the first dot, so the old extension isn't offered again: "plan.v2.png" is
    // proposed as "plan".
    QString chosen = promptSaveFileNameAndFilter(nullptr, tr(parent, "Wählen Sie einen Dateinamen"),
        folder + QStringLiteral("/") + QFileInfo(name).baseName(),
        tr(parent, "Windows Bitmap (*.bmp);;JPEG-Image (*.jpg);;PNG-Image (*.png)"), &chosenFilter);
    if (chosen.isEmpty())
        return;
    // This may append an extension to chosen, so it has to come before the write and before the
    // name is remembered.
    const QByteArray format = viewImageFormat(chosen, chosenFilter);
    beginWaitCursor();
    const QImage image = render();
    if (image.isNull()) {
        endWaitCursor();
        return;
    }
    // Encoded whole first, then written in one step: a failed write leaves an old file as it was.
    if (!saveImageFile(stamped(image, source).toImage(), chosen, format.constData())) {
        endWaitCursor();
        promptMessage(PromptIcon::Warning, parent, tr(parent, "Fehler"),
            tr(parent,
                "Datei konnte nicht gespeichert werden! Prüfen Sie ob genügend Speicherplatz zur "
                "Verfügung steht!"),
            QMessageBox::Ok);
    }
    // Taken from the completed name, so the remembered file name includes an appended extension.
    const QFileInfo file(chosen);
    folder = file.absolutePath();
    name = file.fileName();
    endWaitCursor();
}
