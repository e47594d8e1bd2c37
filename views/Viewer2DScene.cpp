// The 2D map view: the data basis set-up, painting and the overlays.
#include "views/Viewer2D.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/Material.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RedrawCounter.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "mapdata/manager/FeatureManager.h"
#include "photos/PhotoDrawable.h"
#include "resources/textures/TextureDesc.h"
#include "views/CoordGrid.h"
#include "views/GadgetDrawable.h"
#include "views/Map2DViewer.h"
#include "views/Overlay2DDraw.h"
#include "views/OverviewMap.h"
#include "views/Rubberband.h"
#include "views/SearchDrawables.h"
#include "views/SearchMarkers.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A texture tile of an image that is no tile set.
constexpr int defaultTileSize = 256;

// Puts the drawable into the queue: it learns the display manager first.
void addToQueue(DispManager* display, DrawableObject* drawable, int queue)
{
    drawable->setDisplayManager(display);
    display->addDrawableWithPriority(drawable, queue);
}

bool isEmptyBox(const BBox2D& box)
{
    // A box without width or height is empty, and the negated comparisons make one with NaN
    // corners count as empty too.
    return !(box.min.x < box.max.x) || !(box.min.y < box.max.y);
}

} // namespace

// This only notes the request; the next paint that runs hands it to setupGL. A second call before
// that paint replaces the first, and true means that the request was taken, not that the file
// could be opened.
bool Viewer2D::setMapData(const char* fileName, const P2D& min, const P2D& max, bool viewAll)
{
    if (!fileName)
        return false;
    pendingName = fileName;
    pendingMin = min;
    pendingMax = max;
    pendingViewAll = viewAll;
    setupPending = true;
    // The overlay and the rubberband are made once and stay in the queue when another data basis
    // is set.
    if (!overlayDrawable) {
        overlayDrawable = std::make_unique<Overlay2DDraw>();
        addToQueue(display.get(), overlayDrawable.get(), 120);
    }
    if (!rubberbandDrawable) {
        rubberbandDrawable = std::make_unique<Rubberband>();
        addToQueue(display.get(), rubberbandDrawable.get(), 120);
        rubberbandDrawable->colour1 = RGBAColor(1, 1, 1, 1);
        rubberbandDrawable->colour2 = RGBAColor(0, 0, 0, 1);
        rubberbandDrawable->lineWidth = 3;
    }
    return true;
}

// The mediator leaves the display before anything is freed. Then redraws goes before the mediator
// it points to, and the mediator before the tree it points to. The GL context must be current,
// since textures are released.
void Viewer2D::tearDownTiles()
{
    if (!mediator)
        return;
    display->removeDrawable(mediator.get());
    mediator->releaseTextures();
    mediator->resetTree();
    redraws.reset();
    mediator.reset();
    tree.reset();
}

bool Viewer2D::setupGL(const char* fileName, const P2D& min, const P2D& max, bool viewAll)
{
    if (!fileName)
        return false;
    makeCurrent();
    textureFileName = fileName;

    MaterialManager* materials = MaterialManager::instance();
    // The handle's presence tells applyTextureOptions and releaseMaterial that a material has been
    // set up.
    if (!materialHandle)
        materialHandle = std::make_unique<std::uint32_t>(0);
    *materialHandle = materials->findOrCreate(textureFileName.toStdString());
    Material* material = materials->material(*materialHandle);
    if (material) {
        material->ambient = RGBAColor(1, 1, 1, 1);
        material->diffuse = RGBAColor(1, 1, 1, 1);
        // The textures modulate the white surface: the display manager's texture environment.
        auto request = std::make_unique<TextureDesc>();
        TextureDesc::init(
            *request, textureFileName.constData(), 1, 255, -1, mipmapping != 0, mipmapping != 0, false, 1);
        material->textureDesc = std::move(request);
    }
    display->setMipmapping(mipmapping != 0);
    display->setTrilinear(trilinear != 0);

    tearDownTiles();

    // The file's coverage: an image tile set reports its extents and tile sizes; a single image
    // reports none, and the data basis corners and a tile of 256 pixels serve.
    CFileManager* files = CFileManager::instance();
    textureFile = files->openFile(textureFileName.constData(), true, 1, INT_MAX);
    const int imageWidth = files->getImageWidth(textureFile);
    const int imageHeight = files->getImageHeight(textureFile);
    BBox2D modelBox = files->getQtfModelBBox(textureFile);
    BBox2D quadtreeBox = files->getQtfQuadtreeBBox(textureFile);
    int tileWidth = files->getQtfTileWidth(textureFile);
    int tileHeight = files->getQtfTileHeight(textureFile);
    int depth = files->getQtfMaxQuadtreeDepth(textureFile);
    // The halving counts the levels a single image needs. A longer side of 1000 goes to 500 and
    // then 250, which gives a depth of 2: four tiles of 256 pixels cover 1024. An image of 256
    // pixels or less has depth 0.
    if (isEmptyBox(quadtreeBox)) {
        modelBox = quadtreeBox = BBox2D(min, max);
        tileWidth = tileHeight = defaultTileSize;
        depth = 0;
        for (int side = std::max(imageWidth, imageHeight); side > defaultTileSize; side /= 2)
            ++depth;
    }

    Quad rootQuad;
    rootQuad.box = quadtreeBox;
    tree = std::make_unique<QuadTree>(rootQuad);
    redraws = std::make_unique<RedrawDispOpenGLMediator>(display.get());
    // The mediator gets only a bare pointer to the tree, so the tree must live as long as the
    // mediator does.
    mediator = std::make_unique<QuadTreeMediator>(nullptr, tree.get());
    mediator->textureKind = 2;
    mediator->missingDataMin = VersionControl::instance()->missingDataControlMin2D();
    mediator->missingDataMax = VersionControl::instance()->missingDataControlMax2D();
    // For a single image both areas are the same box; a tile set reports them separately and they
    // may differ.
    mediator->dataArea = modelBox;
    mediator->treeArea = quadtreeBox;
    mediator->setMaterial(*materialHandle);
    RenderState state(-1);
    state.polygonMode = 2;
    state.lightingMode = 2;
    mediator->setRenderState(state);
    addToQueue(display.get(), mediator.get(), 10);

    const VersionControl* product = VersionControl::instance();
    FeatureDrawable* features = FeatureDrawable::instance();
    // The features and the search marks are shared objects that outlast a data basis. Taking them
    // out first keeps a second set-up from queueing them twice, and a product without features
    // ends up with none in the queue.
    display->removeDrawable(features);
    if (product->hasFeatures())
        addToQueue(display.get(), features, 11);
    SearchDrawable2D* search = SearchMarkers::instance()->drawable2D();
    display->removeDrawable(search);
    addToQueue(display.get(), search, 12);

    // The limit applies before the cast: a tile size of -1 would otherwise become 4294967295, and
    // 0 would stay 0.
    mediator->tileWidth = static_cast<std::uint32_t>(std::max(tileWidth, 1));
    mediator->tileHeight = static_cast<std::uint32_t>(std::max(tileHeight, 1));
    mediator->maxLevel = depth;
    mediator->maxTextureLevel = depth;
    // The flat map has no terrain whose error could ask for a split.
    mediator->errorRefinement = false;
    redraws->setQuadTreeMediator(mediator.get());

    if (viewAll) {
        Map2DViewer* navigation = mapViewer();
        // The view is fitted to the model box, not to the quadtree box, so any part of the tree
        // beyond the data does not widen it.
        navigation->setExtent(BBox3D(P3D(modelBox.min.x, modelBox.min.y, 0), P3D(modelBox.max.x, modelBox.max.y, 0)));
        navigation->update();
    }
    return true;
}

void Viewer2D::applyTextureOptions(int bilinearValue, int mipmappingValue, int trilinearValue, int, int)
{
    ConfigManager* config = ConfigManager::instance();
    // Without a material the changed flag stays set, so a later call can still apply the change.
    // Once applied, the flag is cleared below and further calls do nothing until it is set again.
    if (!materialHandle || !config->filter2DChanged)
        return;
    display->setMipmapping(mipmappingValue != 0);
    display->setTrilinear(trilinearValue != 0);
    if (TextureDesc* request = MaterialManager::instance()->textureDesc(*materialHandle)) {
        const std::uint32_t bits = TextureDesc::levelsSupplied | TextureDesc::mipmapped;
        // Both bits are switched together: on with mipmapping, off without it, while the other
        // flags stay as they are.
        request->flags = mipmappingValue != 0 ? request->flags | bits : request->flags & ~bits;
    }
    // Tiles already loaded were made with the old settings. They are dropped in the next paint
    // that runs, not here.
    flushPending = true;
    config->filter2DChanged = false;
    bilinear = bilinearValue;
    mipmapping = mipmappingValue;
    trilinear = trilinearValue;
}

void Viewer2D::flushTextures(bool makeCurrentFirst)
{
    if (!mediator)
        return;
    // Releasing textures needs this view's context; a caller that passes false must have made it
    // current already.
    if (makeCurrentFirst)
        makeCurrent();
    mediator->releaseTextures();
    mediator->resetTree();
}

void Viewer2D::setTileLoading(bool)
{
    // The quadtree mediator loads the tiles a frame asks for; it has no switch to hold them back.
}

void Viewer2D::setPaintEnabled(bool on)
{
    // While this is off paintGL returns at once, and a pending set-up or flush waits for the first
    // paint after it is on again.
    paintEnabled = on;
    if (redraws)
        redraws->setLodEnabled(on);
    if (VersionControl::instance()->hasFeatures())
        FeatureManager::instance()->setPaused(!on);
}

void Viewer2D::releaseMaterial()
{
    makeCurrent();
    if (!materialHandle)
        return;
    MaterialManager::instance()->remove(*materialHandle);
    // With the handle gone, applyTextureOptions does nothing until the next setupGL.
    materialHandle.reset();
}

void Viewer2D::reloadTextureFile()
{
    if (CFileManager* files = CFileManager::instance())
        files->imageFiles().getLoadedResource(textureFile);
}

void Viewer2D::setBackground(const RGBAColor& colour)
{
    const RGBAColor c = opaque(colour);
    backgroundDrawable->lowerLeft = backgroundDrawable->lowerRight = c;
    backgroundDrawable->upperLeft = backgroundDrawable->upperRight = c;
    // Invalidating a compiled display list needs a valid, current context. Without a list or such
    // a context only the flag is set, and the list is compiled later.
    if (backgroundDrawable->displayList() != 0 && context() && context()->isValid()) {
        makeCurrent();
        backgroundDrawable->invalidate();
    } else {
        backgroundDrawable->setNeedsCompile(true);
    }
}

void Viewer2D::setOverlaysVisible(bool on)
{
    if (overview)
        overview->visible = on;
    if (overlayDrawable) {
        // Hiding always switches the 3D camera symbol off, but showing brings it back only when
        // the configuration asks for it.
        if (!on)
            overlayDrawable->showCamera3D = false;
        else if (ConfigManager::instance()->map2DShow3D2D)
            overlayDrawable->showCamera3D = true;
    }
    if (rubberbandDrawable)
        rubberbandDrawable->shown = on;
    if (photos)
        photos->setVisible(on);
}

// Overlays and input go together: switching the mouse off also hides the inset, the band and the
// photos.
void Viewer2D::setMouseInputEnabled(bool on)
{
    mouseInputEnabled = on;
    setOverlaysVisible(on);
    if (overview)
        overview->inputEnabled = on;
}

void Viewer2D::setNoticeVisible(bool on)
{
    noticeShown = on;
    if (notice)
        notice->setVisible(on);
}

void Viewer2D::removeNoticeLabel()
{
    if (notice) {
        display->removeDrawable(notice.get());
        notice.reset();
    }
    noticeShown = false;
}

void Viewer2D::setGpsMarkerTexture(const char* fileName)
{
    if (overlayDrawable)
        overlayDrawable->setGpsMarkerTexture(fileName);
}

void Viewer2D::setCameraIconTexture(const char* fileName)
{
    if (overlayDrawable)
        overlayDrawable->setCameraIconTexture(fileName);
}

void Viewer2D::setGpsMarkerVisible(bool on)
{
    if (overlayDrawable)
        overlayDrawable->gpsMarkerShown = on;
}

void Viewer2D::createOverviewMap()
{
    makeCurrent();
    overview = OverviewMap::attach(this, display.get(), 0, 121, gadgets);
    if (!overview)
        return;
    // The connections run both ways: the map reports its mouse events and clipping area to the
    // inset, and the inset sends back camera positions and requests to repaint.
    connect(this, &Viewer2D::sigMapMouseEvent, overview, &OverviewMap::slotSetPosition);
    connect(this, &Viewer2D::sigClippingArea, overview, &OverviewMap::slotClippingArea);
    connect(overview, &OverviewMap::sigFlyToCoordiantes, this, &Viewer2D::slotCameraPosition);
    connect(overview, &OverviewMap::sigUpdate2D, this, &Viewer2D::slotProcessPaintGL);
}

void Viewer2D::removeOverviewMap()
{
    if (!overview)
        return;
    makeCurrent();
    OverviewMap::detach(display.get(), overview, gadgets);
}

void Viewer2D::createNoticeLabel()
{
    const char* text = VersionControl::instance()->copyrightText2D();
    QFont font(ConfigManager::instance()->signFont(), 30, 99, false);
    // Without smoothing each pixel is plain black or plain white, so the alpha below comes out as
    // 255 or 0.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString label = QString::fromUtf8(text ? text : "");
    // An empty text has width 0, so the limit of 1 keeps the image valid.
    const int width = std::max(1, metrics.horizontalAdvance(label));
    const int height = std::max(1, metrics.height());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Qt takes y as the baseline; the ascent puts the tops of the letters at the upper edge of the
    // image.
    painter.drawText(0, metrics.ascent(), label);
    painter.end();

    // White letters on a transparent ground.
    auto pixels = std::make_unique<Picture>();
    // If this fails there is still no notice, so a later paint tries again.
    if (!pixels->allocate(4, width, height))
        return;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        unsigned char* out = pixels->pixels + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
            // The black letters have red 0 and become opaque, 255; the white ground has red 255
            // and becomes 0. The colour itself is white everywhere.
            out[x * 4 + 3] = static_cast<unsigned char>(255 - qRed(row[x]));
        }
    }
    auto image = std::make_unique<Simple2D>();
    image->setImage(std::move(pixels));
    notice = std::make_unique<Simple2DDraw>();
    notice->addImage(image.release());
    addToQueue(display.get(), notice.get(), 120);
    noticeShown = true;
    // The placing must come after the image has been added, because it looks the image up in the
    // notice.
    placeNotice(200);
}

void Viewer2D::placeNotice(double size)
{
    Simple2D* image = notice ? notice->image(0) : nullptr;
    if (!image)
        return;
    // 200 x 200 about (105, 10): the lower left corner, 5 pixels from the left edge. A smaller size
    // keeps the left edge there; the centre goes higher when the notice is taller than 20 pixels, so
    // that its lower part stays in the view.
    image->scaleX = size;
    image->scaleY = size;
    // The half sizes are shares of the scale. With size 200, a half width of 0.5 gives 100 and
    // puts the centre at x = 105. A half height of 0.04 gives 8, so y stays 10; one of 0.08 gives
    // 16 and lifts y to 16.
    const double halfWidth = image->halfWidth * size, halfHeight = image->halfHeight * size;
    image->x = 5 + halfWidth;
    image->y = std::max(10.0, std::ceil(halfHeight));
    noticeArea
        = BBox2D(P2D(image->x - halfWidth, image->y - halfHeight), P2D(image->x + halfWidth, image->y + halfHeight));
}

bool Viewer2D::placeNoticeOnPicture(int height, double bottom, BBox2D& box)
{
    Simple2D* image = notice ? notice->image(0) : nullptr;
    if (!image || !noticeShown || QWidget::height() <= 0)
        return false;
    // The size used in the view is kept on the first call only, so several pictures in a row do
    // not scale each other's result. placeNoticeInView puts it back.
    if (noticeViewSize <= 0)
        noticeViewSize = image->scaleX;
    // The cast keeps the fraction: a picture 900 high from a view of 600 gives 1.5, not 1. At a
    // factor of 2 a notice of size 200 becomes 400 and its left edge moves from 5 to 10.
    const double f = static_cast<double>(height) / QWidget::height();
    const double size = noticeViewSize * f;
    image->scaleX = size;
    image->scaleY = size;
    const double halfWidth = image->halfWidth * size, halfHeight = image->halfHeight * size;
    image->x = 5 * f + halfWidth;
    image->y = bottom + halfHeight;
    box = BBox2D(P2D(image->x - halfWidth, image->y - halfHeight), P2D(image->x + halfWidth, image->y + halfHeight));
    return true;
}

void Viewer2D::placeNoticeInView()
{
    // Zero means that the notice was not moved to a picture, so there is nothing to put back.
    if (noticeViewSize > 0)
        placeNotice(noticeViewSize);
    noticeViewSize = 0;
}

void Viewer2D::keepGridLabelsClear()
{
    CoordGrid* grid = CoordGrid::instance();
    if (!grid)
        return;
    // In a narrow view the notice shrinks to the room left of the overview inset.
    const bool inset = overview && overview->visible && overview->rect.min.x <= overview->rect.max.x;
    if (notice) {
        double size = 200;
        // An inset that starts at x = 150 is less than 210, so the size becomes 140: the image
        // then takes at most 5 to 145 and leaves 5 pixels free. The size does not go below 40,
        // even if the two then overlap.
        if (inset && overview->rect.min.x < 5 + size + 5)
            size = std::max(40.0, overview->rect.min.x - 10);
        if (Simple2D* image = notice->image(0); image && image->scaleX != size)
            placeNotice(size);
    }
    std::vector<BBox2D> areas;
    if (notice && noticeShown)
        areas.push_back(noticeArea);
    if (inset)
        areas.push_back(overview->rect);
    // The list is handed over at each call, even when empty, so areas of a notice or inset that
    // has gone are not sent again.
    grid->setKeptClear(display->viewportWidth, display->viewportHeight, std::move(areas));
}

void Viewer2D::paintGL()
{
    // An early return leaves the pending set-up, the pending flush and the last paint time
    // untouched for the next paint.
    if (!RedrawCounter::instance().allows2DPaint() || !paintEnabled)
        return;
    QElapsedTimer took;
    took.start();
    makeCurrent();
    GeoObjectManager::instance()->setRedraw2D(false);
    refreshOwed = false; // this paint is the one asked for
    // The signs' fades go by the time frames take, so that a map of many signs does not stretch them.
    POIDrawable2D::setFrameDuration(lastPaintMilliseconds);
    // The notice is made before the grid areas are collected, so its area already counts in this
    // first frame.
    if (VersionControl::instance()->drawCopyright2D() && !notice)
        createNoticeLabel();
    keepGridLabelsClear();
    // The set-up comes before the flush and the redraw, so that both work on the new mediator and
    // tree.
    if (setupPending) {
        setupGL(pendingName.constData(), pendingMin, pendingMax, pendingViewAll);
        pendingName.clear();
        setupPending = false;
    }
    if (flushPending) {
        flushTextures(true);
        flushPending = false;
    }
    if (redraws) {
        // The mediator must learn the camera before it redraws, or the tiles would be chosen for
        // the previous view.
        redraws->cameraChanged(display->camera());
        redraws->redraw();
    } else {
        // Before a data basis is set up the view shows its background.
        display->redraw();
    }
    // The outlines come last so that they lie over the map, and the polygon relies on the matrices
    // the redraw leaves behind.
    drawToolOutlines();
    ++paints;
    if (inPaintEvent)
        ++exposedPaints;
    // The time covers the whole paint, set-up included, and is what the next paint passes on as
    // the frame duration.
    lastPaintMilliseconds = took.elapsed();
}
