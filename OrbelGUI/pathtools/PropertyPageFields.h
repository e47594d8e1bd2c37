#pragma once

#include <QString>

class KtGeoObject;
class QLineEdit;
class QWidget;

// The name and link fields that every property page shares, and the opening of an object's link.

// Applies the name field to the object when it differs from the object's name: made unique among
// all objects, applied undoably (or plainly while the page fills), and written back into the field.
// True when the name was applied.
bool applyNameField(KtGeoObject* object, QLineEdit* field, bool filling);
// Applies the link field when it differs from the object's link (undoably unless filling).
void applyLinkField(KtGeoObject* object, QLineEdit* field, bool filling);
// The link chooser: an existing file, starting in the folder, which then becomes the file's folder;
// the file goes into the field and onto the object. False when cancelled.
bool chooseLinkFile(QWidget* parent, QString& folder, QLineEdit* field, KtGeoObject* object, bool filling);
// Opens a link: web pages and existing documents in the desktop's program for them, or in the
// configured picture viewer (PICVIEWER) with the link as its one argument, never through a shell.
// Any other target is named in a box and not opened; an empty link is a warning box.
void openObjectLink(QWidget* parent, const QString& link);
