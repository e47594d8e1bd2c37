#pragma once

/* The C interface of the training program's library (libPedalis2.so in the training program's
   installation folder). The library is not part of this system: the program loads it at run time
   and, once it has answered version 2006, hands it its windows and registers the callbacks through
   which the training program drives the map views while a training runs.

   Texts are UTF-16 code units with a length (not NUL-ended); numbers have fixed widths; times are
   milliseconds since 1970-01-01 UTC, PD_NO_TIME for none. Records keep the fields of the program's
   records in their order. A list is the address of the first element, the address one past the last
   and the end of the storage. Records and lists the program hands out stay valid until the next call
   of the same callback or the end of the training; records the library hands in are read during the
   call only. Callbacks must be called on the program's GUI thread. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PD_DLL_VERSION 2006
#define PD_NO_TIME INT64_MIN

typedef struct PD_Text {
    const uint16_t* chars;
    int32_t length;
} PD_Text;

typedef struct PD_List {
    void* first;
    void* last; /* one past the last element */
    void* storageEnd;
} PD_List;

/* Minimum corner, maximum corner, corner (max x, min y), corner (min x, max y). */
typedef struct PD_BBox2D {
    double minX, minY, maxX, maxY;
    double lowerRightX, lowerRightY, upperLeftX, upperLeftY;
} PD_BBox2D;

typedef struct PD_Point3D {
    double x, y, z;
} PD_Point3D;

/* One project path as the training program sees it before asking for its course. */
typedef struct PD_CourseHeader {
    PD_Text name;
    int32_t kind; /* 2 */
    int32_t reserved1; /* -1 */
    PD_Text identifier; /* the path's identifier as decimal digits */
    uint8_t flag; /* 1 */
    PD_Text text20;
    PD_Text text24;
    double x, y; /* geographic position of the first point, (0, 0) without points */
    PD_Text text48;
    PD_Text text52;
    int32_t value56;
    uint8_t visible; /* the path's visibility before the training */
} PD_CourseHeader;

typedef struct PD_CoursePOI {
    PD_Text name;
    PD_Text remark;
    double x, y;
    double height; /* -100000 without a height */
} PD_CoursePOI;

typedef struct PD_CoursePoint {
    PD_Text linkText;
    double geoX, geoY;
    double mapX, mapY; /* not read by the program */
    int32_t marking;
    int64_t time; /* PD_NO_TIME when none */
    uint8_t hasHeight;
    double height;
    uint8_t hasInclination;
    double inclination;
    uint8_t hasSpeed;
    double speed;
    uint8_t hasPulse;
    double pulse;
    uint8_t hasPower;
    double power;
    uint8_t hasCadence;
    double cadence;
    uint8_t linked;
    uint64_t linkId;
    int32_t bridgeMode;
} PD_CoursePoint;

/* One course. The program reads and writes only isProjectPath, points, name, remark and pathId. */
typedef struct PD_CourseData {
    PD_Text text0;
    PD_Text text4;
    PD_Text text8;
    int32_t value12; /* 2 */
    uint8_t byte16, byte17;
    int32_t value20;
    uint8_t byte24, byte25, byte26, byte27; /* 0, 0, 1, 0 */
    int32_t value28, value32, value36;
    uint8_t byte40;
    uint8_t isProjectPath; /* the course is the project path named by pathId */
    PD_List items44;
    PD_List items60;
    PD_List points; /* PD_CoursePoint */
    PD_Text name;
    PD_Text remark;
    PD_Text text100;
    uint64_t pathId;
} PD_CourseData;

typedef struct PD_OverlayImage {
    int32_t placement; /* 1 offsets from the top left corner, 2 margins */
    int32_t left, top; /* placement 1 */
    int32_t marginLeft, marginTop, marginRight, marginBottom; /* placement 2, -1 none */
    uint8_t aboveBand; /* placement 2: vertical margins from the top of the bottom band */
    int32_t bytesPerPixel; /* 4 RGBA, 3 RGB */
    int32_t format1, format2;
    int32_t width, height;
    const uint8_t* pixels; /* bytesPerPixel x width x height bytes */
} PD_OverlayImage;

/* The library's exports. */
typedef int32_t (*PD_GetDLLVersionFunction)(void);
typedef void (*PD_InitializeFunction)(void* application, void* window2D, void* window3D, int32_t edition);
typedef void (*PD_InitCoordManagerFunction)(int32_t system, int32_t zone, PD_BBox2D area);
typedef void (*PD_SetCourseHeadersFunction)(const PD_List* headers); /* list of PD_CourseHeader* */
typedef uint8_t (*PD_ExecuteFunction)(void);

/* The callbacks, in the order of registration. Text and list results are written to the address
   the caller gives. */
typedef void (*PD_CloseCallback)(void);
typedef PD_CourseData* (*PD_GetPathCallback)(PD_Text pathId, int32_t* productIndex);
typedef void (*PD_ReturnWin2DCallback)(void);
typedef void (*PD_ReturnWin3DCallback)(void);
typedef void (*PD_SetPositionCallback)(double x, double y, int32_t index);
typedef void (*PD_Set3DPositionCallback)(
    double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ);
typedef void (*PD_Center2DOnBBoxCallback)(PD_BBox2D box);
typedef void (*PD_ShowPathCallback)(const PD_CourseData* course);
typedef void (*PD_Update2DCallback)(void);
typedef void (*PD_Update3DCallback)(void);
typedef void (*PD_Get3DFrom2DCallback)(PD_Point3D* result, double x, double y);
typedef void (*PD_HideAllPositionsCallback)(void);
typedef void (*PD_SetPositionNameCallback)(PD_Text name, int32_t index);
typedef void (*PD_SetPositionSizeCallback)(double scale, double height);
typedef int32_t (*PD_GetLangIDCallback)(void);
typedef void (*PD_GetActLanguageShortNameCallback)(PD_Text* result);
typedef void (*PD_ShowInlayPOICallback)(int32_t identifier);
typedef void (*PD_ShowBottomBackgroundCallback)(void);
typedef void (*PD_HideInlayPOIsCallback)(void);
typedef void (*PD_HideInlayPOICallback)(int32_t identifier);
typedef void (*PD_SetInlayPOIPositionsCallback)(void);
typedef uint8_t (*PD_SetInlayPOITextCallback)(int32_t identifier, PD_Text text1, PD_Text text2);
typedef int32_t (*PD_GetNumProductsCallback)(void);
typedef void (*PD_GetProductNameCallback)(PD_Text* result, int32_t index);
typedef int32_t (*PD_GetActiveProductCallback)(void);
typedef void (*PD_SelectProductCallback)(int32_t index);
typedef uint8_t (*PD_GetProductLocal2DCallback)(int32_t index, int32_t* system, int32_t* zone);
typedef void (*PD_GetProductHeightMapCallback)(PD_Text* result, int32_t index);
typedef void (*PD_GetPossibleProductsCallback)(PD_List* result, const PD_CourseData* course); /* int32_t */
typedef void (*PD_GetPOIsFromTBCallback)(PD_List* result); /* PD_CoursePOI */
typedef void (*PD_PositionImagesCallback)(int32_t index, PD_Text file2D, PD_Text file3D);
typedef void (*PD_SetOverlayImageCallback)(int32_t identifier, const PD_OverlayImage* image);
typedef void (*PD_DelOverlayImageCallback)(int32_t identifier);
typedef void (*PD_SetOverlayImageVisibleCallback)(int32_t identifier, uint32_t visible); /* low byte counts */
typedef void (*PD_GetDisplayInformationCallback)(int32_t* width, int32_t* height);

/* Every registration export takes the address of one callback. */
typedef void (*PD_RegisterFunction)(void* callback);

/* The 35 registration exports, in the order the program registers its callbacks. */
#define PD_REGISTRATION_EXPORTS(X)                                                                                     \
    X(PD_SetCloseCallback)                                                                                             \
    X(PD_SetGetPathCallback)                                                                                           \
    X(PD_SetReturnWin2DCallback)                                                                                       \
    X(PD_SetReturnWin3DCallback)                                                                                       \
    X(PD_SetSetPositionCallback)                                                                                       \
    X(PD_SetSet3DPositionCallback)                                                                                     \
    X(PD_SetCenter2DOnBBoxCallback)                                                                                    \
    X(PD_SetShowPathCallback)                                                                                          \
    X(PD_SetUpdate2DCallback)                                                                                          \
    X(PD_SetUpdate3DCallback)                                                                                          \
    X(PD_SetGet3DFrom2DCallback)                                                                                       \
    X(PD_SetHideAllPositionsCallback)                                                                                  \
    X(PD_SetSetPositionNameCallback)                                                                                   \
    X(PD_SetSetPositionSizeCallback)                                                                                   \
    X(PD_SetGetLangIDCallback)                                                                                         \
    X(PD_SetGetActLanguageShortNameCallback)                                                                           \
    X(PD_SetShowInlayPOICallback)                                                                                      \
    X(PD_SetShowBottomBackgroundCallback)                                                                              \
    X(PD_SetHideInlayPOIsCallback)                                                                                     \
    X(PD_SetHideInlayPOICallback)                                                                                      \
    X(PD_SetSetInlayPOIPositionsCallback)                                                                              \
    X(PD_SetSetInlayPOITextCallback)                                                                                   \
    X(PD_SetGetNumProductsCallback)                                                                                    \
    X(PD_SetGetProductNameCallback)                                                                                    \
    X(PD_SetGetActiveProductCallback)                                                                                  \
    X(PD_SetSelectProductCallback)                                                                                     \
    X(PD_SetGetProductLocal2DCallback)                                                                                 \
    X(PD_SetGetProductHeightMapCallback)                                                                               \
    X(PD_SetGetPossibleProductsCallback)                                                                               \
    X(PD_SetGetPOIsFromTBCallback)                                                                                     \
    X(PD_SetPositionImagesCallback)                                                                                    \
    X(PD_SetSetOverlayImageCallback)                                                                                   \
    X(PD_SetDelOverlayImageCallback)                                                                                   \
    X(PD_SetSetOverlayImageVisibleCallback)                                                                            \
    X(PD_SetGetDisplayInformationCallback)

#define PD_REGISTRATION_COUNT 35

#ifdef __cplusplus
}
#endif
