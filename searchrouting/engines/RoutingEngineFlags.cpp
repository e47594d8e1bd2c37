// The route planner's flags: start and destination flags made at start-up, numbered via flags made
// on demand, all only hidden, never deleted.
#include "searchrouting/engines/RoutingEngine.h"

#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "platform/folders/KnownFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

const char* const startPicture = "data/flag_start.tif";
const char* const destinationPicture = "data/flag_destination.tif";
const char* const viaPicture = "data/flag_yellow.tif";

} // namespace

// Builds a flag and enters its 2D drawable in the scene, if there is one. The caller owns the
// flag; afterwards it is shown or hidden through its visibility alone.
std::unique_ptr<POI> RoutingEngine::makeFlag(const QString& picture, bool shown)
{
    auto flag = std::make_unique<POI>(0, POI::noDrawType3D);
    flag->setPicFileName(2, picture);
    flag->setBorderType(2, 0);
    flag->setArrowType(0);
    flag->setScaleFactor(2, 1.05);
    flag->setVisible(shown);
    if (DispManager* scene = GeoObjectManager::instance()->dispManager2D())
        if (flag->drawable2D())
            scene->addDrawableWithPriority(flag->drawable2D(), 100);
    return flag;
}

// Has to run before via flags can appear: updateFlags makes them only once the start flag exists.
void RoutingEngine::createFlags()
{
    start = makeFlag(QString::fromLatin1(startPicture), false);
    destination = makeFlag(QString::fromLatin1(destinationPicture), false);
}

// Returns the picture file for via flag n and draws it on first use. An existing file is returned
// as it is, whatever font and rectangle are set now.
QString RoutingEngine::numberedFlagPicture(int n) const
{
    QString folder = flagFolder;
    // The file name is appended directly, so a folder set in flagFolder must end in a separator,
    // as the default does.
    if (folder.isEmpty())
        folder = QString::fromStdString(platform::knownFolder(platform::KnownFolder::AppData)) + "/Routing/";
    QDir().mkpath(folder);
    const QString file = folder + QString::asprintf("flag_yellow_%i.tif", n);
    if (QFileInfo::exists(file))
        return file;
    // Text needs the fonts of a GUI application.
    QImage picture(QString::fromLatin1(viaPicture));
    // Without the base picture or a GUI application nothing is written, and the returned path may
    // name a file that does not exist.
    if (picture.isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return file;
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(fontSize > 0 ? fontSize : 14);
    painter.setFont(font);
    // The rectangle counts only if its width is positive. Otherwise the number is centred in a box
    // 29 wide and 16 high at (41, 7).
    const QRect box
        = fontRectWidth > 0 ? QRect(fontRectX, fontRectY, fontRectWidth, fontRectHeight) : QRect(41, 7, 29, 16);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QString::asprintf("%i", n));
    painter.end();
    picture.save(file, "TIFF");
    return file;
}

// Lists start, destination and then the via flags, hidden ones included. The pointers are
// borrowed, and start and destination are left out until they have been made.
std::vector<POI*> RoutingEngine::allFlags() const
{
    std::vector<POI*> flags;
    for (POI* flag : { start.get(), destination.get() })
        if (flag)
            flags.push_back(flag);
    for (const auto& flag : viaFlags)
        flags.push_back(flag.get());
    return flags;
}

POI* RoutingEngine::viaFlag(int index) const
{
    return index >= 0 && index < static_cast<int>(viaFlags.size()) ? viaFlags[index].get() : nullptr;
}

// With four stops, 0 gives the start flag, 1 and 2 give via flags 0 and 1, and 3 gives the
// destination flag. A single stop counts as the start because index 0 is tested first.
POI* RoutingEngine::flagOfPoint(int index) const
{
    if (index == 0)
        return start.get();
    if (index == stopCount() - 1)
        return destination.get();
    return viaFlag(index - 1);
}

// Either drawable of a flag identifies it, so the lookup works for the 2D and the 3D view alike.
POI* RoutingEngine::flagForDrawable(const DrawableObject* drawable) const
{
    if (!drawable)
        return nullptr;
    for (POI* flag : allFlags())
        if (flag->drawable2D() == drawable || flag->drawable3D() == drawable)
            return flag;
    return nullptr;
}

std::vector<POI*> RoutingEngine::selectedFlags() const
{
    std::vector<POI*> flags;
    for (POI* flag : allFlags())
        if (flag->isSelected())
            flags.push_back(flag);
    return flags;
}

void RoutingEngine::deselectFlags()
{
    for (POI* flag : allFlags())
        flag->setSelected(false);
}

void RoutingEngine::hideFlags()
{
    for (POI* flag : allFlags())
        flag->setVisible(false);
}

// Brings roles, positions, names and visibility of the flags into line with the stops. It is
// needed after the list of stops has changed.
void RoutingEngine::updateFlags()
{
    const int n = stopCount();
    if (n == 0) {
        if (start)
            start->setVisible(false);
        return;
    }
    // Flags may still be null here, before createFlags has run; the stops get their roles all the
    // same.
    auto place = [](POI* flag, const RouteStop& p) {
        if (!flag)
            return;
        flag->setMapPosition(p.position);
        flag->setName(QString::fromUtf8(p.name));
        flag->setVisible(true);
    };
    stops[0].role = RouteStop::Start;
    place(start.get(), stops[0]);
    for (int i = 1; i <= n - 2; ++i) {
        stops[i].role = RouteStop::Via;
        // Since i rises by one, at most one flag is missing at each step. Stop 1 uses viaFlags[0]
        // with the number 1, stop 2 uses viaFlags[1] with the number 2.
        if (static_cast<int>(viaFlags.size()) < i && start)
            viaFlags.push_back(makeFlag(numberedFlagPicture(i), true));
        place(viaFlag(i - 1), stops[i]);
    }
    if (n >= 2) {
        // n stops need n - 2 via flags. With three stops viaFlags[0] stays in use and those from
        // index 1 on are hidden, ready for a longer route.
        for (std::size_t i = static_cast<std::size_t>(n - 2); i < viaFlags.size(); ++i)
            viaFlags[i]->setVisible(false);
        stops[n - 1].role = RouteStop::Destination;
        place(destination.get(), stops[n - 1]);
    } else if (destination) {
        destination->setVisible(false);
    }
}

// Opens the database again and renews pictures, scale and positions of the existing flags.
// Visibility, names and roles are left alone.
void RoutingEngine::refreshForProduct()
{
    openDatabase();
    const int n = stopCount();
    if (start) {
        start->setPicFileName(2, QString::fromLatin1(startPicture));
        start->setScaleFactor(2, 1.05);
        if (n > 0)
            start->setMapPosition(stops[0].position);
    }
    if (destination) {
        destination->setPicFileName(2, QString::fromLatin1(destinationPicture));
        destination->setScaleFactor(2, 1.05);
        if (n >= 2)
            destination->setMapPosition(stops[n - 1].position);
    }
    for (std::size_t i = 0; i < viaFlags.size(); ++i) {
        // Numbers start at 1, so viaFlags[0] carries 1 and belongs to stops[1].
        viaFlags[i]->setPicFileName(2, numberedFlagPicture(static_cast<int>(i) + 1));
        viaFlags[i]->setScaleFactor(2, 1.05);
        if (static_cast<int>(i) + 1 < n)
            viaFlags[i]->setMapPosition(stops[i + 1].position);
    }
}
