#include "app/VersionControl.h"

#include "app/ProductServices.h"
#include "app/ProductXml.h"
#include "app/Prompt.h"
#include "app/SpecialFolders.h"
#include "geoobjects/xml/XML_File.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace productxml;
using platform::Registry;
using platform::RegistryHive;
using platform::RegistryValueType;

namespace {

// Names and data of the product list's registry values, as the installations write them.
constexpr size_t kMaxValueName = 254;
constexpr size_t kVersionControlMaxValueData = 254; // bytes, with the terminating zero

QString trMain(const char* text)
{
    return QCoreApplication::translate("main", text);
}

// The INSTDIR value below the registry path, with "/" separators and no trailing separator; a null
// text when the key or the value is missing.
QString installFolderOf(const QString& registryPath)
{
    Registry& registry = Registry::instance();
    const std::string key = registryPath.toStdString();
    if (registryPath.isEmpty() || !registry.keyExists(RegistryHive::LocalMachine, key))
        return QString();
    QString folder;
    for (const std::string& name : registry.valueNames(RegistryHive::LocalMachine, key)) {
        if (name.size() > kMaxValueName || name != "INSTDIR")
            continue;
        const auto value = registry.readValue(RegistryHive::LocalMachine, key, name);
        if (!value || (value->type != RegistryValueType::String && value->type != RegistryValueType::ExpandString)
            || value->text.size() + 1 > kVersionControlMaxValueData)
            continue;
        folder = QString::fromStdString(value->text);
        if (folder.isNull())
            folder = QStringLiteral("");
        break;
    }
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

bool sameFolder(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isNumber(const QString& part)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Negative, 0 or positive as a sorts before, with or after b: as numbers when both are numbers
// (of any length), else by character codes.
int compareVersionParts(const QString& a, const QString& b)
{
    if (isNumber(a) && isNumber(b)) {
        auto digits = [](const QString& s) {
            int i = 0;
            while (i < s.size() - 1 && s[i] == QLatin1Char('0'))
                ++i;
            return s.mid(i);
        };
        const QString x = digits(a), y = digits(b);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        return x.compare(y);
    }
    return a.compare(b);
}

} // namespace

VersionControl* VersionControl::instance()
{
    static VersionControl* versionControl = new VersionControl;
    return versionControl;
}

VersionControl::VersionControl() = default;

VersionControl::~VersionControl() = default;

QString VersionControl::softwareVersion()
{
    return QStringLiteral("5.0.9");
}

void VersionControl::setErrorMessage(const QString& text)
{
    errorText = text;
    errorFlag = true;
}

void VersionControl::clearErrorMessage()
{
    errorText.clear();
    errorFlag = false;
}

QString VersionControl::takeErrorMessage()
{
    if (!errorFlag)
        return QString();
    errorFlag = false;
    return errorText;
}

Product* VersionControl::product(int index) const
{
    return index >= 0 && index < productCount() ? products[static_cast<size_t>(index)].get() : nullptr;
}

const VersionControl::ProductEntry* VersionControl::productEntry(int index) const
{
    return index >= 0 && index < entries.size() ? &entries[index] : nullptr;
}

QString VersionControl::productName(int index) const
{
    if (index < 0 || index >= entries.size())
        return QString();
    const Product* p = product(index);
    return p ? QString::fromUtf8(p->productName()) : QStringLiteral("");
}

bool VersionControl::versionCompatible(const QString& dataVersion, const QString& softwareVersion)
{
    const QStringList data = dataVersion.split(QLatin1Char('.'));
    const QStringList software = softwareVersion.split(QLatin1Char('.'));
    if (data.size() < 2 || software.size() < 2)
        return false;
    const int major = compareVersionParts(data[0], software[0]);
    if (major != 0)
        return major < 0;
    return compareVersionParts(software[1], data[1]) >= 0;
}

bool VersionControl::readProductList(const QString& path)
{
    initSpecialFolders();

    const QString local = localFilePath(path);
    XML_File list;
    if (!list.openForLoading(local, QStringLiteral("Product-List-File")) && QFileInfo::exists(local)) {
        // The list is installed data: a damaged one is named with the place where it breaks.
        QFile file(local);
        ParseError error;
        if (file.open(QIODevice::ReadOnly) && findParseError(file.readAll(), error)) {
            setErrorMessage(trMain("Die Produktliste %1 ist fehlerhaft (Zeile %2, Spalte %3): %4")
                                .arg(QDir::toNativeSeparators(QFileInfo(local).absoluteFilePath()))
                                .arg(error.line)
                                .arg(error.column)
                                .arg(error.message));
            return false;
        }
    }
    list.setIndexedLists(true);
    const int count = boundedCount(readInt(list, QStringLiteral("PRODUCTS"), 0), QFileInfo(local).size());
    const QString startFolder = QDir::currentPath();
    if (count < 1) {
        setErrorMessage(trMain("Kein Produkt gefunden."));
        return false;
    }

    bool initializationFailed = false;
    bool versionConflict = false;
    for (int i = 0; i < count; ++i) {
        XML_File element = list.listElement(QStringLiteral("PRODUCT"), i);
        const QString name = readText(element, QStringLiteral("NAME"), QString());
        const QString registryPath = readText(element, QStringLiteral("REGISTRYPATH"), QString());
        const QString folder = installFolderOf(registryPath);
        if (folder.isEmpty() || !QDir::setCurrent(localFilePath(folder)))
            continue;
        auto candidate = std::make_unique<Product>();
        if (!candidate->initialize()) {
            initializationFailed = true;
            continue;
        }
        if (!versionCompatible(candidate->dataVersion(), softwareVersion())) {
            versionConflict = true;
            continue;
        }
        products.push_back(std::move(candidate));
        entries.append({ name, registryPath, folder });
    }
    list.close();

    // The product of the start folder takes over the regions of the products it is compatible with.
    for (int k = 0; k < productCount(); ++k) {
        Product& d = *products[static_cast<size_t>(k)];
        if (!sameFolder(entries[k].folder, startFolder)
            || (d.compatibleProduct().isEmpty() && d.compatibleProducts().isEmpty()))
            continue;
        const QVector<Region> before = d.regions();
        QVector<Region> collected;
        for (int j = 0; j < productCount(); ++j) {
            const Product& m = *products[static_cast<size_t>(j)];
            if (j == k || !d.isCompatibleWith(m.productId()))
                continue;
            for (const Region& region : m.regions()) {
                const bool known
                    = std::any_of(before.begin(), before.end(), [&](const Region& r) { return r.id == region.id; });
                if (!known)
                    collected.append(region);
            }
        }
        d.regions() += collected;
        if (!collected.isEmpty())
            d.scanRegions();
    }

    bool found = false;
    for (int j = 0; j < entries.size(); ++j) {
        if (sameFolder(entries[j].folder, startFolder)) {
            selectProduct(j);
            found = true;
        }
    }
    if (found)
        return true;
    if (!entries.isEmpty()) {
        setErrorMessage(trMain("Kein Produkt im aktuellen Verzeichnis gefunden."));
        return false;
    }
    if (initializationFailed)
        setErrorMessage(trMain("Produktinitialisierung fehlgeschlagen."));
    if (versionConflict)
        setErrorMessage(
            trMain("Versionskonflikt: Die installierte Softwareversion\npaßt nicht zu den installierten Daten."));
    return false;
}

void VersionControl::selectProduct(int index)
{
    if (const Product* p = product(index))
        applyProduct(p);
    currentIndex = index;
}

void VersionControl::applyProduct(const Product* p)
{
    if (!p)
        return;
    QDir::setCurrent(localFilePath(p->dataDirectory()));
    p->registerFileMappings();
    static_cast<Product&>(*this) = *p;
}

void VersionControl::reloadCurrentProduct()
{
    if (QDir::setCurrent(localFilePath(dataDirectory())))
        reloadServices();
}

bool VersionControl::switchProduct(int index)
{
    const Product* target = product(index);
    if (!target || target->productId() == productId())
        return false;
    while (!dataReachable(target)) {
        const QMessageBox::StandardButton answer = promptMessage(PromptIcon::Information, nullptr,
            trMain("Information"), trMain("Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein."),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return false;
    }

    currentIndex = index;
    ProductServices* services = productServices();
    if (services) {
        savedLanguage = services->userLanguage();
        savedVectorSettings = services->vectorSettings();
    }
    emit sigPreSwitchProduct();
    applyProduct(target);
    reloadCurrentProduct();
    if (services) {
        services->setUserLanguage(savedLanguage);
        services->setVectorSettings(savedVectorSettings);
        services->setSettingsModified();
    }
    applyLanguage();
    emit sigSwitchProduct();
    return true;
}

QString VersionControl::aboutText() const
{
    return fontText() + QStringLiteral("<b>") + QString::fromUtf8(Product::productName()) + QStringLiteral("</b><br/>")
        + QCoreApplication::translate("VersionControl", "Softwareversion %1").arg(softwareVersion())
        + QStringLiteral("<br/>")
        + QCoreApplication::translate("VersionControl", "Copyright © Kartello. Alle Rechte vorbehalten.");
}

QString VersionControl::selectedToursFolder() const
{
    const QString wanted = selectedToursProduct();
    if (!wanted.isEmpty())
        for (const auto& p : products)
            if (p->productId() == wanted)
                return p->dataDirectory();
    return QDir::currentPath();
}
