/*
 * Checks heightfield tile reading from the file manager down to the storage of the samples. The
 * fixture tests write tile sets into a temporary folder, open the configuration through a
 * CFileManager and follow a request through its future to a typed answer. The loader tests replace
 * the reading by a resource with a gate, so that the queue can be filled while the loader thread
 * is held. The last tests look at the request and answer records and at the two-dimensional list
 * on their own. Requests are moved into the queue and answers come back shared, so a raw tile
 * pointer lives only as long as the answer it was taken from.
 */
#include "mapdata/blob/blobContainer.h"
#include "resources/base/C2DList.h"
#include "resources/files/CFileManager.h"
#include "resources/files/CHeightfieldTileFileResource.h"
#include "resources/files/TileFileData.h"
#include "resources/files/TileFileRequest.h"

#include "testsupport/HeightfieldFixtures.h"
#include "testsupport/TempFolder.h"

#include <ace/OS_NS_sys_time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace heightfield_tile_set_test {

namespace {

using heightfieldfixtures::TileSet;
using heightfieldfixtures::TileSetOptions;
using Handle = CFileManager::Handle;
using Future = CTileFileResource::Future;
using Bytes = std::vector<unsigned char>;

// The default priority is 1, not 0: a request of priority 0 may be answered empty while more than
// three wait, which would look like a failed read. Both sample kinds are wanted unless the caller
// says otherwise.
std::unique_ptr<TileFileRequest> tileRequest(
    const std::string& key, int priority = 1, bool heights = true, bool normals = true)
{
    auto request = std::make_unique<HeightfieldFileRequest>();
    request->setTileName(key.c_str());
    request->priority = priority;
    request->wantHeights = heights;
    request->wantNormals = normals;
    return request;
}

// The future's value within ten seconds; null (and a failed test) instead of hanging.
std::shared_ptr<TileFileData> await(Future& future)
{
    // Stays null if the wait below runs out, so callers check the result before using it.
    std::shared_ptr<TileFileData> value;
    // The future takes a point in time, not a duration, hence the current time plus ten seconds.
    // EXPECT is used because ASSERT cannot leave a function that returns a value.
    ACE_Time_Value deadline = ACE_OS::gettimeofday() + ACE_Time_Value(10);
    EXPECT_EQ(future.get(value, &deadline), 0);
    return value;
}

// Type 3 marks a HeightfieldData, and the static_cast is valid only after that check. A null
// answer and an answer of type 2 both give null here, so one ASSERT_TRUE in a test covers both.
// The pointer is borrowed: keep the shared_ptr in a named variable while using it.
const HeightfieldData* heightfield(const std::shared_ptr<TileFileData>& data)
{
    return data && data->type() == 3 ? static_cast<const HeightfieldData*>(data.get()) : nullptr;
}

// googletest builds a new fixture object for each test, so every test starts with its own folder
// and its own file manager, and handles cannot carry over between tests.
class HeightfieldTileSets : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }

    TileSet write(const TileSetOptions& options, const heightfieldfixtures::Surface& surface = {})
    {
        TileSet set = heightfieldfixtures::writeHeightfieldTileSet(folder.path().string(), options, surface);
        EXPECT_FALSE(set.configPath.empty());
        return set;
    }

    // Hands the request over and blocks until its answer is there. Calls in a row therefore never
    // queue up behind each other; tests that need several waiting requests use requestTile
    // directly.
    std::shared_ptr<TileFileData> read(Handle h, std::unique_ptr<TileFileRequest> request)
    {
        Future future = files.requestTile(h, std::move(request));
        return await(future);
    }

    // Declared before the manager on purpose: members are destroyed in reverse order, so the
    // manager goes first and the folder it reads from outlives it.
    TempFolder folder { "heightfields" };
    CFileManager files;
};

TEST_F(HeightfieldTileSets, ConfigurationValuesAsTheFileManagerReadsThem)
{
    const TileSet set = write(TileSetOptions());
    const Handle tiles = files.openFile(set.configPath.c_str(), false);
    ASSERT_FALSE(tiles.isNull());
    const BBox3D model = files.getHeightfieldModelBBox(tiles);
    EXPECT_EQ(model.min.x, 0.0);
    EXPECT_EQ(model.min.y, 0.0);
    EXPECT_EQ(model.min.z, set.minZ);
    EXPECT_EQ(model.max.x, 6400.0);
    EXPECT_EQ(model.max.z, set.maxZ);
    EXPECT_EQ(files.getHeightfieldQuadtreeBBox(tiles).max.y, 6400.0);
    EXPECT_EQ(files.getHeightfieldNoHeightValue(tiles), -9999.0);
    EXPECT_EQ(files.getHeightfieldMaxDepth(tiles), 4.0);
    EXPECT_EQ(files.getHeightfieldRealDepth(tiles), 2.0);
    // The cast relies on the handle belonging to a heightfield configuration; the fields compared
    // below are not offered by the getters used above.
    auto* resource = static_cast<CHeightfieldTileFileResource*>(files.tileFiles().getResource(tiles));
    // The directory is kept with its trailing slash, so file names can be appended to it directly.
    EXPECT_EQ(resource->directory, folder.path().string() + "/");
    EXPECT_EQ(resource->blobName, "terrain.lst");
    EXPECT_EQ(resource->tileFilePrefix, "hf_");
    EXPECT_EQ(resource->coordSystem, 2);
    EXPECT_EQ(resource->zone, 32);

    // Only the exact text "float" selects float samples.
    struct Case {
        const char* text;
        int kind, size;
    };
    // Kind 1 goes with 4 bytes per sample, kind 0 with 2. Other spellings and even an empty
    // element fall back to kind 0 instead of making the open fail.
    const Case cases[] = { { "float", 1, 4 }, { "Float", 0, 2 }, { "FLOAT", 0, 2 }, { "short", 0, 2 }, { "", 0, 2 } };
    for (const Case& c : cases) {
        // The written configuration is read anew in each pass, so every case edits the same
        // starting text and not the result of the case before.
        std::ifstream in(set.configPath);
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* element : { "HeightFormat", "NormalFormat" }) {
            const std::string open = std::string("<") + element + ">";
            // First character after the opening tag. The replacement runs up to the next '<',
            // which begins the closing tag: in "<HeightFormat>short</HeightFormat>" at is 14 and
            // five characters are exchanged. Both elements have to be in the written
            // configuration, as the result of find is used unchecked.
            const size_t at = xml.find(open) + open.size();
            xml.replace(at, xml.find('<', at) - at, c.text);
        }
        // c refers into the array, so the pointer difference is its index and the files are named
        // format0.qthf to format4.qthf.
        const std::string name = path(std::string("format") + std::to_string(&c - cases) + ".qthf");
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the reader opens it.
        std::ofstream(name) << xml;
        CHeightfieldTileFileResource reader;
        FileOpenParams params;
        params.fileName = name;
        ASSERT_TRUE(reader.open(params));
        EXPECT_EQ(reader.heightKind, c.kind) << c.text;
        EXPECT_EQ(reader.heightSampleSize, c.size) << c.text;
        EXPECT_EQ(reader.normalKind, c.kind) << c.text;
        EXPECT_EQ(reader.normalSampleSize, c.size) << c.text;
    }
}

TEST_F(HeightfieldTileSets, TilesReadBackAsWrittenInEverySampleFormat)
{
    struct Case {
        bool floatHeights, floatNormals;
    };
    // The two mixed cases show that the height format and the normal format are taken separately;
    // a reader using one for both would pass the first two.
    const Case cases[] = { { false, false }, { true, true }, { false, true }, { true, false } };
    const heightfieldfixtures::Surface surface;
    for (const Case& c : cases) {
        TileSetOptions options;
        // The four sets share one folder and need different names: setSS, setFF, setSF and setFS,
        // with the heights' letter first.
        options.name = std::string("set") + (c.floatHeights ? "F" : "S") + (c.floatNormals ? "F" : "S");
        options.floatHeights = c.floatHeights;
        options.floatNormals = c.floatNormals;
        const TileSet set = write(options);
        const Handle tiles = files.openFile(set.configPath.c_str(), false);
        ASSERT_FALSE(tiles.isNull()) << options.name;
        // Keys of one, two and three digits, so that tiles from different depths are compared.
        for (const char* key : { "3", "13", "213", "033" }) {
            const std::string what = options.name + " tile " + key;
            const heightfieldfixtures::Tile* expected = set.tile(key);
            ASSERT_TRUE(expected) << what;
            const std::shared_ptr<TileFileData> data = read(tiles, tileRequest(key));
            const HeightfieldData* tile = heightfield(data);
            ASSERT_TRUE(tile) << what;
            EXPECT_TRUE(tile->loaded) << what;
            EXPECT_TRUE(tile->moreData) << what;
            EXPECT_EQ(tile->columns, 65) << what;
            EXPECT_EQ(tile->rows, 65) << what;
            EXPECT_EQ(tile->error, expected->error) << what;
            EXPECT_EQ(tile->leaf, expected->leaf) << what;
            EXPECT_EQ(tile->box.min.x, expected->box.minX) << what;
            EXPECT_EQ(tile->box.max.y, expected->box.maxY) << what;
            EXPECT_EQ(tile->box.min.z, expected->minZ) << what;
            EXPECT_EQ(tile->box.max.z, expected->maxZ) << what;
            ASSERT_TRUE(tile->heights && tile->normals) << what;
            ASSERT_EQ(tile->heights->count(), 65u * 65u) << what;
            ASSERT_EQ(tile->normals->count(), 65u * 65u) << what;
            // 65 samples span 64 intervals, the last sample lying on the far edge. A tile 6400
            // wide has a step of 100, and column 64 falls on its maxX.
            const double step = (expected->box.maxX - expected->box.minX) / 64;
            // Takes 0, 8, ... 64 in both directions: 81 samples per tile, with the first and last
            // row and column among them.
            for (int r = 0; r < 65; r += 8)
                for (int col = 0; col < 65; col += 8) {
                    // Rows follow one another without padding: column 8 of row 8 is at 8 * 65 + 8
                    // = 528. Comparing by index here and by get(col, r) below ties both ways of
                    // access to the same layout.
                    const size_t i = static_cast<size_t>(r) * 65 + col;
                    const double x = expected->box.minX + col * step;
                    const double y = expected->box.minY + r * step;
                    // Exact, because the expected heights are those the storage can hold. The
                    // comparison with the surface below needs a tolerance: 16-bit heights are
                    // whole numbers, so rounding alone can move them by up to 0.5.
                    EXPECT_EQ(tile->heights->begin()[i], expected->heights[i]) << what << " " << col << "," << r;
                    // Row 0 lies in the south: the samples follow the surface within the storage.
                    EXPECT_NEAR(tile->heights->get(col, r), surface.height(x, y), c.floatHeights ? 1e-3 : 0.5)
                        << what << " " << col << "," << r;
                    double n[3];
                    surface.normal(x, y, n);
                    const V3D got = tile->normals->get(col, r);
                    // A 16-bit component has 32767 steps between 0 and 1, about 0.00003 each, so
                    // 1e-4 leaves room for the rounding while still catching a wrong scale or a
                    // swapped axis.
                    const double tolerance = c.floatNormals ? 1e-6 : 1e-4;
                    EXPECT_NEAR(got.x, n[0], tolerance) << what;
                    EXPECT_NEAR(got.y, n[1], tolerance) << what;
                    EXPECT_NEAR(got.z, n[2], tolerance) << what;
                }
        }
        // Only what the request wants is read.
        const HeightfieldData* heightsOnly = nullptr;
        // Normals that were not asked for stay null and do not keep the tile from counting as
        // loaded.
        const std::shared_ptr<TileFileData> data = read(tiles, tileRequest("13", 1, true, false));
        heightsOnly = heightfield(data);
        ASSERT_TRUE(heightsOnly);
        EXPECT_TRUE(heightsOnly->loaded);
        EXPECT_TRUE(heightsOnly->heights);
        EXPECT_FALSE(heightsOnly->normals);
    }
}

TEST_F(HeightfieldTileSets, DamagedTilesAndWrongSizesAreRefused)
{
    TileSetOptions options;
    options.levels = 1;
    const TileSet set = write(options);
    // Writes each value with the low byte first: 500 is 0x01f4 and becomes f4 01.
    auto shorts = [](int count, std::uint16_t value) {
        Bytes out;
        for (int i = 0; i < count; ++i) {
            out.push_back(static_cast<unsigned char>(value));
            out.push_back(static_cast<unsigned char>(value >> 8));
        }
        return out;
    };
    // count normals (0, 0, 1), stored as (32768, 32768, 65535).
    auto up = [](int count) {
        // Six bytes for each normal, low byte first again: 00 80 is 32768 and ff ff is 65535.
        Bytes out;
        for (int i = 0; i < count; ++i)
            out.insert(out.end(), { 0x00, 0x80, 0x00, 0x80, 0xff, 0xff });
        return out;
    };
    // Order of the values: columns, rows, error, the box minimum x y z, the box maximum x y z, and
    // the leaf flag. Here the heights range from 100 to 900 and the tile is a leaf.
    const std::string tile = "65 65 12.5 0 0 100 6400 6400 900 1\n";
    // One tile to be added to the container. Empty sample bytes, like an empty configuration, mean
    // that the entry is left out altogether, not stored with length zero.
    struct Entry {
        std::string key;
        std::string config; // empty: no configuration entry
        Bytes heights;
        Bytes normals;
    };
    // A 65 by 65 tile needs 4225 samples: 8450 bytes of heights and 25350 of normals. The damaged
    // ones miss this by a single sample, 8448 or 8452 bytes and 25344, so a check that is only
    // roughly right would not pass. "cut" ends after five of the ten configuration values.
    const Entry entries[] = {
        { "good", tile, shorts(65 * 65, 500), up(65 * 65) },
        { "short", tile, shorts(65 * 65 - 1, 500), up(65 * 65) },
        { "long", tile, shorts(65 * 65 + 1, 500), up(65 * 65) },
        { "nonormals", tile, shorts(65 * 65, 500), up(65 * 65 - 1) },
        { "noheights", tile, Bytes(), up(65 * 65) },
        { "zero", "0 65 1 0 0 0 1 1 1 1", Bytes(), Bytes() },
        { "negative", "-65 -65 1 0 0 0 1 1 1 1", shorts(65 * 65, 1), Bytes() },
        { "words", "sixty-five by sixty-five", shorts(65 * 65, 1), Bytes() },
        { "cut", "65 65 12.5 0 0", shorts(65 * 65, 1), Bytes() },
        { "unit", "1 1 0 5 5 1234 6 6 1234 0", shorts(1, 1234), Bytes { 0, 0x80, 0, 0x80, 0xff, 0xff } },
        { "headless", "", shorts(65 * 65, 1), up(65 * 65) },
    };
    {
        // Opened on the container the fixture has already written, so the entries join its own. It
        // has to be closed before the file manager opens the set, so that the loader finds a
        // finished list.
        blobContainer container;
        ASSERT_TRUE(container.open(set.containerPath.c_str(), 1, 0));
        for (const Entry& e : entries) {
            // The entry names are the prefix, the tile key and an ending, such as
            // hf_good_ascii.cfg, hf_good.hgt and hf_good.nrm. The prefix must match the one in the
            // configuration of the set.
            const std::string base = "hf_" + e.key;
            if (!e.config.empty()) {
                ASSERT_TRUE(container.addEntry(
                    (base + "_ascii.cfg").c_str(), e.config.data(), static_cast<int>(e.config.size()), false, false));
            }
            if (!e.heights.empty()) {
                ASSERT_TRUE(container.addEntry(
                    (base + ".hgt").c_str(), e.heights.data(), static_cast<int>(e.heights.size()), false, false));
            }
            if (!e.normals.empty()) {
                ASSERT_TRUE(container.addEntry(
                    (base + ".nrm").c_str(), e.normals.data(), static_cast<int>(e.normals.size()), false, false));
            }
        }
        ASSERT_TRUE(container.close());
    }
    const Handle tiles = files.openFile(set.configPath.c_str(), false);
    ASSERT_FALSE(tiles.isNull());

    // What is asked for and what has to come back. The same key may appear twice with different
    // wishes.
    struct Case {
        const char* key;
        bool heights, normals;
        bool loaded, moreData;
    };
    // moreData tells whether the tile has a configuration entry, even an unreadable one such as
    // "words"; only "headless" and "absent" give false. loaded also needs a valid size and each
    // wanted kind of samples in full length: "nonormals" fails with normals and succeeds without
    // them. "zero" is refused even when nothing is wanted, so its size alone decides.
    const Case cases[] = {
        { "good", true, true, true, true },
        { "short", true, true, false, true },
        { "long", true, true, false, true },
        { "nonormals", true, true, false, true },
        { "nonormals", true, false, true, true },
        { "noheights", true, true, false, true },
        { "noheights", false, true, true, true },
        { "zero", true, true, false, true },
        { "zero", false, false, false, true },
        { "negative", true, false, false, true },
        { "words", true, false, false, true },
        { "cut", true, false, false, true },
        { "unit", true, true, true, true },
        { "headless", true, true, false, false },
        { "absent", true, true, false, false },
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + (c.heights ? " heights" : "") + (c.normals ? " normals" : "");
        const std::shared_ptr<TileFileData> data = read(tiles, tileRequest(c.key, 1, c.heights, c.normals));
        const HeightfieldData* t = heightfield(data);
        ASSERT_TRUE(t) << what;
        EXPECT_EQ(t->loaded, c.loaded) << what;
        EXPECT_EQ(t->moreData, c.moreData) << what;
        // A refused tile must lack at least one of the two lists. The other may have been read
        // already, so its presence is not ruled out.
        if (!c.loaded) {
            EXPECT_FALSE(t->heights && t->normals) << what;
        }
    }

    // The tile of the configuration 65 65 12.5 0 0 100 6400 6400 900 1.
    const std::shared_ptr<TileFileData> good = read(tiles, tileRequest("good"));
    const HeightfieldData* t = heightfield(good);
    ASSERT_TRUE(t && t->loaded);
    EXPECT_EQ(t->columns, 65);
    EXPECT_EQ(t->error, 12.5);
    EXPECT_TRUE(t->leaf);
    EXPECT_EQ(t->box.min.z, 100.0);
    EXPECT_EQ(t->box.max.x, 6400.0);
    EXPECT_EQ(t->box.max.z, 900.0);
    // The last sample of the tile, index 64 * 65 + 64 = 4224, so the list is filled to its end.
    EXPECT_EQ(t->heights->get(64, 64), 500.0);
    // A 16-bit normal (32768, 32768, 65535) is (0, 0, 1).
    const std::shared_ptr<TileFileData> unit = read(tiles, tileRequest("unit"));
    const HeightfieldData* u = heightfield(unit);
    ASSERT_TRUE(u && u->loaded);
    EXPECT_EQ(u->heights->get(0, 0), 1234.0);
    EXPECT_EQ(u->normals->get(0, 0), V3D(0, 0, 1));
    // The configuration of "unit" ends in 0 where that of "good" ends in 1.
    EXPECT_FALSE(u->leaf);

    // A request of another kind answers loaded false without reading.
    auto plain = std::make_unique<TileFileRequest>();
    // With a priority above 0 and nothing else waiting, the empty answer must come from the kind
    // of the request and not from the rule for optional ones.
    plain->priority = 5;
    const std::shared_ptr<TileFileData> other = read(tiles, std::move(plain));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->loaded);
}

TEST_F(HeightfieldTileSets, SeveralLoadersShareOneTileList)
{
    TileSetOptions options;
    options.levels = 3;
    const TileSet set = write(options);
    // The last argument is the number of loader threads, as the count below confirms.
    const Handle tiles = files.openFile(set.configPath.c_str(), false, 4);
    ASSERT_FALSE(tiles.isNull());
    EXPECT_EQ(files.tileFiles().getResource(tiles)->thr_count(), 4u);
    // The requests are queued before the first answer is awaited, so the loaders have work at the
    // same time and the same tile is asked for three times. Priority 2 keeps them from being
    // answered empty in the long queue.
    std::vector<Future> futures;
    for (int round = 0; round < 3; ++round)
        for (const heightfieldfixtures::Tile& t : set.tiles)
            futures.push_back(files.requestTile(tiles, tileRequest(t.key, 2)));
    // Walks the futures in the order they were filled. The loaders may finish in another order;
    // each future still has to hold the tile of its own request.
    size_t i = 0;
    for (int round = 0; round < 3; ++round)
        for (const heightfieldfixtures::Tile& t : set.tiles) {
            const std::shared_ptr<TileFileData> data = await(futures[i++]);
            const HeightfieldData* tile = heightfield(data);
            ASSERT_TRUE(tile && tile->loaded) << t.key;
            // Sample 32 * 65 + 32 = 2112, the middle of the tile. Taking samples from another
            // tile's entry would show up here or in the box below.
            EXPECT_EQ(tile->heights->get(32, 32), t.heights[32 * 65 + 32]) << t.key;
            EXPECT_EQ(tile->box.min.x, t.box.minX) << t.key;
        }
}

TEST_F(HeightfieldTileSets, TheFileFlagMakesTheNextReadTakeTheListAfresh)
{
    const TileSet set = write(TileSetOptions());
    const Handle tiles = files.openFile(set.configPath.c_str(), false);
    // Reads tile "3" anew on each call and returns its middle height by value, so nothing refers
    // to the answer afterwards. A failed read gives -1.
    auto centre = [&] {
        const std::shared_ptr<TileFileData> data = read(tiles, tileRequest("3"));
        const HeightfieldData* tile = heightfield(data);
        return tile && tile->heights ? tile->heights->get(32, 32) : -1.0;
    };
    const double before = centre();
    // Assumes that the first tile of the set is the one with key "3". It also makes sure the list
    // was read once before it is exchanged.
    ASSERT_EQ(before, set.tiles.front().heights[32 * 65 + 32]);

    TempFolder other("heightfields-new");
    heightfieldfixtures::Surface raised;
    // Same options, hence the same tile names and sizes; only the heights differ, by 100, which
    // tells the old list from the new one.
    raised.offset = 100.0;
    const TileSet replaced
        = heightfieldfixtures::writeHeightfieldTileSet(other.path().string(), TileSetOptions(), raised);
    // Puts the new list under the old path while the set stays open. The read that follows still
    // gives the old height: exchanging the file is not enough, the flag has to be set.
    std::filesystem::rename(replaced.containerPath, set.containerPath);
    EXPECT_EQ(centre(), before);
    files.setFileFlag(tiles);
    EXPECT_EQ(centre(), before + 100.0);
    // The read that took the list afresh has also reset the flag, so one setFileFlag causes one
    // renewal and not one for each later read.
    EXPECT_EQ(files.tileFiles().getResource(tiles)->fileFlag, 0);
}

TEST_F(HeightfieldTileSets, MissingConfigurationsAndHandlesThatAreNoTileSets)
{
    // Opening a file that is not there still gives a handle. The failure shows in the resource's
    // error text and in the answers, so a valid handle does not prove a readable set.
    const Handle none = files.openFile(path("none.qthf").c_str(), false);
    ASSERT_FALSE(none.isNull());
    EXPECT_EQ(std::string(files.tileFiles().getResource(none)->getError()),
        "file '" + path("none.qthf") + "' doesn't exist.");
    const std::shared_ptr<TileFileData> data = read(none, tileRequest("3"));
    const HeightfieldData* tile = heightfield(data);
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->loaded);
    EXPECT_FALSE(tile->moreData);

    // A configuration whose list cannot be read opens too; its tiles are not there.
    std::ofstream(path("nolist.qthf")) << "<QTHF-File><Blobname>missing.lst</Blobname></QTHF-File>\n";
    const Handle noList = files.openFile(path("nolist.qthf").c_str(), false);
    ASSERT_FALSE(noList.isNull());
    const std::shared_ptr<TileFileData> missing = read(noList, tileRequest("3"));
    // Still an answer of type 3: the resource is a tile set, only without tiles.
    ASSERT_TRUE(heightfield(missing));
    EXPECT_FALSE(heightfield(missing)->moreData);

    std::ofstream(path("icon.png")) << "x";
    const Handle image = files.openFile(path("icon.png").c_str(), false);
    ASSERT_FALSE(image.isNull());
    // An empty handle, a handle to a file of another kind and a value made up by the test. None
    // leads to a tile set, so the answer has the plain type 2, and it must arrive so that the
    // caller does not wait for ever.
    for (const Handle h : { Handle(), image, Handle(0x03ff0000u) }) {
        const std::shared_ptr<TileFileData> answer = read(h, tileRequest("3"));
        ASSERT_TRUE(answer) << std::hex << h.value;
        EXPECT_EQ(answer->type(), 2) << std::hex << h.value;
        EXPECT_FALSE(answer->loaded) << std::hex << h.value;
    }
}

// A tile resource whose reads record the order of the requests (by tile name) and whose read of
// the gated name waits until the gate opens, so that a test can queue requests while the loader is
// busy.
class GatedTiles : public CTileFileResource {
public:
    // The loader thread calls readTileData and uses the mutex, the condition and the list below.
    // It has to end here, before those members and the override are gone; the base class
    // destructor would be too late.
    ~GatedTiles() override { stopLoader(); }

    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }

    std::shared_ptr<TileFileData> readTileData(const TileFileRequest* request) override
    {
        // The kind is not checked, so tests may queue only heightfield requests with a name: a
        // null name cannot be made into a std::string.
        const auto* r = static_cast<const HeightfieldFileRequest*>(request);
        const std::string name = r->tileName();
        std::unique_lock<std::mutex> guard(lock);
        // Recorded before the wait at the gate, so waitUntilReading can see a read that is still
        // blocked. The wait gives up the mutex, which lets openGate and readOrder in meanwhile.
        order.push_back(name);
        changed.notify_all();
        if (name == "gate")
            changed.wait(guard, [this] { return gateOpen; });
        auto data = std::make_shared<HeightfieldData>();
        data->loaded = true;
        return data;
    }

    void waitUntilReading(const std::string& name)
    {
        // Looks at the recorded names and not just at the signal, so it also returns if the read
        // began before this call. It has no time limit: the name must be one that will be read.
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return std::find(order.begin(), order.end(), name) != order.end(); });
    }
    void openGate()
    {
        // The flag changes under the mutex, so a reader cannot miss the signal between testing the
        // flag and going to sleep. The gate stays open afterwards.
        std::lock_guard<std::mutex> guard(lock);
        gateOpen = true;
        changed.notify_all();
    }
    std::vector<std::string> readOrder()
    {
        // Returns a copy made under the mutex, so the caller can compare it while the loader goes
        // on recording.
        std::lock_guard<std::mutex> guard(lock);
        return order;
    }

private:
    // Guards gateOpen and order, which the loader thread shares with the test thread. One
    // condition serves both waits, hence notify_all and a test of its own in each wait.
    std::mutex lock;
    std::condition_variable changed;
    bool gateOpen = false;
    std::vector<std::string> order;
};

// The name is needed only for opening: load() above returns true without touching a file, so none
// has to exist.
FileOpenParams gatedParams()
{
    FileOpenParams params;
    params.fileName = "gated.qthf";
    return params;
}

TEST(TileLoader, HigherPrioritiesFirstAndOptionalRequestsAnsweredEmptyWhileMoreThanThreeWait)
{
    GatedTiles tiles;
    ASSERT_TRUE(tiles.open(gatedParams()));
    Future gate, optional[5], urgent;
    tiles.requestTile(gate, tileRequest("gate", 1));
    // Without this wait the loader might not have taken "gate" yet, and the higher priority of
    // "urgent" could put it first.
    tiles.waitUntilReading("gate");
    const char* names[] = { "a", "b", "c", "d", "e" };
    for (int i = 0; i < 5; ++i)
        tiles.requestTile(optional[i], tileRequest(names[i], 0));
    tiles.requestTile(urgent, tileRequest("urgent", 5));
    // Five optional requests and the urgent one; "gate" has left the queue, as it is being read.
    EXPECT_EQ(tiles.waitingRequests(), 6u);
    tiles.openGate();

    EXPECT_TRUE(await(gate)->loaded);
    EXPECT_TRUE(await(urgent)->loaded);
    // a and b were taken while five and four requests waited: answered empty without reading.
    for (int i = 0; i < 5; ++i) {
        const std::shared_ptr<TileFileData> data = await(optional[i]);
        ASSERT_TRUE(data) << names[i];
        // The count includes the request just taken: c finds three waiting, which is not more than
        // three, so it is read, and so are d and e.
        EXPECT_EQ(data->loaded, i >= 2) << names[i];
        EXPECT_EQ(data->type(), i >= 2 ? 3 : 2) << names[i];
    }
    // a and b are missing because their reads never began. Requests of equal priority keep the
    // order in which they came.
    EXPECT_EQ(tiles.readOrder(), (std::vector<std::string> { "gate", "urgent", "c", "d", "e" }));
}

TEST(TileLoader, ReleaseFinishesTheReadAndAnswersWaitingRequestsEmpty)
{
    GatedTiles tiles;
    ASSERT_TRUE(tiles.open(gatedParams()));
    Future gate, waiting[2];
    tiles.requestTile(gate, tileRequest("gate", 1));
    tiles.waitUntilReading("gate");
    tiles.requestTile(waiting[0], tileRequest("x", 1));
    tiles.requestTile(waiting[1], tileRequest("y", 0));
    // Runs on a thread of its own because release blocks until the read has ended, and this thread
    // has to open the gate.
    std::thread releasing([&] { tiles.release(); });
    // The release waits for the read at hand.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(gate.ready());
    tiles.openGate();
    // After the join the release is complete, so the thread count and the file name below are
    // final.
    releasing.join();

    EXPECT_TRUE(await(gate)->loaded);
    // One request has priority 1 and the other 0: on release both are answered empty, whatever
    // their priority.
    for (Future& f : waiting) {
        const std::shared_ptr<TileFileData> data = await(f);
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->loaded);
    }
    EXPECT_EQ(tiles.readOrder(), std::vector<std::string> { "gate" });
    EXPECT_EQ(tiles.thr_count(), 0u);
    EXPECT_EQ(tiles.fileName(), nullptr);
    // A released resource answers at once.
    Future late;
    tiles.requestTile(late, tileRequest("late", 9));
    // Checked before await, which would hide a late answer. No loader thread is left, so
    // requestTile itself has to fill the future.
    ASSERT_TRUE(late.ready());
    EXPECT_FALSE(await(late)->loaded);

    // A loader waiting on an empty queue ends at once.
    GatedTiles idle;
    ASSERT_TRUE(idle.open(gatedParams()));
    EXPECT_EQ(idle.thr_count(), 1u);
    idle.release();
    EXPECT_EQ(idle.thr_count(), 0u);
}

TEST(TileLoadRecords, KindsDefaultsAndNames)
{
    TileFileRequest plain;
    HeightfieldFileRequest request;
    TileFileData answer;
    HeightfieldData tile;
    // The four numbers differ across requests and answers; heightfield() above relies on the 3 for
    // its cast.
    EXPECT_EQ(plain.type(), 1);
    EXPECT_EQ(request.type(), 0);
    EXPECT_EQ(answer.type(), 2);
    EXPECT_EQ(tile.type(), 3);
    // A request whose priority is never set is therefore an optional one.
    EXPECT_EQ(plain.priority, 0);
    EXPECT_TRUE(request.wantHeights);
    EXPECT_TRUE(request.wantNormals);
    EXPECT_EQ(request.tileName(), nullptr);
    EXPECT_FALSE(tile.loaded);
    EXPECT_TRUE(tile.moreData);
    EXPECT_FALSE(tile.leaf);

    // Changing the buffer afterwards shows that the request keeps its own copy of the name, so
    // callers may pass a temporary string.
    char name[] = "13";
    request.setTileName(name);
    name[0] = '2';
    EXPECT_STREQ(request.tileName(), "13");
    request.setTileName(nullptr);
    EXPECT_EQ(request.tileName(), nullptr);

    tile.heights = std::make_unique<C2DList<double>>();
    tile.normals = std::make_unique<C2DList<V3D>>();
    tile.release();
    EXPECT_FALSE(tile.heights);
    EXPECT_FALSE(tile.normals);
}

TEST(C2DListGrid, PackedAndPowerOfTwoShapes)
{
    C2DList<double> packed;
    EXPECT_EQ(packed.count(), 0u);
    EXPECT_EQ(packed.begin(), nullptr);
    packed.resize(3, 5);
    EXPECT_EQ(packed.count(), 15u);
    // The bits belong to the next power of two: 3 columns fit in 4 = 2^2, 5 rows in 8 = 2^3. The
    // storage itself stays packed at 3 * 5 = 15 cells.
    EXPECT_EQ(packed.columnBits, 2u);
    EXPECT_EQ(packed.rowBits, 3u);
    EXPECT_TRUE(packed.built);
    // The form with one index addresses the storage directly: 14 is row 4, column 2, since 4 * 3 +
    // 2 = 14.
    packed.set(std::size_t(14), 7.5);
    packed.set(std::size_t(15), 9.0); // beyond the storage: ignored
    EXPECT_EQ(packed.begin()[14], 7.5);
    EXPECT_EQ(packed.get(2, 4), 7.5);
    EXPECT_EQ(packed.get(3, 0), 0.0); // beyond the columns: nothing, not the next row
    packed.clear();
    EXPECT_EQ(packed.count(), 0u);
    EXPECT_EQ(packed.columns, 0u);
    EXPECT_FALSE(packed.built);

    C2DList<int> table;
    // Unlike resize, dimension rounds the storage itself up: 3 by 5 becomes 4 by 8, which is 32
    // cells.
    table.dimension(3, 5);
    EXPECT_EQ(table.stride, 4u);
    EXPECT_EQ(table.rowSlots, 8u);
    EXPECT_EQ(table.cells.size(), 32u);
    // Column 3 and row 7 lie outside 3 by 5 but inside the rounded storage, so the value is kept.
    table.set(3, 7, 42);
    EXPECT_EQ(table.get(3, 7), 42);
    // With the third argument true, positions outside are moved to the nearest cell, here (9, 9)
    // to (3, 7). Without it they give 0, as negative ones do.
    EXPECT_EQ(table.get(9, 9, true), 42);
    EXPECT_EQ(table.get(9, 9), 0);
    EXPECT_EQ(table.get(-1, 0), 0);
}

} // namespace

} // namespace heightfield_tile_set_test
