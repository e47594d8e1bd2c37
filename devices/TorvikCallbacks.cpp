// The callbacks the training program's library calls, registered in the order of its registration
// exports. Each reaches the link through TorvikFacade2::instance; texts and lists handed back stay
// in the storage below until the same callback is called again.
#include "devices/TorvikFacade2.h"
#include "geometry/base/BBox2D.h"

#include "app/Product.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "devices/training/TrainingViews.h"

namespace {

TrainingViews* trainingViews()
{
    return TorvikFacade2::instance()->views();
}

void writeTrainingText(PD_Text* result, QString& storage, const QString& text)
{
    storage = text;
    if (result)
        *result = PD_Text { reinterpret_cast<const uint16_t*>(storage.utf16()), static_cast<int32_t>(storage.size()) };
}

template<typename T> void writeTrainingList(PD_List* result, std::vector<T>& storage)
{
    if (result)
        *result = PD_List { storage.data(), storage.data() + storage.size(), storage.data() + storage.size() };
}

void pdClose()
{
    TorvikFacade2::instance()->endTraining();
}

PD_CourseData* pdGetPath(PD_Text pathId, int32_t* productIndex)
{
    return TorvikFacade2::instance()->courseForPathId(textFromLibrary(pathId), productIndex);
}

void pdReturnWin2D()
{
    if (TrainingViews* v = trainingViews())
        v->takeBack2D();
}

void pdReturnWin3D()
{
    if (TrainingViews* v = trainingViews())
        v->takeBack3D();
}

void pdSetPosition(double x, double y, int32_t index)
{
    TorvikFacade2::instance()->setPosition(x, y, index);
}

void pdSet3DPosition(double ex, double ey, double ez, double tx, double ty, double tz)
{
    TorvikFacade2::instance()->set3DPosition(P3D(ex, ey, ez), P3D(tx, ty, tz));
}

void pdCenter2DOnBBox(PD_BBox2D box)
{
    BBox2D area;
    area.min = P2D(box.minX, box.minY);
    area.max = P2D(box.maxX, box.maxY);
    area.lowerRight = P2D(box.lowerRightX, box.lowerRightY);
    area.upperLeft = P2D(box.upperLeftX, box.upperLeftY);
    if (TrainingViews* v = trainingViews())
        v->zoom2D(area);
}

void pdShowPath(const PD_CourseData* record)
{
    CourseData course;
    if (!record)
        TorvikFacade2::instance()->showPath(nullptr);
    else if (CourseData::fromRecord(*record, course))
        TorvikFacade2::instance()->showPath(&course);
}

void pdUpdate2D()
{
    if (TrainingViews* v = trainingViews())
        v->update2D();
}

void pdUpdate3D()
{
    if (TrainingViews* v = trainingViews())
        v->update3D();
}

void pdGet3DFrom2D(PD_Point3D* result, double x, double y)
{
    const P3D p = TorvikFacade2::instance()->terrainPointAt(x, y);
    if (result)
        *result = PD_Point3D { p.x, p.y, p.z };
}

void pdHideAllPositions()
{
    TorvikFacade2::instance()->hideAllPositions();
}

void pdSetPositionName(PD_Text name, int32_t index)
{
    TorvikFacade2::instance()->setPositionName(textFromLibrary(name), index);
}

void pdSetPositionSize(double scale, double height)
{
    TorvikFacade2::instance()->setPositionSize(scale, height);
}

int32_t pdGetLangID()
{
    const ConfigManager* config = ConfigManager::instance();
    const int language = config ? config->language : 0;
    return language == 0 ? 1031 : language;
}

void pdGetActLanguageShortName(PD_Text* result)
{
    static QString storage;
    const ConfigManager* config = ConfigManager::instance();
    writeTrainingText(
        result, storage, !config || config->languageCount() < 2 ? QStringLiteral("de") : config->languageCode());
}

void pdShowInlayPOI(int32_t identifier)
{
    TorvikFacade2::instance()->showInlay(identifier);
}

void pdShowBottomBackground()
{
    TorvikFacade2::instance()->showBottomBackground();
}

void pdHideInlayPOIs()
{
    TorvikFacade2::instance()->hideInlays();
}

void pdHideInlayPOI(int32_t identifier)
{
    TorvikFacade2::instance()->hideInlay(identifier);
}

void pdSetInlayPOIPositions()
{
    TorvikFacade2::instance()->layoutInlays();
}

uint8_t pdSetInlayPOIText(int32_t identifier, PD_Text text1, PD_Text text2)
{
    return TorvikFacade2::instance()->setInlayText(identifier, textFromLibrary(text1), textFromLibrary(text2)) ? 1 : 0;
}

int32_t pdGetNumProducts()
{
    const VersionControl* control = VersionControl::instance();
    return control ? control->productCount() : 0;
}

void pdGetProductName(PD_Text* result, int32_t index)
{
    static QString storage;
    writeTrainingText(result, storage, TorvikFacade2::instance()->productName(index));
}

int32_t pdGetActiveProduct()
{
    const VersionControl* control = VersionControl::instance();
    return control ? control->currentProductIndex() : 0;
}

void pdSelectProduct(int32_t index)
{
    TorvikFacade2::instance()->selectProduct(index);
}

uint8_t pdGetProductLocal2D(int32_t index, int32_t* system, int32_t* zone)
{
    const VersionControl* control = VersionControl::instance();
    const Product* product = control ? control->product(index) : nullptr;
    if (!product)
        return 0;
    if (system)
        *system = product->coordSystem();
    if (zone)
        *zone = product->gkZone();
    return 1;
}

void pdGetProductHeightMap(PD_Text* result, int32_t index)
{
    static QString storage;
    writeTrainingText(result, storage, TorvikFacade2::instance()->productHeightMap(index));
}

void pdGetPossibleProducts(PD_List* result, const PD_CourseData* record)
{
    static std::vector<int32_t> storage;
    storage.clear();
    CourseData course;
    if (record && CourseData::fromRecord(*record, course)) {
        std::vector<P2D> points;
        for (const CoursePoint& p : course.points)
            points.emplace_back(p.values.geoX, p.values.geoY);
        for (int index : TorvikFacade2::instance()->possibleProducts(points))
            storage.push_back(index);
    }
    writeTrainingList(result, storage);
}

void pdGetPOIsFromTB(PD_List* result)
{
    static std::vector<CoursePOI> copies;
    static std::vector<PD_CoursePOI> storage;
    copies = TorvikFacade2::instance()->coursePoiList();
    storage.clear();
    for (const CoursePOI& poi : copies)
        storage.push_back(PD_CoursePOI {
            PD_Text { reinterpret_cast<const uint16_t*>(poi.name.utf16()), static_cast<int32_t>(poi.name.size()) },
            PD_Text { reinterpret_cast<const uint16_t*>(poi.remark.utf16()), static_cast<int32_t>(poi.remark.size()) },
            poi.x, poi.y, poi.height });
    writeTrainingList(result, storage);
}

void pdPositionImages(int32_t index, PD_Text file2D, PD_Text file3D)
{
    TorvikFacade2::instance()->setPositionImages(index, textFromLibrary(file2D), textFromLibrary(file3D));
}

void pdSetOverlayImage(int32_t identifier, const PD_OverlayImage* image)
{
    if (image)
        TorvikFacade2::instance()->setOverlayImage(identifier, *image);
}

void pdDelOverlayImage(int32_t identifier)
{
    TorvikFacade2::instance()->deleteOverlayImage(identifier);
}

void pdSetOverlayImageVisible(int32_t identifier, uint32_t visible)
{
    TorvikFacade2::instance()->setOverlayImageVisible(identifier, (visible & 0xffu) != 0);
}

void pdGetDisplayInformation(int32_t* width, int32_t* height)
{
    int w = 0;
    int h = 0;
    if (TrainingViews* v = trainingViews())
        v->displaySize(w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

// In the order of PD_REGISTRATION_EXPORTS.
void* const kTrainingCallbacks[PD_REGISTRATION_COUNT] = {
    reinterpret_cast<void*>(&pdClose),
    reinterpret_cast<void*>(&pdGetPath),
    reinterpret_cast<void*>(&pdReturnWin2D),
    reinterpret_cast<void*>(&pdReturnWin3D),
    reinterpret_cast<void*>(&pdSetPosition),
    reinterpret_cast<void*>(&pdSet3DPosition),
    reinterpret_cast<void*>(&pdCenter2DOnBBox),
    reinterpret_cast<void*>(&pdShowPath),
    reinterpret_cast<void*>(&pdUpdate2D),
    reinterpret_cast<void*>(&pdUpdate3D),
    reinterpret_cast<void*>(&pdGet3DFrom2D),
    reinterpret_cast<void*>(&pdHideAllPositions),
    reinterpret_cast<void*>(&pdSetPositionName),
    reinterpret_cast<void*>(&pdSetPositionSize),
    reinterpret_cast<void*>(&pdGetLangID),
    reinterpret_cast<void*>(&pdGetActLanguageShortName),
    reinterpret_cast<void*>(&pdShowInlayPOI),
    reinterpret_cast<void*>(&pdShowBottomBackground),
    reinterpret_cast<void*>(&pdHideInlayPOIs),
    reinterpret_cast<void*>(&pdHideInlayPOI),
    reinterpret_cast<void*>(&pdSetInlayPOIPositions),
    reinterpret_cast<void*>(&pdSetInlayPOIText),
    reinterpret_cast<void*>(&pdGetNumProducts),
    reinterpret_cast<void*>(&pdGetProductName),
    reinterpret_cast<void*>(&pdGetActiveProduct),
    reinterpret_cast<void*>(&pdSelectProduct),
    reinterpret_cast<void*>(&pdGetProductLocal2D),
    reinterpret_cast<void*>(&pdGetProductHeightMap),
    reinterpret_cast<void*>(&pdGetPossibleProducts),
    reinterpret_cast<void*>(&pdGetPOIsFromTB),
    reinterpret_cast<void*>(&pdPositionImages),
    reinterpret_cast<void*>(&pdSetOverlayImage),
    reinterpret_cast<void*>(&pdDelOverlayImage),
    reinterpret_cast<void*>(&pdSetOverlayImageVisible),
    reinterpret_cast<void*>(&pdGetDisplayInformation),
};

// Checks the table against the callback types at compile time.
[[maybe_unused]] constexpr PD_CloseCallback kTrainingCheckClose = &pdClose;
[[maybe_unused]] constexpr PD_GetPathCallback kTrainingCheckGetPath = &pdGetPath;
[[maybe_unused]] constexpr PD_SetPositionCallback kTrainingCheckPosition = &pdSetPosition;
[[maybe_unused]] constexpr PD_Set3DPositionCallback kTrainingCheck3D = &pdSet3DPosition;
[[maybe_unused]] constexpr PD_Center2DOnBBoxCallback kTrainingCheckBox = &pdCenter2DOnBBox;
[[maybe_unused]] constexpr PD_ShowPathCallback kTrainingCheckShowPath = &pdShowPath;
[[maybe_unused]] constexpr PD_Get3DFrom2DCallback kTrainingCheck3DFrom2D = &pdGet3DFrom2D;
[[maybe_unused]] constexpr PD_SetPositionNameCallback kTrainingCheckName = &pdSetPositionName;
[[maybe_unused]] constexpr PD_SetPositionSizeCallback kTrainingCheckSize = &pdSetPositionSize;
[[maybe_unused]] constexpr PD_GetActLanguageShortNameCallback kTrainingCheckLanguage = &pdGetActLanguageShortName;
[[maybe_unused]] constexpr PD_SetInlayPOITextCallback kTrainingCheckInlayText = &pdSetInlayPOIText;
[[maybe_unused]] constexpr PD_GetProductLocal2DCallback kTrainingCheckLocal2D = &pdGetProductLocal2D;
[[maybe_unused]] constexpr PD_GetPossibleProductsCallback kTrainingCheckPossible = &pdGetPossibleProducts;
[[maybe_unused]] constexpr PD_GetPOIsFromTBCallback kTrainingCheckPois = &pdGetPOIsFromTB;
[[maybe_unused]] constexpr PD_PositionImagesCallback kTrainingCheckImages = &pdPositionImages;
[[maybe_unused]] constexpr PD_SetOverlayImageCallback kTrainingCheckOverlay = &pdSetOverlayImage;
[[maybe_unused]] constexpr PD_SetOverlayImageVisibleCallback kTrainingCheckVisible = &pdSetOverlayImageVisible;
[[maybe_unused]] constexpr PD_GetDisplayInformationCallback kTrainingCheckDisplay = &pdGetDisplayInformation;

const char* const kTrainingRegistrations[PD_REGISTRATION_COUNT] = {
#define TRAINING_REGISTRATION_NAME(name) #name,
    PD_REGISTRATION_EXPORTS(TRAINING_REGISTRATION_NAME)
#undef TRAINING_REGISTRATION_NAME
};

} // namespace

void TorvikFacade2::registerCallbacks()
{
    for (int i = 0; i < PD_REGISTRATION_COUNT; ++i)
        if (auto registration = reinterpret_cast<PD_RegisterFunction>(library.symbol(kTrainingRegistrations[i])))
            registration(kTrainingCallbacks[i]);
}
