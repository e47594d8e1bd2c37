// Product, region and settings files: the product list, the product description and the data
// configuration (as the entries of their blob containers, and as whole containers), the region
// descriptions, the user settings file and the profile window's speed profiles.

#include "fuzz/FuzzBudget.h"
#include "fuzz/FuzzSupport.h"

#include "OrbelGUI/profile/SpeedProfile.h"
#include "app/DataBasis.h"
#include "app/Product.h"
#include "app/Prompt.h"
#include "app/Region.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "app/demo/DemoInstallation.h"
#include "mapdata/blob/blobContainer.h"
#include "platform/registry/Registry.h"
#include "testsupport/HostileXml.h"

#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    productList, // "ProductsList.xml" through VersionControl
    descriptionEntry, // the "Product.xml" entry of a container the tree's writer makes
    descriptionFile, // a whole "Product.xml.blob"
    dataConfigEntry, // the "Dataconfig.xml" entry of a container
    regionFile, // a region folder's "Product.cfg"
    settingsFile, // the user settings file, whole or its window part
    speedProfiles, // the profile window's "SpeedProfiles.xml"
    readerCount
};

// Every box is answered with Cancel.
class Cancel : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Cancel;
    }
};

// The registry and the known folders of the process lie in a folder of its own that no input removes.
void setUp()
{
    static const bool done = [] {
        const std::string home = fuzz::scratchPath(".keep");
        ::setenv("VENTORA_REGISTRY_DIR", (home + "/registry").c_str(), 1);
        ::setenv("VENTORA_APPDATA_DIR", (home + "/appdata").c_str(), 1);
        ::setenv("VENTORA_COMMON_APPDATA_DIR", (home + "/common").c_str(), 1);
        ::setenv("VENTORA_DOCUMENTS_DIR", (home + "/documents").c_str(), 1);
        ::setenv("VENTORA_OPTICAL_DRIVES", "", 1);
        static Cancel cancel;
        setPrompter(&cancel);
        return true;
    }();
    (void)done;
}

QString qpath(const std::string& path)
{
    return QString::fromStdString(path);
}

std::string containerWith(const char* entry, const Bytes& bytes)
{
    const std::string path = fuzz::scratchPath("entry.blob");
    blobContainer c;
    c.open(path.c_str(), 2, 0);
    c.addEntry(entry, bytes.data(), static_cast<int>(bytes.size()), false, false);
    c.close();
    return path;
}

void readDescription(const std::string& container)
{
    Product product;
    if (!product.readProductConfig(qpath(container)))
        return;
    product.copyrightText2D();
    product.copyrightText3D();
    product.installedRegionsText();
    product.isCompatibleWith(QStringLiteral("VENTORADEMO"));
}

// The bytes of the container's entry as its reader gets them, counted up to 64 MiB (0 when it has no
// such entry, or declares more): a compressed entry is the document its reader reads.
std::size_t entryBytes(const std::string& container, const char* name)
{
    blobContainer c;
    if (!c.open(container.c_str(), 0, 0) || !c.selectEntry(name))
        return 0;
    const int size = c.getEntrySize();
    if (size <= 0 || size > (64 << 20))
        return 0;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    const int read = c.read(bytes.data(), size);
    return read > 0 ? static_cast<std::size_t>(read) : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUp();
    fuzz::warmUp();
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case productList: {
        const Bytes file = in.rest();
        fuzz::writeScratch("ProductsList.xml", file);
        fuzz::withinBudget("product list", fuzz::xmlBudget, file.size(), [] {
            VersionControl products;
            products.readProductList(QStringLiteral("ProductsList.xml"));
            products.takeErrorMessage();
        });
        break;
    }
    case descriptionEntry: {
        const Bytes entry = in.rest();
        const std::string container = containerWith("Product.xml", entry);
        fuzz::withinBudget("product description", fuzz::xmlBudget, entry.size(), [&] { readDescription(container); });
        break;
    }
    case descriptionFile: {
        const Bytes file = in.rest();
        const std::string container = fuzz::writeScratch("Product.xml.blob", file);
        const std::size_t document = file.size() + entryBytes(container, "Product.xml");
        fuzz::withinBudget(
            "product description container", fuzz::xmlBudget, document, [&] { readDescription(container); });
        break;
    }
    case dataConfigEntry: {
        const Bytes entry = in.rest();
        const QString container = qpath(containerWith("Dataconfig.xml", entry));
        fuzz::withinBudget("data configuration", fuzz::xmlBudget, entry.size(), [&] {
            DataBaseSet set;
            Product::readDataConfig(set, container, qpath(fuzz::scratchFolder()));
        });
        break;
    }
    case regionFile: {
        const Bytes file = in.rest();
        fuzz::writeScratch("region/Product.cfg", file);
        fuzz::withinBudget("region description", fuzz::xmlBudget, file.size(), [] {
            Region region;
            region.id = QStringLiteral("R1");
            region.folder = qpath(fuzz::scratchPath("region"));
            Product().readTranslations(region);
        });
        break;
    }
    case settingsFile: {
        const bool windowPart = in.byte() % 2;
        const Bytes file = in.rest();
        const QString path = qpath(fuzz::writeScratch("Ventora.xml", file));
        fuzz::withinBudget(
            "settings", fuzz::xmlBudget, file.size(), [&] { ConfigManager::instance()->load(path, windowPart); });
        break;
    }
    case speedProfiles: {
        const Bytes file = in.rest();
        const QString path = qpath(fuzz::writeScratch("SpeedProfiles.xml", file));
        fuzz::withinBudget("speed profiles", fuzz::xmlBudget, file.size(), [&] {
            double speeds[5] = { 2.78, 2.22, 1.11, 3.33, 4.44 };
            QList<SpeedProfile> profiles;
            readSpeedProfiles(path, speeds, profiles);
        });
        break;
    }
    }
    return 0;
}

namespace {

// The files of the demo installation that the build writes, made in the scratch folder.
std::string demoFolder()
{
    setUp();
    demo::InstallationOptions options;
    options.folder = qpath(fuzz::scratchPath("demo"));
    options.splash = false;
    std::string error;
    demo::writeInstallation(options, platform::Registry::instance(), error);
    return fuzz::scratchPath("demo");
}

// An entry of a container, as its reader gets it.
Bytes entryOf(const std::string& container, const char* name)
{
    blobContainer c;
    if (!c.open(container.c_str(), 0, 0) || !c.selectEntry(name) || c.getEntrySize() < 0)
        return Bytes();
    Bytes bytes(static_cast<std::size_t>(c.getEntrySize()));
    c.read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

} // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    const std::string folder = demoFolder();
    std::vector<NamedInput> seeds;
    seeds.push_back({ "product-list", InputWriter(productList).rest(readFile(folder + "/ProductsList.xml")).take() });
    seeds.push_back({ "description-entry",
        InputWriter(descriptionEntry).rest(entryOf(folder + "/Product.xml.blob", "Product.xml")).take() });
    seeds.push_back(
        { "description-container", InputWriter(descriptionFile).rest(readFile(folder + "/Product.xml.blob")).take() });
    seeds.push_back({ "data-config-entry",
        InputWriter(dataConfigEntry).rest(entryOf(folder + "/Dataconfig.blob", "Dataconfig.xml")).take() });
    seeds.push_back({ "region", InputWriter(regionFile).rest(readFile(folder + "/Region1/Product.cfg")).take() });
    seeds.push_back({ "settings", InputWriter(settingsFile).byte(0).rest(readFile(folder + "/Ventora.xml")).take() });
    seeds.push_back(
        { "settings-window-part", InputWriter(settingsFile).byte(1).rest(readFile(folder + "/Ventora.xml")).take() });
    // The encodings and declarations the gate and the parser must decide alike: a declaration padded
    // past the first kilobyte, and the file in UTF-16 with its mark.
    const Bytes file = readFile(folder + "/Ventora.xml");
    const QByteArray settings(reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()));
    for (const auto& [name, document] :
        { std::pair { "settings-long-declaration", hostilexml::misdeclared(settings, "utf-8", 1100) },
            std::pair { "settings-utf-16", hostilexml::inUtf16(settings) } })
        seeds.push_back(
            { name, InputWriter(settingsFile).byte(0).rest(Bytes(document.begin(), document.end())).take() });
    const double speeds[5] = { 2.78, 2.22, 1.11, 3.33, 4.44 };
    QString error;
    const QString profilesFile = QString::fromStdString(scratchPath("SpeedProfiles.xml"));
    writeSpeedProfiles(profilesFile, speeds, { SpeedProfile(QStringLiteral("Wandern"), 1, 0.9, 0.5, 1.2, 1.4) }, error);
    seeds.push_back({ "speed-profiles", InputWriter(speedProfiles).rest(readFile(profilesFile.toStdString())).take() });
    clearScratch();
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    // Documents nested deeper than the stack holds when the DOM parser recurses once per level,
    // with a bad byte at the end that the parser reads past.
    std::string deep = "<Root>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    deep += "\xff";
    std::vector<NamedInput> faults
        = { // A count of profiles far beyond the file once made the reader look for each of them.
              { "speed-profiles-count",
                  InputWriter(speedProfiles).rest(bytesOf("<Root><count>2147483647</count></Root>")).take() },
              { "product-list-deep", InputWriter(productList).rest(bytesOf(deep)).take() },
              { "description-entry-deep", InputWriter(descriptionEntry).rest(bytesOf(deep)).take() },
              { "region-deep", InputWriter(regionFile).rest(bytesOf(deep)).take() },
              { "settings-deep", InputWriter(settingsFile).byte(0).rest(bytesOf(deep)).take() }
          };
    // An entity of 4,096 characters referenced 100,000 times (300 KB) behind a declaration of an
    // encoding the bytes are not in, padded past the DOM parser's first kilobyte: the gate decoded
    // the rest in that encoding and passed it, the DOM parser read UTF-8 and expanded it (the
    // settings file aborted every start after 34 s at 1.6 GB).
    const struct {
        const char* name;
        InputWriter writer;
        const char* root;
    } readers[] = { { "settings", InputWriter(settingsFile).byte(0), "Root" },
        { "speed-profiles", InputWriter(speedProfiles), "Root" }, { "region", InputWriter(regionFile), "Root" } };
    for (const auto& reader : readers)
        for (const char* encoding : { "UTF-16LE", "UTF-32", "IBM500" }) {
            const QByteArray document = hostilexml::paddedDeclarationBomb(encoding, reader.root, "Content");
            faults.push_back({ std::string(reader.name) + "-entity-behind-a-padded-" + encoding + "-declaration",
                InputWriter(reader.writer).rest(Bytes(document.begin(), document.end())).take() });
        }
    return faults;
}
