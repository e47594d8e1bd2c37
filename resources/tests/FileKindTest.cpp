/*
 * Pins how file names decide what gets opened: the extension gives a FileKind, an image resource
 * class and a texture type, and TextureDesc::init turns a name and options into a file request.
 * The first two tests run tables of names, where each failure prints the name concerned. The last
 * fills a request with old values first, to show which of them init replaces.
 */
#include "resources/files/FileKind.h"
#include "resources/files/CImageFileResource.h"
#include "resources/files/ImageFileResourceFactory.h"
#include "resources/textures/TextureDesc.h"

#include <gtest/gtest.h>

#include <memory>

namespace file_kind_test {

namespace {

TEST(FileKind, ByExtensionWithoutRegardToCase)
{
    struct Case {
        const char* name;
        FileKind kind;
        // Several kinds can share a resource type: PNG and PNE both give 16, JP2 and ECW both 13.
        int resourceType; // of createImageFileResource; -1 for none
    };
    // Only the text after the last dot counts, so a.b.tiff is a TIFF. In dir.v2/file the dot
    // belongs to the folder, and the name has no known kind.
    const Case cases[] = {
        { "photo.JPG", fileKindJpg, 14 },
        { "photo.jpg", fileKindJpg, 14 },
        { "photo.jpeg", fileKindUnknown, -1 },
        { "a.b.tiff", fileKindTiff, 12 },
        { "map.TIF", fileKindTiff, 12 },
        { "noextension", fileKindUnknown, -1 },
        { "x.bmp", fileKindBmp, 15 },
        { "x.png", fileKindPng, 16 },
        { "x.pne", fileKindPne, 16 },
        { "x.qtf", fileKindQtf, 19 },
        { "x.mpf", fileKindMpf, -1 },
        { "x.cfg", fileKindCfg, -1 },
        { "x.epf", fileKindEpf, -1 },
        { "x.EPC", fileKindEpc, -1 },
        { "x.jpc", fileKindJp2, 13 },
        { "x.jp2", fileKindJp2, 13 },
        { "x.ecw", fileKindEcw, 13 },
        { "x.blobpne", fileKindBlobPne, 18 },
        { "x.qthf", fileKindQthf, -1 },
        { "x.cmr", fileKindCmr, 20 },
        { "x.cwm", fileKindCwm, 21 },
        { "dir.v2/file", fileKindUnknown, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileKindFromName(c.name), c.kind) << c.name;
        std::unique_ptr<CImageFileResource> resource(createImageFileResource(c.name));
        // A kind without an image resource yields a null pointer, mapped here to the -1 of the
        // table.
        EXPECT_EQ(resource ? resource->type() : -1, c.resourceType) << c.name;
        if (resource) {
            EXPECT_STREQ(resource->fileName(), c.name);
        }
    }
    EXPECT_EQ(createImageFileResource(nullptr), nullptr);
}

// The answer is also stored in the request, hence the check of textureType after each call.
TEST(FileKind, TextureTypeFromName)
{
    struct Case {
        int source;
        int type;
        const char* fileName;
        int answer;
        int typeAfter;
    };
    // The first row keeps a type already set to 3 although a PNG would give another; the second
    // has a source other than 0 and stays at 0. The remaining rows start from 0 and let the
    // extension decide, where an unknown one gives 2.
    const Case cases[] = {
        { 0, 3, "x.png", 3, 3 },
        { 1, 0, "x.png", 0, 0 },
        { 0, 0, "x.cfg", 0, 0 },
        { 0, 0, "x.qthf", 2, 2 },
        { 0, 0, "x.unknown", 2, 2 },
        { 0, 0, "x.pne", 2, 2 },
        { 0, 0, "x.mpf", 3, 3 },
        { 0, 0, "x.jp2", 4, 4 },
        { 0, 0, "x.ecw", 4, 4 },
        { 0, 0, "x.tif", 1, 1 },
        { 0, 0, "x.jpg", 1, 1 },
        { 0, 0, "x.epf", 1, 1 },
    };
    for (const Case& c : cases) {
        TextureDesc request;
        request.source = c.source;
        request.textureType = c.type;
        request.fileName = c.fileName;
        EXPECT_EQ(textureTypeFromName(request), c.answer) << c.fileName;
        EXPECT_EQ(request.textureType, c.typeAfter) << c.fileName;
    }
}

TEST(TextureDesc, InitFillsAFileRequest)
{
    TextureDesc request;
    EXPECT_EQ(request.alpha, 255);
    EXPECT_EQ(request.name, nullptr);
    // Values that differ from what init is to set, so a field it leaves alone shows up. The name
    // and the group are expected to survive.
    request.name = "keep";
    request.group = 4;
    request.async = true;
    request.flags = TextureDesc::border;
    request.words[0] = 9;
    TextureDesc::init(request, "a.tif", 3, 128, 2, true, true, false, 1);
    EXPECT_EQ(request.source, 0);
    EXPECT_EQ(request.pixelFormat, 3);
    EXPECT_EQ(request.alpha, 128);
    EXPECT_EQ(request.startLevel, 2);
    // The border flag set above must be gone: the flags are built anew from the three booleans,
    // not added to the old ones.
    EXPECT_EQ(request.flags, TextureDesc::levelsSupplied | TextureDesc::mipmapped);
    EXPECT_STREQ(request.fileName, "a.tif");
    EXPECT_FALSE(request.async);
    EXPECT_EQ(request.textureType, 1);
    // For texture type 1 the words are reset, with 1024 in words 4 and 5.
    EXPECT_EQ(request.words[0], 0);
    EXPECT_EQ(request.words[4], 1024);
    EXPECT_EQ(request.words[5], 1024);
    EXPECT_STREQ(request.name, "keep");
    EXPECT_EQ(request.group, 4);

    // Other types leave the words alone.
    request.words[0] = 9;
    // Only the last of the three booleans is true, and only the border flag results.
    TextureDesc::init(request, "a.mpf", 4, 255, 0, false, false, true, 3);
    EXPECT_EQ(request.words[0], 9);
    EXPECT_EQ(request.flags, static_cast<std::uint32_t>(TextureDesc::border));
}

} // namespace

} // namespace file_kind_test
