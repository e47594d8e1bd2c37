#pragma once

#include "devices/training/TrainingRecords.h"
#include "geometry/base/P2D.h"
#include "geoobjects/KtGUID.h"
#include "platform/runtime/PedalisApi.h"
#include "platform/runtime/SharedLibrary.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class DriverPOI;
class InlayPOI;
class P3D;
class Path;
class QTranslator;
class QWidget;
class Simple2D;
class Simple2DDraw;
class TrainingViews;
class Win2D;
class Win3D;

// The link to the training program of the indoor cycling trainers, which is installed apart from
// the program and reached through its library. The main window hands the link its windows and loads
// the library once at start-up (loadTrainingDll); the training command starts a training
// (startTraining): the link hides the main window and the project's objects, hands the library the
// project's paths and the map's coordinate system and runs it. While it runs, the library drives the
// views through the callbacks that the link registered (rider positions, the 3D camera, a course
// shown as a path, display elements over the 3D view, products); its close callback ends the
// training (endTraining) and gives everything back.
//
// One per process (instance), created on first use and never destroyed; GUI thread only, and the
// library must call the callbacks on that thread. Failures: a library that is missing or does not
// load leaves the link not available, one of another version or without its start exports marks it
// incompatible; callbacks ignore indexes and identifiers that match nothing and records that do not
// check out.
class TorvikFacade2 : public QObject {
public:
    static TorvikFacade2* instance();

    // Set by the main window before loading (not owned).
    void setApplication(QObject* application) { app = application; }
    void setWindows(Win2D* window2D, Win3D* window3D, QWidget* mainWindow);
    // What the link does with the windows; null: the program's windows set above. Not owned.
    void setViews(TrainingViews* views) { viewsOverride = views; }

    // Finds the installation through the registry, loads the library, checks its version (2006),
    // initialises it and registers the callbacks. Called once by the main window (code 1); a later
    // call unloads the library first.
    void loadTrainingDll(int edition);

    bool isAvailable() const { return available; }
    bool isIncompatible() const { return incompatible; }
    bool isRunning() const { return running; }

    // Starts a training run; false when the link is not available or compatible, or a run is going
    // on. Otherwise the library's answer.
    bool startTraining();
    // Ends the run (the close callback): the main window, the program's translation and every
    // object's visibility come back; rider positions, display elements and the course path go.
    void endTraining();

    // Takes the program's translator out of the application and installs the link's: the language
    // is the text of the "LanguageKey" children of the root of "torvik_2.xml" in the data folder
    // ("de" when there is no such file), the translation file in the translation folder (the data
    // folder when empty) "Pedalis_" + language + ".qm" ("Pedalis.qm" for an empty language). A
    // translation file that is missing or does not load leaves the application without a
    // translator. Nothing while the link's translator is in use already.
    void useLinkTranslation(const QString& dataFolder, const QString& translationFolder = QString());
    // Takes the link's translator out and installs the program's again.
    void restoreTranslation();
    // The language the last useLinkTranslation chose.
    QString language() const { return languageValue; }

    QString installationFolder() const { return installFolder; }
    QString linkDataFolder() const { return dataFolder; }

    // What the callbacks do (see TorvikCallbacks.cpp for the library's side).
    void setPosition(double x, double y, int index);
    void hideAllPositions();
    void setPositionName(const QString& text, int index);
    void setPositionSize(double scale, double height);
    void setPositionImages(int index, const QString& file2D, const QString& file3D);
    void showInlay(int identifier);
    void hideInlay(int identifier);
    void hideInlays();
    void showBottomBackground();
    bool setInlayText(int identifier, const QString& text1, const QString& text2);
    void layoutInlays();
    void setOverlayImage(int identifier, const PD_OverlayImage& record);
    void deleteOverlayImage(int identifier);
    void setOverlayImageVisible(int identifier, bool visible);
    void showPath(const CourseData* course);
    // The course of the project path whose identifier has these decimal digits, with the first
    // possible product written to productIndex (left as it is without one); null when there is no
    // such path. The link keeps the record until the training ends.
    PD_CourseData* courseForPathId(const QString& pathId, int32_t* productIndex);
    // The products whose border polygon holds every point of the course.
    QList<int> possibleProducts(const std::vector<P2D>& points) const;
    // The same for the "border_poly" files of the given data folders.
    static QList<int> productsContaining(const std::vector<P2D>& points, const QStringList& dataFolders);
    QString productName(int index) const;
    void selectProduct(int index);
    QString productHeightMap(int index) const;
    void set3DPosition(const P3D& eye, const P3D& target);
    P3D terrainPointAt(double x, double y) const;

    // Read by the callbacks and the tests.
    TrainingViews* views() const;
    const std::vector<std::unique_ptr<DriverPOI>>& riderPositions() const { return positions; }
    const std::vector<std::unique_ptr<InlayPOI>>& inlayList() const { return inlays; }
    InlayPOI* inlay(int identifier) const;
    Simple2D* bottomBackgroundImage() const { return bottomBackground; }
    Simple2D* overlayImageDrawable(int identifier) const;
    const std::vector<CoursePOI>& coursePoiList() const { return coursePois; }
    Path* shownCoursePath() const;

private:
    TorvikFacade2();
    ~TorvikFacade2() override;

    void findInstallation();
    void registerCallbacks();
    void collectCourseData();
    void createTrainingDisplay();
    void dropTrainingDisplay();
    void restoreVisibility();

    bool available = false;
    bool incompatible = false;
    bool running = false;
    int editionCode = 1;
    QObject* app = nullptr;
    Win2D* window2D = nullptr;
    Win3D* window3D = nullptr;
    QWidget* mainWindow = nullptr;
    std::unique_ptr<QTranslator> translator;
    QString languageValue;
    QString installFolder; // each ending in "/"
    QString dataFolder;
    std::vector<std::unique_ptr<CourseHeader>> courseHeaders;
    std::vector<CoursePOI> coursePois;
    // Visibility of the objects other than paths before the run (the headers keep the paths').
    std::vector<std::pair<KtGUID, bool>> otherVisibility;
    KtGUID shownPathId; // the path shown for the training program, looked up in the project
    bool shownIsProjectPath = false;
    std::unique_ptr<Simple2DDraw> overlay;
    Simple2D* bottomBackground = nullptr; // owned by overlay
    std::vector<std::unique_ptr<InlayPOI>> inlays;
    std::vector<std::unique_ptr<DriverPOI>> positions;
    std::map<int, OverlayImage> overlayImages;
    std::map<int, Simple2D*> overlayDrawables; // owned by overlay
    PD_InitCoordManagerFunction initCoordManager = nullptr;
    PD_SetCourseHeadersFunction setCourseHeaders = nullptr;
    PD_ExecuteFunction execute = nullptr;
    platform::SharedLibrary library;
    std::unique_ptr<TrainingViews> windowViews;
    TrainingViews* viewsOverride = nullptr;
    // What the link has handed the library, kept until the training ends.
    std::vector<std::unique_ptr<CourseData>> handedCourses;
};
