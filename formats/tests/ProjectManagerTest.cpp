#include "formats/project/ProjectManager.h"
#include "geoobjects/ObjectKeyIndex.h"

#include "app/VersionControl.h"
#include "app/tests/ProductTestSupport.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/tests/GeoTestSupport.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace producttest;

// Projects record the product's version: one product is installed and made current for the process.
void installProduct()
{
    static TempFolder folder("projectproduct");
    static const bool installed
        = installVersionedProduct(folder.path().string(), "SOFTWARE\\Kartello\\ProjectManagerTest");
    ASSERT_TRUE(installed) << VersionControl::instance()->takeErrorMessage().toStdString();
}

class ProjectManagerTest : public GeoFixture {
protected:
    void SetUp() override
    {
        installProduct();
        GeoFixture::SetUp();
        project->close();
    }
    void TearDown() override
    {
        project->close();
        setPrompter(nullptr);
        GeoFixture::TearDown();
    }
    QString file(const QString& name) const { return QString::fromStdString(folder.path()) + "/" + name; }
    QByteArray get(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A container with two points and a path of three points: four objects counted.
    void buildTree()
    {
        auto* box = new ObjectContainer;
        manager->addObject(box);
        box->setName("Kiste");
        for (const char* name : { "Gipfel", "Hütte" }) {
            auto* poi = new POI(1, 1);
            poi->setGeoPosition(P2D(9.25, 49.5));
            manager->addObject(poi, box);
            poi->setName(QString::fromUtf8(name));
        }
        auto* path = new Path(Path::lineType);
        manager->addObject(path);
        path->setName("Runde");
        for (double x : { 9.0, 9.1, 9.2 }) {
            PathPoint p;
            p.setGeoPosition(P2D(x, 49.0));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
    }
    // The objects as names in order, containers followed by their children, with path point counts.
    QStringList tree() const
    {
        QStringList result;
        for (KtGeoObject* object : manager->allObjects()) {
            QString entry = object->name();
            if (auto* path = dynamic_cast<Path*>(object))
                entry += QStringLiteral("/%1").arg(path->pointCount());
            result << entry;
        }
        return result;
    }

    ProjectManager* project = ProjectManager::instance();
    TempFolder folder { "project" };
};

// Records the questions and gives one answer.
class AnsweringPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        titles << title;
        return answer;
    }
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList titles;
};

TEST_F(ProjectManagerTest, BothVersionsRoundTripOneObjectTree)
{
    buildTree();
    const QStringList written = tree();
    ASSERT_EQ(written, QStringList({ "Kiste", "Gipfel", "Hütte", "Runde/3" }));
    project->newProject("Tour");
    project->setDescription("Über die <Höhen> & zurück");
    struct Case {
        double version;
        const char* versionText;
        const char* entry;
    };
    for (const Case& c :
        { Case { 2.0, "<FileFormatVersion>2.0000000000</FileFormatVersion>", "<KtGeoObject>\n    <INDEX>0</INDEX>" },
            Case { 1.0, "<FileFormatVersion>1.0000000000</FileFormatVersion>", "<KtGeoObject_0>" } }) {
        SCOPED_TRACE(c.version);
        const QString name = QStringLiteral("v%1.yqt").arg(c.version);
        ASSERT_TRUE(project->saveAs(file(name), c.version));
        EXPECT_FALSE(project->isModified());
        const QByteArray bytes = get(name);
        EXPECT_TRUE(
            bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"YQ3D-Project-File\">\n "
                             "<Info>\n  <ProductVersion>\n   <Version>5.0.1</Version>\n"))
            << bytes.left(200).toStdString();
        for (const char* piece : { c.versionText, "<Language>German</Language>", "<Projectname>Tour</Projectname>",
                 "<countOfObjects>4</countOfObjects>", c.entry })
            EXPECT_TRUE(bytes.contains(piece)) << piece;
        EXPECT_TRUE(bytes.contains(QString("<![CDATA[Über die <Höhen> & zurück]]>").toUtf8()));

        project->close();
        ASSERT_TRUE(tree().isEmpty());
        ASSERT_TRUE(project->open(file(name)));
        EXPECT_EQ(tree(), written);
        EXPECT_EQ(project->projectName(), "Tour");
        EXPECT_EQ(project->description(), "Über die <Höhen> & zurück");
        EXPECT_EQ(project->version(), c.version);
        EXPECT_EQ(project->title(), " - [" + file(name) + "]");
        EXPECT_FALSE(project->isModified());
        // The text for the project containers is the file without its declaration.
        EXPECT_EQ(project->toText().toUtf8(), bytes.mid(bytes.indexOf('\n') + 1));
    }
    // Adding a project brings its objects only: the header stays, the project becomes modified.
    project->setProjectName("Andere");
    ASSERT_TRUE(project->addProject(file("v2.yqt")));
    EXPECT_EQ(tree().size(), 2 * written.size());
    EXPECT_EQ(project->projectName(), "Andere");
    EXPECT_EQ(project->version(), 1.0);
    EXPECT_TRUE(project->isModified());
}

TEST_F(ProjectManagerTest, EmptyProjectsAndBrokenFiles)
{
    project->newProject("Leer");
    ASSERT_TRUE(project->saveAs(file("empty.yqt"), 2.0));
    const QByteArray bytes = get("empty.yqt");
    EXPECT_TRUE(bytes.contains("<countOfObjects>0</countOfObjects>"));
    EXPECT_FALSE(bytes.contains("Content"));
    ASSERT_TRUE(project->open(file("empty.yqt")));
    EXPECT_TRUE(tree().isEmpty());

    QFile broken(file("broken.yqt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<?xml version=\"1.0\"?><Root><Info><ProductVersion><FileFormatVersion>2.0");
    broken.close();
    EXPECT_FALSE(project->open(file("broken.yqt")));
    EXPECT_TRUE(project->loadError().contains(file("broken.yqt"))) << project->loadError().toStdString();
    EXPECT_TRUE(project->loadError().contains("Zeile 1")) << project->loadError().toStdString();
    EXPECT_FALSE(project->addProject(file("broken.yqt")));
    // Nested deeper than the stack holds, with a bad byte at the end that the parser reads past.
    QFile deep(file("deep.yqt"));
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    deep.write("<Root>" + QByteArray("<Content>").repeated(200000) + "\xff");
    deep.close();
    EXPECT_FALSE(project->open(file("deep.yqt")));
    EXPECT_FALSE(project->addProject(file("deep.yqt")));
    EXPECT_FALSE(project->open(QString()));
    EXPECT_EQ(project->fileName(), file("empty.yqt"));

    // Files that are no projects say which file and why, and leave the open project alone: plain text,
    // a track file given the project's extension, a file that is not there.
    const struct {
        const char* name;
        const char* bytes;
        const char* reason;
    } notProjects[] = {
        { "text.yqt", "Einkaufsliste:\nBrot\n", "Zeile 1" },
        { "track.yqt",
            "<?xml version=\"1.0\"?><gpx version=\"1.1\"><trk><name>Runde</name><trkseg><trkpt lat=\"49\" "
            "lon=\"9\"/></trkseg></trk></gpx>",
            "keine Projektdatei" },
        { "missing.yqt", nullptr, "kann nicht gelesen werden" },
    };
    for (const auto& c : notProjects) {
        if (c.bytes) {
            QFile f(file(c.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        EXPECT_FALSE(project->open(file(c.name))) << c.name;
        EXPECT_TRUE(project->loadError().contains(file(c.name))) << project->loadError().toStdString();
        EXPECT_TRUE(project->loadError().contains(QString::fromUtf8(c.reason))) << project->loadError().toStdString();
        EXPECT_FALSE(project->addProject(file(c.name))) << c.name;
        EXPECT_EQ(project->fileName(), file("empty.yqt"));
    }

    // A file without a version reads the lists in version 1 style.
    QFile old(file("old.yqt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<?xml version=\"1.0\"?><Root><Header><Projectname>Alt</Projectname></Header></Root>");
    old.close();
    ASSERT_TRUE(project->open(file("old.yqt")));
    EXPECT_EQ(project->version(), -1.0);
    EXPECT_EQ(project->projectName(), "Alt");
}

TEST_F(ProjectManagerTest, AnOldVersionAsksBeforeSaving)
{
    buildTree();
    project->newProject("Alt");
    ASSERT_TRUE(project->saveAs(file("old.yqt"), 1.0));
    const QByteArray version1 = get("old.yqt");
    AnsweringPrompter prompter;
    setPrompter(&prompter);

    // Abort writes nothing and is no success: the caller must not go on (to a close, say).
    prompter.answer = QMessageBox::Abort;
    EXPECT_FALSE(project->save());
    EXPECT_TRUE(project->wasCancelled());
    EXPECT_EQ(get("old.yqt"), version1);
    EXPECT_EQ(prompter.titles, QStringList({ "Welche YQT Dateiversion wollen Sie verwenden?" }));

    prompter.answer = QMessageBox::No;
    ASSERT_TRUE(project->save());
    EXPECT_FALSE(project->wasCancelled());
    EXPECT_TRUE(get("old.yqt").contains("<KtGeoObject_0>"));

    prompter.answer = QMessageBox::YesToAll;
    ASSERT_TRUE(project->save());
    EXPECT_TRUE(get("old.yqt").contains("<INDEX>0</INDEX>"));
    EXPECT_EQ(project->version(), 2.0);
    // Once answered Yes to All, version 1 projects are saved in version 2 without a question.
    ASSERT_TRUE(project->saveAs(file("old.yqt"), 1.0));
    prompter.titles.clear();
    ASSERT_TRUE(project->save());
    EXPECT_TRUE(prompter.titles.isEmpty());
    EXPECT_TRUE(get("old.yqt").contains("2.0000000000"));
    // Saving writes the file in place: nothing is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files), QStringList({ "old.yqt" }));
}

TEST_F(ProjectManagerTest, AFailedSaveKeepsTheOldFile)
{
    buildTree();
    project->newProject("Voll");
    ASSERT_TRUE(project->saveAs(file("keep.yqt"), 2.0));
    const QByteArray before = get("keep.yqt");
    manager->addObject(new POI(1, 1));
    bool saved = true;
    {
        // A full disk: files may not grow past 64 bytes while the save runs.
        FileSizeLimit full(64);
        ASSERT_TRUE(full.active());
        saved = project->save();
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(project->wasCancelled());
    EXPECT_EQ(get("keep.yqt"), before);
    EXPECT_FALSE(QFile::exists(file("keep.yqt_temp")));
    EXPECT_TRUE(project->isModified());

    // What is no regular file is never replaced: the save fails, the folder stays, and no temporary
    // is left beside it (the project stays modified in the program).
    ASSERT_TRUE(QDir().mkpath(file("folder.yqt/inside")));
    EXPECT_FALSE(project->saveAs(file("folder.yqt"), 2.0));
    EXPECT_TRUE(QFileInfo(file("folder.yqt/inside")).isDir());
    EXPECT_EQ(
        QDir(QString::fromStdString(folder.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({ "folder.yqt", "keep.yqt" }));
    EXPECT_TRUE(project->isModified());
}

TEST_F(ProjectManagerTest, AnObjectsFileHoldsOnlyTheGivenObjects)
{
    buildTree();
    project->newProject("Export");
    KtGeoObject* path = manager->allObjects().last();
    ASSERT_TRUE(project->writeObjectsFile(file("objects.yqt"), 1.0, { path }));
    const QByteArray bytes = get("objects.yqt");
    EXPECT_TRUE(bytes.contains("<countOfObjects>1</countOfObjects>"));
    EXPECT_TRUE(bytes.contains("1.0000000000"));
    EXPECT_FALSE(bytes.contains("Gipfel"));
    EXPECT_EQ(project->version(), 2.0);
    ASSERT_TRUE(project->writeObjectsFile(file("none.yqt"), 2.0, {}));
    EXPECT_FALSE(get("none.yqt").contains("Content"));
}

TEST_F(ProjectManagerTest, FoldersAreAddedWithoutCountingTheTreeAgainPerFolder)
{
    // Folders holding a folder, points and a line each: a folder that a reader fills and then adds
    // must leave the counted names current.
    const int folders = 150;
    for (int i = 0; i < folders; ++i) {
        auto* box = new ObjectContainer;
        manager->addObject(box);
        box->setName("Ordner");
        auto* inner = new ObjectContainer;
        manager->addObject(inner, box);
        for (int k = 0; k < 2; ++k) {
            auto* poi = new POI(1, 1);
            poi->setGeoPosition(P2D(9.25 + 0.001 * i, 49.5));
            manager->addObject(poi, k == 0 ? box : inner);
        }
        auto* path = new Path(Path::lineType);
        for (double x : { 9.0, 9.1, 9.2 }) {
            PathPoint p;
            p.setGeoPosition(P2D(x, 49.0 + 0.001 * i));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        manager->addObject(path, box);
    }
    const int count = manager->objectCount();
    project->newProject("Ordner");
    ASSERT_TRUE(project->saveAs(file("folders.yqt"), 2.0));
    project->close();
    const std::uint64_t before = ObjectKeyIndex::instance().objectsRecounted();
    ASSERT_TRUE(project->addProject(file("folders.yqt")));
    EXPECT_EQ(manager->objectCount(), count);
    EXPECT_LE(ObjectKeyIndex::instance().objectsRecounted() - before, static_cast<std::uint64_t>(count));
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
}

} // namespace
