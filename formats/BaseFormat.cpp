#include "formats/BaseFormat.h"

bool BaseFormat::exportObject(KtGeoObject* object, const QString& file)
{
    (void)object;
    (void)file;
    return false;
}
