#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"
#include "app/config/ConfigManager.h"
#include "formats/project/ProjectFiles.h"
#include "formats/project/ProjectManager.h"
#include "mapdata/blob/blobContainer.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// Writes every object as "name link picture" lines: enough to see the references a project file holds.
class ListingProjectFiles : public ProjectFiles {
public:
    bool read(const QString&, QString&, QString&) override { return true; }
    bool write(const QString& fileName, double, const QString&, const QString&) override
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("<?xml version=\"1.0\"?>\n<Projekt>\n");
        for (KtGeoObject* object : GeoObjectManager::instance()->topLevelObjects()) {
            bool ok = false;
            const QString picture
                = object->type() == GEO_POI ? static_cast<POI*>(object)->picFileName(2, ok) : QString();
            file.write((object->name() + " " + object->link() + " " + picture + "\n").toUtf8());
        }
        file.write("</Projekt>");
        return true;
    }
};

class ContainerPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << title + ": " + text;
        return answer;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return saveAs; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QStringList boxes;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QString saveAs;
    QString open;
};

class OpeningHost : public FakeHost {
public:
    void openProject(const QString& fileName) override { opened << fileName; }
    QStringList opened;
};

QByteArray entry(blobContainer& container, const char* name)
{
    if (!container.selectEntry(name))
        return "<missing>";
    QByteArray data(container.getEntrySize(), '\0');
    container.read(data.data(), data.size());
    return data;
}

// Every file below the folder, relative to it, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class ProjectContainerTest : public ObjectWindowFixture {
protected:
    void SetUp() override
    {
        ObjectWindowFixture::SetUp();
        setPrompter(&boxes);
        window->setHost(&opening);
        previousFiles = ProjectManager::instance()->setProjectFiles(&listing);
        exportBefore = ConfigManager::instance()->exportDirectory();
        importBefore = ConfigManager::instance()->importDirectory();
    }
    void TearDown() override
    {
        ProjectManager::instance()->setProjectFiles(previousFiles);
        ConfigManager::instance()->setExportDirectory(exportBefore);
        ConfigManager::instance()->setImportDirectory(importBefore);
        ObjectWindowFixture::TearDown();
    }
    QString path(const char* name) const { return QString::fromStdString(folder.file(name)); }
    QString write(const char* name, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
        return path(name);
    }
    POI* picturePoint(const char* name, const QString& file)
    {
        POI* point = addPoint(name, nullptr, 0, 0);
        point->setPicFileNameUnchecked(file);
        return point;
    }
    // A container of the given entries, the names list last.
    QString craft(const char* name, const QList<QPair<QByteArray, QByteArray>>& entries, const QByteArray& namesList)
    {
        const QString file = path(name);
        blobContainer container(QFile::encodeName(file).constData(), 2, 2);
        for (const auto& e : entries)
            container.addEntry(e.first.constData(), e.second.constData(), e.second.size(), false, true);
        container.addEntry("///names.txt", namesList.constData(), namesList.size(), false, true);
        container.close();
        return file;
    }

    TempFolder folder;
    ContainerPrompter boxes;
    OpeningHost opening;
    ListingProjectFiles listing;
    ProjectFiles* previousFiles = nullptr;
    QString exportBefore;
    QString importBefore;
};

TEST_F(ProjectContainerTest, PackingWritesTheEntriesNamesListAndRelativeReferences)
{
    const QString first = write("a/Bild.jpg", "erstes Bild");
    const QString second = write("b/bild.JPG", "zweites Bild");
    const QString big = path("gross.dat");
    {
        QFile file(big);
        file.open(QIODevice::WriteOnly);
        ASSERT_TRUE(file.resize(536870912)); // sparse: 512 MiB stay out
    }
    POI* a = picturePoint("A", first);
    POI* b = picturePoint("B", second);
    POI* shared = addPoint("C");
    shared->setLink(first);
    POI* web = addPoint("W");
    web->setLink("https://example.org/seite.html");
    POI* huge = addPoint("G");
    huge->setLink(big);
    announce();
    select({ a, b, shared, web, huge });
    boxes.saveAs = path("out/Tour");
    QDir().mkpath(path("out"));
    window->slotPackContainer();
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.boxes.join('\n').toStdString();

    blobContainer container(QFile::encodeName(path("out/Tour.yqz")).constData(), 0, 0);
    ASSERT_TRUE(container.isOpen());
    EXPECT_EQ(container.getEntryCount(), 4);
    EXPECT_EQ(entry(container, "///names.txt"),
        QByteArray("Tour.yqt|Tour.yqz.data/Bild.jpg|Tour.yqz.data/bild1.JPG") + QByteArray(1, 0));
    EXPECT_EQ(entry(container, "Tour.yqz.data/Bild.jpg"), "erstes Bild");
    EXPECT_EQ(entry(container, "Tour.yqz.data/bild1.JPG"), "zweites Bild");
    const QByteArray project = entry(container, "Tour.yqt");
    EXPECT_TRUE(project.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Projekt>"))
        << project.toStdString();
    EXPECT_TRUE(project.contains("A  *relative*Tour.yqz.data/Bild.jpg\n")) << project.toStdString();
    EXPECT_TRUE(project.contains("B  *relative*Tour.yqz.data/bild1.JPG\n"));
    EXPECT_TRUE(project.contains("\nC *relative*Tour.yqz.data/Bild.jpg ")) << project.toStdString();
    EXPECT_TRUE(project.contains("\nW https://example.org/seite.html "));
    EXPECT_TRUE(project.contains("\nG " + big.toUtf8() + " "));
    bool ok = false;
    EXPECT_EQ(a->picFileName(2, ok), first) << "references are given back";
    EXPECT_EQ(shared->link(), first);
    EXPECT_EQ(ConfigManager::instance()->exportDirectory(), path("out"));
    EXPECT_EQ(filesBelow(path("out")), QStringList({ "Tour.yqz" })) << "no scratch file stays";

    // Unpacked elsewhere, the pictures lie where the references point; the project is opened.
    QDir().mkpath(path("ablage"));
    QFile::copy(path("out/Tour.yqz"), path("ablage/Kopie.yqz"));
    boxes.open = path("ablage/Kopie.yqz");
    window->slotUnPackContainer();
    EXPECT_EQ(filesBelow(path("ablage")),
        QStringList({ "Kopie.yqz", "Tour.yqt", "Tour.yqz.data/Bild.jpg", "Tour.yqz.data/bild1.JPG" }));
    QFile picture(path("ablage/Tour.yqz.data/Bild.jpg"));
    picture.open(QIODevice::ReadOnly);
    EXPECT_EQ(picture.readAll(), "erstes Bild");
    EXPECT_EQ(opening.opened, QStringList({ path("ablage/Tour.yqt") }));
    EXPECT_EQ(ConfigManager::instance()->importDirectory(), path("ablage"));
    EXPECT_TRUE(window->selectionSync);
}

TEST_F(ProjectContainerTest, UnpackingWritesOnlyTheContainersOwnNamesInsideItsFolder)
{
    QDir().mkpath(path("ziel"));
    struct Case {
        const char* what;
        QByteArray names;
        QStringList written; // below "ziel", besides the container
    };
    const QList<Case> cases = {
        { "bad project entry", "../evil.txt|Tour.yqz.data/ok.txt", {} },
        { "absolute project entry", "/tmp/evil.yqt|Tour.yqz.data/ok.txt", {} },
        { "separator in the project entry", "sub/Tour.yqt|Tour.yqz.data/ok.txt", {} },
        { "bad file entries",
            "Tour.yqt|../evil.txt|Tour.yqz.data/../../evil.txt|Tour.yqz.data/a/b.txt|"
            "Tour.yqz.data/C:evil.txt|Fremd.data/x.txt|Tour.yqz.data/ok.txt",
            { "Tour.yqt", "Tour.yqz.data/ok.txt" } },
        { "empty parts", "|Tour.yqt||Tour.yqz.data/ok.txt", { "Tour.yqt", "Tour.yqz.data/ok.txt" } },
        { "empty list", "", {} },
    };
    for (const Case& c : cases) {
        QDir(path("ziel")).removeRecursively();
        QDir().mkpath(path("ziel"));
        const QByteArray data = "Inhalt";
        const QString file = craft("ziel/Tour.yqz",
            { { "Tour.yqt", "<Projekt/>" }, { "../evil.txt", data }, { "/tmp/evil.yqt", data },
                { "sub/Tour.yqt", data }, { "Tour.yqz.data/../../evil.txt", data }, { "Tour.yqz.data/a/b.txt", data },
                { "Tour.yqz.data/C:evil.txt", data }, { "Fremd.data/x.txt", data }, { "Tour.yqz.data/ok.txt", data } },
            c.names + QByteArray(1, '\0'));
        boxes.open = file;
        boxes.answer = QMessageBox::No;
        window->slotUnPackContainer();
        QStringList expected = c.written;
        expected << "Tour.yqz";
        expected.sort();
        EXPECT_EQ(filesBelow(path("ziel")), expected) << c.what;
        EXPECT_FALSE(QFile::exists(path("evil.txt"))) << c.what;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.path().parent_path().string()) + "/evil.txt"));
        EXPECT_TRUE(window->selectionSync) << c.what;
    }
    EXPECT_TRUE(opening.opened.isEmpty());
}

TEST_F(ProjectContainerTest, PackingQuestionsAndAnExistingFileReplaced)
{
    window->slotPackContainer();
    EXPECT_EQ(boxes.boxes, QStringList({ "Fehler: Keine Objekte für den Export ausgewählt." }));

    POI* plain = addPoint("P");
    plain->setLink(path("fehlt.jpg"));
    announce();
    select({ plain });
    boxes.boxes.clear();
    boxes.saveAs = write("vorhanden.yqz", "kein Container, vom Benutzer zum Ersetzen bestätigt");
    boxes.answer = QMessageBox::No;
    window->slotPackContainer();
    EXPECT_EQ(boxes.boxes,
        QStringList({ "Rückfrage: Das Projekt enthält keine integrierbaren Dateien.\n"
                      "Wollen Sie dennoch eine YQZ-Datei erzeugen?" }));
    QFile kept(boxes.saveAs);
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), "kein Container, vom Benutzer zum Ersetzen bestätigt");
    kept.close();

    boxes.answer = QMessageBox::Yes;
    window->slotPackContainer();
    blobContainer container(QFile::encodeName(boxes.saveAs).constData(), 0, 0);
    ASSERT_TRUE(container.isOpen()) << "the existing file was replaced by the container";
    EXPECT_EQ(entry(container, "///names.txt"), QByteArray("vorhanden.yqt") + QByteArray(1, '\0'));
    EXPECT_EQ(plain->link(), path("fehlt.jpg"));
}

} // namespace
