#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class KtGeoObject;

// The picture files that the picture points among the objects (containers with their subtrees) name
// and that cannot be read now (a moved project, a drive not mounted), each once, in the objects'
// order. Such points draw the default picture; their stored names stay.
QStringList missingPictureFiles(const QList<KtGeoObject*>& objects);

// The one notice of a load about them: how many, and the first few names (German).
QString missingPicturesText(const QStringList& files);
