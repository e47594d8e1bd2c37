// Regions: the region description file, the registry, data media and the file mappings they supply.

#include "app/Product.h"

#include "app/ProductServices.h"
#include "app/ProductXml.h"
#include "app/SpecialFolders.h"
#include "geoobjects/xml/XML_File.h"
#include "mapdata/blob/blobContainerList.h"
#include "platform/debug/DebugOutput.h"
#include "platform/media/DriveList.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iostream>

using namespace productxml;
using platform::Registry;
using platform::RegistryHive;

namespace {

// Line lengths of the marker and update lists, and the registry names and data of a region entry,
// as the installations write them.
constexpr int kLineBuffer = 1024;
// An entry with a longer name is passed over without a message, so it gives no region.
constexpr size_t kMaxSubKeyName = 199;
// The check adds one to the text size for the terminating zero: a folder of 198 bytes is accepted,
// one of 199 is skipped.
constexpr size_t kProductRegionsMaxValueData = 199; // bytes, with the terminating zero
// Applies to the joined path of product key, sub key and version suffix.
constexpr size_t kMaxKeyPath = 1023;

const QString& markerName()
{
    // The name brings its own leading separator because it is appended directly to a drive root.
    static const QString name(QStringLiteral("\\DAT.Kt"));
    return name;
}

// Up to n lines of a marker file; fewer when the file ends or does not open.
QStringList readMarkerLines(const QString& driveRoot, int n)
{
    QStringList lines;
    QFile file(localFilePath(driveRoot + markerName()));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QString line;
    // The count is tested before the read, so no line beyond the n-th is taken from the file.
    while (lines.size() < n && readTextLine(file, kLineBuffer, line))
        lines << line;
    return lines;
}

// Whether a region's folder lies on the drive of an optical root (the root itself or below it).
bool onDrive(const QString& folder, const QString& driveRoot)
{
    // Both paths are brought to forward slashes first, since stored folders and drive roots may
    // use either separator. The comparison respects letter case.
    QString f = folder, r = driveRoot;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The length test keeps a root that is just "/" from becoming empty.
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    // The added separator keeps similar names apart: root "/media/cd" matches "/media/cd/Data" but
    // not "/media/cd2/Data". The root "/" already ends in one and is used as it is.
    return f == r || f.startsWith(r == QLatin1String("/") ? r : r + QLatin1Char('/'));
}

int userLanguage()
{
    ProductServices* services = productServices();
    return services ? services->userLanguage() : 0;
}

} // namespace

// Returns true whatever happens, so a missing or damaged description doesn't reject a region. A
// missing file passes silently; one that exists but can't be loaded is reported on the error
// stream.
bool Product::readTranslations(Region& region) const
{
    const QString path = region.folder + QStringLiteral("\\Product.cfg");
    const QString local = localFilePath(path);
    XML_File document;
    if (!document.openForLoading(local, QStringLiteral("Product-Config-File")) && QFileInfo::exists(local)) {
        // Without its description the region still serves its data, under its identifier.
        QFile file(local);
        ParseError error;
        std::cerr << "Region description " << local.toStdString();
        // The loader reports just success or failure, so the file is parsed a second time to learn
        // the line and column for the message.
        if (file.open(QIODevice::ReadOnly) && findParseError(file.readAll(), error))
            std::cerr << " does not parse (line " << error.line << ", column " << error.column << ": "
                      << error.message.toStdString() << ")";
        else
            std::cerr << " cannot be read";
        std::cerr << "; the region keeps the name " << region.id.toStdString() << std::endl;
    }
    document.setIndexedLists(true);
    region.name = readText(document, QStringLiteral("NAME"), region.id);
    // The file size caps the count: a stated 1000000 in a file of 400 bytes gives at most 400
    // passes. A missing file has size 0 and therefore no translations.
    const int count = boundedCount(readInt(document, QStringLiteral("TRANSLATIONS"), 0), QFileInfo(local).size());
    if (count > 0) {
        // A region can be read more than once, as readInstallPath does itself and again through
        // checkRegion. Without clearing, its translations would be doubled.
        region.translations.clear();
        for (int i = 0; i < count; ++i) {
            XML_File element = document.listElement(QStringLiteral("TRANSLATION"), i);
            // A missing LANGID becomes 0, and larger numbers keep their low 16 bits.
            const quint16 id = static_cast<quint16>(readInt(element, QStringLiteral("LANGID"), 0));
            region.translations.append({ id, readText(element, QStringLiteral("NAME"), QString()) });
        }
    }
    document.close();
    return true;
}

// Rebuilds the list of optical drive roots. readInstallPath calls it first; scanRegions and
// mediumHoldsProduct use the list as it stands and don't look for new drives.
void Product::collectOpticalDrives()
{
    m_opticalDriveRoots.clear();
    for (const platform::Drive& drive : platform::listDrives()) {
        if (drive.type != platform::DriveType::CdRom)
            continue;
        m_opticalDriveRoots << QString::fromStdString(drive.root);
        debugOutput("%s", drive.root.c_str());
    }
}

// Reads the description again, then opens each configured update list below the region's folder
// and appends a mapping for each file it names. One list that can't be opened makes the region
// unavailable; with no lists configured it is available. Mappings are appended, so a caller that
// rescans must clear them first.
bool Product::checkRegion(Region& region)
{
    readTranslations(region);
    region.available = true;
    // Folders and names are parallel lists paired by index; the shorter one sets the limit so that
    // neither is read past its end.
    const int configs = std::min(m_updateConfigNames.size(), m_updateConfigFolders.size());
    for (int i = 0; i < configs; ++i) {
        const QString& folder = m_updateConfigFolders[i];
        const QString& name = m_updateConfigNames[i];
        QFile list(localFilePath(region.folder + QLatin1Char('\\') + folder + QLatin1Char('\\') + name));
        if (!list.open(QIODevice::ReadOnly)) {
            region.available = false;
            continue;
        }
        // The virtual name is built from the install folder, not the region's, so the files of all
        // regions meet under one name. Install folder "C:/P", folder "Upd" and name "a.lst" give
        // "C:/P/Upd/a.lst:MAP".
        const QString virtualName
            = m_installFolder + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(":MAP");
        QString line;
        while (readTextLine(list, kLineBuffer, line)) {
            if (line.isEmpty())
                continue;
            // A list names files of its own folder: a line that leaves it would map any file of the
            // machine in as a product database.
            if (!isContainedRelativePath(line)) {
                std::cerr << "Update list " << list.fileName().toStdString()
                          << " names a file outside its folder: " << line.toStdString() << "; the line is ignored"
                          << std::endl;
                continue;
            }
            // The real path stays in stored form with backslashes; registerFileMappings converts
            // it.
            m_fileMappings.append(
                { virtualName, region.folder + QLatin1Char('\\') + folder + QLatin1Char('\\') + line });
        }
    }
    return region.available;
}

// Turns the marker of a data medium into a region. Its three lines are the product identifier, the
// region folder relative to the root, and the region identifier. The region may already be filled
// when the result is false, so a caller may use it just after true.
bool Product::acceptMediumRegion(const QString& driveRoot, Region& region) const
{
    const QStringList lines = readMarkerLines(driveRoot, 3);
    if (lines.size() < 3)
        return false;
    // The region folder must lie on the medium.
    if (!isContainedRelativePath(lines[1])) {
        std::cerr << "Data medium " << driveRoot.toStdString()
                  << " names a region folder outside the medium: " << lines[1].toStdString()
                  << "; the medium is ignored" << std::endl;
        return false;
    }
    region = Region();
    region.id = lines[2];
    region.folder = driveRoot + QLatin1Char('\\') + lines[1];
    // This must come before the hasRegion test below, which compares names, and the name is read
    // here.
    readTranslations(region);
    // A region whose name is already in the list is refused, so an installed region takes
    // precedence over the same one on a medium.
    return (lines[0] == m_productId || isCompatibleWith(lines[0])) && !hasRegion(region);
}

// Builds the region list from the registry, then adds the regions found on data media. It fails
// when the key, its sub keys or the entry with the install folder is missing. Otherwise the result
// tells whether the product has usable data or can do without.
bool Product::readInstallPath()
{
    collectOpticalDrives();

    Registry& registry = Registry::instance();
    const std::string key = m_registryPath.toStdString();
    if (!registry.keyExists(RegistryHive::LocalMachine, key))
        return false;
    const std::vector<std::string> subKeys = registry.subKeys(RegistryHive::LocalMachine, key);
    if (subKeys.empty())
        return false;

    bool installFolderFound = false;
    for (const std::string& subKey : subKeys) {
        if (subKey.size() > kMaxSubKeyName)
            continue;
        // The version suffix is joined without a separator, so it must bring its own if it leads
        // to a deeper key.
        const std::string path = key + "\\" + subKey + m_registryVersionSuffix.toStdString();
        if (path.size() > kMaxKeyPath || !registry.keyExists(RegistryHive::LocalMachine, path))
            continue;
        for (const std::string& name : registry.valueNames(RegistryHive::LocalMachine, path)) {
            if (name != "INSTDIR")
                continue;
            const auto value = registry.readValue(RegistryHive::LocalMachine, path, name);
            if (!value || value->type != platform::RegistryValueType::String
                || value->text.size() + 1 > kProductRegionsMaxValueData)
                continue;
            Region region;
            region.id = QString::fromStdString(subKey);
            region.folder = QString::fromStdString(value->text);
            // The product's own entry supplies the install folder and has no region description to
            // read. It stays in m_regions, which is why the later loops skip it.
            if (region.isOwnEntry()) {
                m_installFolder = region.folder;
                installFolderFound = true;
            } else {
                readTranslations(region);
            }
            m_regions.append(region);
        }
    }
    // checkRegion builds its virtual names from the install folder, so no region is checked
    // without one.
    if (!installFolderFound)
        return false;

    bool result = false;
    for (Region& region : m_regions)
        if (!region.isOwnEntry() && checkRegion(region))
            result = true;
    // Done before the media are looked at: an installed region without its data would otherwise
    // make hasRegion refuse the region of the same name on a medium.
    removeUnavailableRegions();

    // The regions before this index have been checked already; checking them again would append
    // their file mappings twice.
    const int firstMediumRegion = m_regions.size();
    for (const QString& root : m_opticalDriveRoots) {
        Region region;
        if (acceptMediumRegion(root, region)) {
            // Appended inside the loop so that hasRegion sees it when the next drive is examined;
            // two media with the same region name give one region.
            m_regions.append(region);
            m_dataMedia << root;
        }
    }
    for (int i = firstMediumRegion; i < m_regions.size(); ++i)
        if (checkRegion(m_regions[i]))
            result = true;

    // A product whose data comes in no regions, or from a data DVD that is not in its drive yet
    // (start-up and a product switch ask for it), is usable without an available region.
    if (availableRegionCount() == 0 && (!m_hasRegions || m_readDataFromDVD))
        result = true;
    return result;
}

// Brings the regions on optical drives up to date, for instance after a medium was changed, and
// rebuilds the file mappings. Installed regions are kept and checked again. The result is true in
// every case; registering the new mappings is a separate step.
bool Product::scanRegions()
{
    // Runs backwards so that a removal doesn't shift the entries still to be visited.
    for (int i = m_regions.size() - 1; i >= 0; --i)
        for (const QString& root : m_opticalDriveRoots)
            if (onDrive(m_regions[i].folder, root)) {
                m_regions.remove(i);
                // After the removal the index no longer names this region, so the other roots must
                // not be tried with it.
                break;
            }

    m_dataMedia.clear();
    for (const QString& root : m_opticalDriveRoots) {
        Region region;
        if (acceptMediumRegion(root, region)) {
            m_regions.append(region);
            m_dataMedia << root;
        }
    }

    // checkRegion appends to this list, so the mappings of the previous state have to go first.
    m_fileMappings.clear();
    for (Region& region : m_regions)
        if (!region.isOwnEntry())
            checkRegion(region);
    return true;
}

// Replaces the registered containers with the current mappings, so it belongs after
// readInstallPath or scanRegions. The converted byte arrays are temporaries that live until each
// call returns.
void Product::registerFileMappings() const
{
    blobContainerList::clearRegistry();
    for (const FileMapping& mapping : m_fileMappings)
        blobContainerList::registerContainer(
            mapping.virtualName.toUtf8().constData(), localFilePath(mapping.realFile).toUtf8().constData(), true);
}

// Relies on the flag that checkRegion sets. The own entry is kept although it is not checked.
void Product::removeUnavailableRegions()
{
    for (int i = m_regions.size() - 1; i >= 0; --i)
        if (!m_regions[i].available && !m_regions[i].isOwnEntry())
            m_regions.remove(i);
}

// Compares names, not identifiers, so the region's description must have been read before.
bool Product::hasRegion(const Region& region) const
{
    for (const Region& r : m_regions)
        if (r.name == region.name)
            return true;
    return false;
}

bool Product::isCompatibleWith(const QString& productId) const
{
    // An empty identifier names no product: a medium whose marker leaves it out belongs to none.
    if (productId.isEmpty())
        return false;
    return productId == m_compatibleProduct || m_compatibleProducts.contains(productId);
}

int Product::availableRegionCount() const
{
    int count = 0;
    for (const Region& r : m_regions)
        if (!r.isOwnEntry() && r.available)
            ++count;
    return count;
}

// Opens the markers anew at each call, so a disc inserted meanwhile is noticed. The identifier
// must match exactly; compatible products don't count here.
bool Product::mediumHoldsProduct(const QString& productId) const
{
    for (const QString& root : m_opticalDriveRoots) {
        const QStringList lines = readMarkerLines(root, 1);
        if (!lines.isEmpty() && lines[0] == productId)
            return true;
    }
    return false;
}

// False just in one case: the target has no available region, reads its data from DVD, and no
// drive holds its medium. Without a target there is nothing to ask for, which counts as reachable.
bool Product::dataReachable(const Product* target) const
{
    if (!target || target->availableRegionCount() > 0 || !target->readDataFromDVD())
        return true;
    return mediumHoldsProduct(target->productId());
}

QString Product::installedRegionsText() const
{
    if (m_regions.isEmpty())
        return QString();
    QString text = m_fontText + QCoreApplication::translate("Product", "<b>Installierte Regionen: </b>");
    const int language = userLanguage();
    for (const Region& region : m_regions) {
        if (!region.available || region.isOwnEntry())
            continue;
        text += QStringLiteral("<br/> ");
        // A region without any translations is shown under its plain name.
        if (region.translations.isEmpty()) {
            text += region.name;
            continue;
        }
        for (const Translation& t : region.translations)
            if (t.languageId == language)
                text += t.text;
    }
    return text;
}
