#pragma once

// Installations made by code for the product data tests: product descriptions and data
// configurations in blob containers, registry entries, region folders with update lists, data media
// with their markers, and fakes of the services and prompts the product reaches through interfaces.

#include "app/ProductServices.h"
#include "app/Prompt.h"
#include "app/Region.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "mapdata/blob/blobContainer.h"
#include "platform/registry/Registry.h"

#include "testsupport/TempFolder.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const FileMapping& m, std::ostream* os)
{
    *os << m.virtualName.toStdString() << " -> " << m.realFile.toStdString();
}
inline void PrintTo(const Translation& t, std::ostream* os)
{
    *os << t.languageId << ":" << t.text.toStdString();
}

namespace producttest {

using KeyList = std::vector<std::pair<std::string, std::string>>;

// "<KEY>value</KEY>" for every pair, in order (values are written as given: they may hold elements).
inline std::string xmlKeys(const KeyList& keys)
{
    std::string out;
    for (const auto& [key, value] : keys)
        out += "<" + key + ">" + value + "</" + key + ">";
    return out;
}

// A list element with its INDEX and inner text.
inline std::string listElement(const std::string& name, int index, const std::string& inner)
{
    return "<" + name + "><INDEX>" + std::to_string(index) + "</INDEX>" + inner + "</" + name + ">";
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A blob container holding the entries (name, bytes).
inline bool writeContainer(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries, bool compress = false)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    blobContainer container;
    if (!container.open(path.c_str(), 2, compress ? 1 : 0))
        return false;
    for (const auto& [name, bytes] : entries)
        if (!container.addEntry(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), false, compress))
            return false;
    return container.close();
}

// "Product.xml.blob" in the folder with the description document "<Root>body</Root>".
inline bool writeDescription(const std::string& folder, const std::string& body)
{
    return writeContainer(folder + "/Product.xml.blob",
        { { "Product.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><Root>" + body + "</Root>" } });
}

inline bool writeDataConfig(const std::string& path, const std::string& body)
{
    return writeContainer(path, { { "Dataconfig.xml", "<Root>" + body + "</Root>" } });
}

// The registry of this test process: a folder of its own, set before the first use.
inline platform::Registry& testRegistry()
{
    static TempFolder folder("registry");
    static const bool set = ::setenv("VENTORA_REGISTRY_DIR", folder.path().c_str(), 1) == 0;
    (void)set;
    return platform::Registry::instance();
}

inline void registerFolder(const std::string& key, const std::string& folder,
    platform::RegistryValueType type = platform::RegistryValueType::String, const std::string& valueName = "INSTDIR")
{
    platform::RegistryValue value = platform::RegistryValue::fromString(folder);
    value.type = type;
    ASSERT_TRUE(testRegistry().writeValue(platform::RegistryHive::LocalMachine, key, valueName, value)) << key;
}

// One product "P" ("P Karte", version 5.0.1, no regions) described in the folder, registered below
// the key and read as the product list of the process, for the tests of files that record the
// product's version. False when it could not be (VersionControl's error message tells why).
inline bool installVersionedProduct(const std::string& folder, const std::string& key)
{
    if (!writeDescription(folder,
            xmlKeys(
                { { "PRODUCT", "P" }, { "PRODNAME", "P Karte" }, { "VERSION_TEXT", "5.0.1" }, { "REGISTRY_PATH", key },
                    { "HEIGHTBASE", "dgm\\base" }, { "HEIGHTMAP", "hoehe.mpf" }, { "HASREGIONS", "False" } })))
        return false;
    registerFolder(key + "\\Ventora\\2.0", folder);
    writeText(folder + "/ProductsList.xml",
        "<?xml version=\"1.0\"?>\n<Root><PRODUCTS>1</PRODUCTS>"
            + listElement("PRODUCT", 0, xmlKeys({ { "NAME", "P" }, { "REGISTRYPATH", key + "\\Ventora\\2.0" } }))
            + "</Root>");
    const QString start = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder));
    const bool read = VersionControl::instance()->readProductList(QStringLiteral("ProductsList.xml"));
    QDir::setCurrent(start);
    return read;
}

// Records what the product asks of the services above it and answers as told.
class FakeServices : public ProductServices {
public:
    int userLanguage() override { return language; }
    void setUserLanguage(int id) override
    {
        language = id;
        calls << QStringLiteral("setUserLanguage %1").arg(id);
    }
    QString vectorSettings() override { return vector; }
    void setVectorSettings(const QString& text) override
    {
        vector = text;
        calls << QStringLiteral("setVectorSettings ") + text;
    }
    void setSettingsModified() override { calls << QStringLiteral("setSettingsModified"); }
    void applyUserSettings() override
    {
        calls << QStringLiteral("applyUserSettings");
        // Reading the new product's settings file changes them; the switch puts them back.
        language = 0;
        vector = QStringLiteral("from the settings file");
    }
    void applyMainWindowOptions() override { calls << QStringLiteral("applyMainWindowOptions"); }
    bool terrainExtent(P2D& lowerLeft, P2D& upperRight) override
    {
        lowerLeft = P2D(100, 200);
        upperRight = P2D(300, 400);
        return hasTerrain;
    }
    bool reloadElevationModel(const QString& basePath, const QString& heightMap) override
    {
        calls << QStringLiteral("reloadElevationModel ") + basePath + QLatin1Char(' ') + heightMap;
        return elevationLoads;
    }
    void setRoutingMarkers(const RoutingMarkerSettings& settings) override
    {
        markers = settings;
        calls << QStringLiteral("setRoutingMarkers");
    }
    void resetFeatures() override { calls << QStringLiteral("resetFeatures"); }

    int language = 0;
    QString vector;
    bool hasTerrain = true;
    bool elevationLoads = true;
    RoutingMarkerSettings markers;
    QStringList calls;
};

// Answers message boxes from a queue (Cancel when it runs dry) and records them; a hook may act
// before each answer (insert a medium, say).
class FakePrompter : public Prompter {
public:
    FakePrompter() { before = setPrompter(this); }
    ~FakePrompter() override { setPrompter(before); }

    QMessageBox::StandardButton message(PromptIcon icon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        shown.push_back({ icon, title, text });
        if (onPrompt)
            onPrompt(static_cast<int>(shown.size()));
        if (answers.empty())
            return QMessageBox::Cancel;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }

    struct Shown {
        PromptIcon icon;
        QString title;
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<QMessageBox::StandardButton> answers;
    std::function<void(int)> onPrompt;

private:
    Prompter* before = nullptr;
};

// A scratch installation per test: known folders redirected into it, no optical drives unless set,
// the current directory and the installed services restored afterwards, and the test's registry
// keys removed.
class ProductTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testRegistry();
        startFolder = QDir::currentPath();
        setOpticalDrives({});
        redirectKnownFolders(tmp.path());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        registryBase = std::string("SOFTWARE\\Kartello\\") + info->test_suite_name() + "." + info->name();
        setProductServices(nullptr);
    }
    void TearDown() override
    {
        QDir::setCurrent(startFolder);
        setProductServices(nullptr);
        ::unsetenv("VENTORA_OPTICAL_DRIVES");
        testRegistry().deleteKey(platform::RegistryHive::LocalMachine, registryBase);
    }

    // The user's known folders (application data, common data, documents) in the folder, read anew.
    static void redirectKnownFolders(const std::filesystem::path& folder)
    {
        ::setenv("VENTORA_APPDATA_DIR", (folder / "appdata").c_str(), 1);
        ::setenv("VENTORA_COMMON_APPDATA_DIR", (folder / "common").c_str(), 1);
        ::setenv("VENTORA_DOCUMENTS_DIR", (folder / "documents").c_str(), 1);
        initSpecialFolders();
    }

    // "<prefix><the case's name>" below the tests' temporary folder: a death test's child, which runs
    // the case again, finds the folder under the same name.
    static std::filesystem::path caseFolder(const std::string& prefix)
    {
        const char* base = std::getenv("VENTORA_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string())
            / (prefix + info->name());
    }

    void setOpticalDrives(const std::vector<std::string>& roots)
    {
        std::string value;
        for (const std::string& root : roots)
            value += (value.empty() ? "" : ":") + root;
        ::setenv("VENTORA_OPTICAL_DRIVES", value.c_str(), 1);
    }

    // A data medium in the folder: its marker with the three lines.
    void writeMarker(
        const std::string& root, const std::string& product, const std::string& folder, const std::string& regionId)
    {
        writeText(root + "/DAT.Kt", product + "\n" + folder + "\n" + regionId + "\n");
    }

    // The registry key of the product's installations, for REGISTRY_PATH.
    std::string productKey(const std::string& name = "Product") const { return registryBase + "\\" + name; }

    // Registers the program's own entry and the regions (id, folder) below the product key.
    void registerInstallation(const std::string& key, const std::string& installFolder,
        const std::vector<std::pair<std::string, std::string>>& regions = {})
    {
        registerFolder(key + "\\Ventora\\2.0", installFolder);
        for (const auto& [id, folder] : regions)
            registerFolder(key + "\\" + id + "\\2.0", folder);
    }

    TempFolder tmp { "product" };
    QString startFolder;
    std::string registryBase;
};

} // namespace producttest
