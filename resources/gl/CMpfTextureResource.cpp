/*
 * Builds a grid of textures from a descriptor file that lists the parts of a larger picture. setup
 * stores the request and base folder, setupGrid marks the tiles' kind, and loadGrid opens the
 * descriptor, copies its values into the members and asks the texture manager for one texture per
 * part. The file manager answers questions about the descriptor through its handle, so the handle
 * must be valid before anything else is read. Later calls for priority or size go through the
 * stored tile handles.
 */
#include "resources/gl/CMpfTextureResource.h"

#include "resources/files/CFileManager.h"
#include "resources/gl/CTextureManager.h"

CMpfTextureResource::CMpfTextureResource()
{
    CMpfTextureResource::reset();
}

CMpfTextureResource::~CMpfTextureResource()
{
    CMpfTextureResource::release();
}

void CMpfTextureResource::reset()
{
    CTextureResource::reset();
    baseFolder.clear();
    hasBaseFolder = false;
    descriptor = FileHandle();
}

void CMpfTextureResource::release()
{
    CMpfTextureResource::reset();
}

bool CMpfTextureResource::load()
{
    // Only a set whose source is 0 can be rebuilt, as the remembered file name is all that is used
    // here.
    return source == 0 ? loadGrid(file.c_str()) : false;
}

std::uint32_t CMpfTextureResource::memorySize()
{
    return grid.built ? grid.columnBits * grid.rowBits : 0;
}

bool CMpfTextureResource::setup(const TextureDesc& request)
{
    copyRequest(request);
    // Must come before setupGrid, because loadGrid hands the folder to the file manager while it
    // builds the grid.
    setBaseFolder(request.texts[0]);
    if (source != 0)
        return false;
    return setupGrid(request.fileName);
}

bool CMpfTextureResource::setupGrid(const char* fileName)
{
    setFlag(regionTexture, false);
    setFlag(levelFileTexture, true);
    return loadGrid(fileName);
}

void CMpfTextureResource::setBaseFolder(const char* folder)
{
    // The flag keeps an empty folder apart from none: an empty one is still passed to the file
    // manager, a null one is not.
    hasBaseFolder = folder != nullptr;
    baseFolder = folder ? folder : "";
}

// Each number becomes two letters, the quotient by 26 and then the remainder. Column 30 gives 1
// and 4, "be"; row 5 gives 0 and 5, "af"; with base "map" the result is "map.beaf". Two letters
// cover 0 to 675, so column and row, offsets included, must stay in that range.
std::string CMpfTextureResource::tileFileBase(const std::string& base, std::int32_t column, std::int32_t row)
{
    std::string name = base + ".";
    for (std::int32_t value : { column, row }) {
        name += static_cast<char>('a' + value / 26);
        name += static_cast<char>('a' + value % 26);
    }
    return name;
}

const char* CMpfTextureResource::tileExtension(std::int32_t fileFormat)
{
    switch (fileFormat) {
    case 1:
        return "jpc";
    case 2:
        return "png";
    case 3:
        return "pne";
    case 4:
        return "epf";
    default:
        return "tiff";
    }
}

bool CMpfTextureResource::loadGrid(const char* fileName)
{
    file = fileName ? fileName : "";
    CFileManager* files = CFileManager::instance();
    CTextureManager* textures = CTextureManager::instance();
    if (!files || !textures) {
        setError("no file or texture manager");
        return false;
    }
    descriptor = files->openFile(file.c_str(), false);
    if (descriptor.isNull()) {
        setError("%s", files->getError());
        return false;
    }
    if (hasBaseFolder)
        files->setMpfBaseFolder(descriptor, baseFolder.c_str());
    // Index 0 and index 1 are the two directions; for the parts and offsets below, 0 is the column
    // direction and 1 the row direction.
    for (int i = 0; i < 2; ++i) {
        resolution[i] = files->getMpfResolution(descriptor, i);
        size[i] = files->getMpfSize(descriptor, i);
    }
    columns = files->getMpfParts(descriptor, 0);
    rows = files->getMpfParts(descriptor, 1);
    columnOffset = files->getMpfOffset(descriptor, 0);
    rowOffset = files->getMpfOffset(descriptor, 1);
    area = files->getMpfArea(descriptor);
    // Negative counts are held to 0 before the cast, which would otherwise turn them into huge
    // unsigned sizes.
    grid.dimension(static_cast<std::uint32_t>(std::max(columns, 0)), static_cast<std::uint32_t>(std::max(rows, 0)));

    // Copied into a string, with null as empty, so the name no longer depends on the file
    // manager's pointer while the tiles are made.
    const std::string base = files->getMpfBaseName(descriptor) ? files->getMpfBaseName(descriptor) : "";
    // Parts stored enciphered use "epf", which the file manager refuses.
    const char* extension = files->getMpfFlag(descriptor) ? "epf" : tileExtension(files->getMpfFileFormat(descriptor));
    const std::int32_t maxLevel = files->getMpfMaxLevel(descriptor);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            // The offsets shift only the file name, not the grid cell: with a column offset of 2,
            // the tile in column 0 is named with "ac".
            const std::string tileBase = tileFileBase(base, column + columnOffset, row + rowOffset);
            TextureDesc tile;
            tile.source = 0;
            tile.textureType = 2;
            // For an async set the tiles start at the descriptor's highest level number instead of
            // the set's own start level.
            tile.startLevel = async ? maxLevel : startLevel;
            tile.flags = (hasFlag(mipmappedTexture) ? TextureDesc::mipmapped : 0u)
                | (hasFlag(levelsSupplied) ? TextureDesc::levelsSupplied : 0u);
            // Each tile is requested with format 4, whatever the set's own format is; the set
            // takes over a tile's format below only while its own is 4.
            tile.pixelFormat = 4;
            tile.alpha = 255;
            tile.name = nullptr;
            tile.async = false;
            // Points into tileBase, which lives for this pass of the loop only.
            tile.fileName = tileBase.c_str();
            tile.words[0] = maxLevel;
            tile.texts[1] = extension;
            const TextureHandle handle = textures->createTexture(tile);
            // A part without a texture is skipped and does not make loadGrid fail.
            if (handle.isNull())
                continue;
            if (pixelFormat == 4)
                pixelFormat = textures->getTexturePixelFormat(handle);
            grid.set(column, row, handle);
            // Switched on after creation, since the description above asked for a tile that is not
            // async.
            if (async)
                textures->setTextureAsync(handle, true);
        }
    }
    return true;
}

void CMpfTextureResource::setTilePriority(std::int32_t column, std::int32_t row, std::int32_t value)
{
    if (CTextureManager* textures = CTextureManager::instance())
        textures->setTexturePriority(tileHandle(column, row), value);
}

// The first cell stands for the whole set, so the answer depends on that tile alone; without a
// texture manager it is 0.
std::int32_t CMpfTextureResource::widthWithoutBorder()
{
    CTextureManager* textures = CTextureManager::instance();
    return grid.built && textures ? textures->getTextureWidth(grid.get(0, 0)) : 0;
}

std::int32_t CMpfTextureResource::heightWithoutBorder()
{
    CTextureManager* textures = CTextureManager::instance();
    return grid.built && textures ? textures->getTextureHeight(grid.get(0, 0)) : 0;
}
