// The 2D map window's information about the vector map's point features: a tool tip and, on a
// right press with Shift, a box from which the feature becomes a text point.
#include "views/Win2D.h"

#include "app/EightBitText.h"
#include "app/Prompt.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/SearchEngine.h"
#include "views/MainWindowServices.h"
#include "views/MapToolTip.h"

namespace {

// Sub type of places, whose population is shown instead of an address.
constexpr int placeSubType = 4444;

bool present(const char* text)
{
    return text && *text;
}

QString decoded(const char* text)
{
    return fromEightBit(QByteArray(text ? text : ""));
}

} // namespace

// Builds both texts in step, so a field added to one belongs in the other too. They differ in
// separators: name, city and phone give three lines in multiLine, but "Name (City), Phone" in
// singleLine. Both are cleared first, so a nameless feature leaves no text of an earlier call.
bool Win2D::featureTexts(const FeaturePOIData& data, QString& multiLine, QString& singleLine)
{
    multiLine.clear();
    singleLine.clear();
    if (!present(data.getName()))
        return false;
    multiLine = singleLine = decoded(data.getName());
    if (data.getPoiSubType() != placeSubType) {
        if (present(data.getVanityCity())) {
            const QString city = decoded(data.getVanityCity());
            multiLine += QStringLiteral("\n(") + city + QStringLiteral(")");
            singleLine += QStringLiteral(" (") + city + QStringLiteral(")");
        }
        if (present(data.getActualAddress())) {
            // Street and town part are stored apart by a run of at least four blanks.
            QString address = decoded(data.getActualAddress());
            const int at = address.indexOf(QStringLiteral("    "));
            if (at > 0) {
                // Removing at a fixed index pulls the rest forward, so at ends on the first
                // character after the blanks. "Weg 5    Nord" has at = 5 and becomes "Weg 5Nord";
                // as 6 < 9, a line break goes in before "Nord". If only blanks followed, the size
                // is now 5 and a single blank is appended instead.
                while (at < address.size() && address.at(at) == QLatin1Char(' '))
                    address.remove(at, 1);
                address.insert(at, at + 1 < address.size() ? QStringLiteral("\n") : QStringLiteral(" "));
            }
            multiLine += QStringLiteral("\n") + address;
            singleLine += QStringLiteral(", ") + address;
        } else if (present(data.getStreetName())) {
            const QString street = decoded(data.getStreetName());
            multiLine += QStringLiteral("\n") + street;
            singleLine += QStringLiteral(", ") + street;
            if (data.getStreetNumber()) {
                const QString number = decoded(data.getStreetNumber());
                multiLine += QStringLiteral(" ") + number;
                singleLine += QStringLiteral(" ") + number;
            }
        }
        if (present(data.getPhone())) {
            const QString phone = decoded(data.getPhone());
            multiLine += QStringLiteral("\n") + phone;
            singleLine += QStringLiteral(", ") + phone;
        }
    } else if (data.getPopulation() > 0) {
        const QString people = QString::number(data.getPopulation()) + QStringLiteral(" Einwohner");
        multiLine += QStringLiteral("\n") + people;
        singleLine += QStringLiteral(", ") + people;
    }
    return true;
}

// Works across repeated calls: the details may not be there on the first one, which then returns
// false. A later call on the same feature passes the same featureRequest again, until the answer
// is complete.
bool Win2D::lookUpFeature(int x, int y)
{
    const int id = FeatureManager::instance()->hitTest(x, y);
    if (id == 0)
        return false;
    // Another feature drops the request number and the details together; otherwise the old
    // feature's data would be shown under the new id.
    if (id != featureId) {
        featureId = id;
        featureRequest = 0;
        featureData.reset();
        featureLoaded = false;
    }
    if (!featureLoaded) {
        FeaturePOIData* answer = nullptr;
        const bool ready = SearchEngine::instance()->requestPOIData(&featureRequest, featureId, &answer);
        // The answer is owned from here on, even if the request is not ready yet.
        if (answer)
            featureData.reset(answer);
        if (!ready || !featureData)
            return false;
        // From now on, calls for this feature use the kept details and send no request.
        featureLoaded = true;
    }
    return featureData != nullptr;
}

void Win2D::showFeatureTip(int x, int y)
{
    QString multiLine, singleLine;
    // The order matters: featureData may be null until lookUpFeature has returned true.
    if (!lookUpFeature(x, y) || !featureTexts(*featureData, multiLine, singleLine))
        return;
    const QPoint at = lastPixel();
    toolTip->showPoiTip(at.x(), at.y(), multiLine, 1);
}

void Win2D::showFeatureInfo(int x, int y)
{
    QString multiLine, singleLine;
    if (!lookUpFeature(x, y) || !featureTexts(*featureData, multiLine, singleLine))
        return;
    const int chosen = promptChoice(PromptIcon::Information, this, tr("POI-Informationen"), multiLine,
        { tr("In Textpunkt kopieren"), tr("OK") }, 1, 1);
    // The result is the index in the button list, so 0 is the copy button and all other results
    // leave without a point.
    if (chosen != 0)
        return;
    MainWindowServices* services = mainWindowServices();
    ObjectWindowLink* objects = services ? services->objectWindow() : nullptr;
    // Checked before the point is created, so this return has nothing to free.
    if (!objects)
        return;
    auto* point = new POI(1, 1);
    point->setGeoPosition(featureData->getPosition());
    point->setName(tr("POI"));
    // The feature's own name is in this text, since the point's name is just the general "POI".
    point->setText(2, singleLine);
    point->setLocked(true);
    objects->addNewObject(point);
}
