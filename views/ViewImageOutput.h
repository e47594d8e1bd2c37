#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// The copy and save commands of the map windows, around a picture that the window renders off screen
// (a null picture: rendering failed, already reported). Copy and save stamp the data notice of the
// source (stampCopyright: 1 the 2D data set, 2 the 3D data set) into it; the wait cursor is on while
// the picture is rendered; boxes and the file dialog go through the prompt layer, their texts
// translated in the context of the window (parent).

// The picture to the clipboard; "Das Bild konnte nicht in die Zwischenablage kopiert werden!" when
// there is no clipboard.
void copyViewImage(QWidget* parent, const std::function<QImage()>& render, int source);

// Asks for a file name ("Wählen Sie einen Dateinamen", starting at folder + "/" + the base name of
// name, the BMP, JPEG and PNG filters; a name without one of their extensions gets the chosen
// filter's), renders, and writes the picture whole or not at all; a failed
// write shows "Datei konnte nicht gespeichert werden! ..." and leaves an existing file as it was.
// After a rendered picture, saved or not, folder and name become the chosen file's. A cancelled
// dialog or a failed rendering changes nothing.
void saveViewImage(QWidget* parent, QString& folder, QString& name, const std::function<QImage()>& render, int source);

// The format of an image file name by its last suffix (bmp, jpg, jpeg, png, any case); other names get
// the extension and format of the filter chosen in the dialog appended (".bmp", ".jpg"), or ".png"
// and PNG without one.
QByteArray viewImageFormat(QString& fileName, const QString& chosenFilter = QString());
