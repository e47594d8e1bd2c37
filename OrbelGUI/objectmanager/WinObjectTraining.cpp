// The tour export for the training software: height profile, picture positions, a picture of the
// 3D view and a smoothed profile, written into the software's tour folder.
#include "OrbelGUI/objectmanager/WinObject.h"

#include "OrbelGUI/objectmanager/ExternalAppLocator.h"
#include "OrbelGUI/pathtools/ProfileSmoothing.h"
#include "OrbelGUI/printing/capture/OffscreenAction3D.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/COGLCamera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/GLCameraCalls.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "platform/files/FileReplacement.h"
#include "views/TerrainPoint.h"
#include "views/WVentora.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <vector>

namespace {

// The snapshot is drawn at this size, and the exported picture positions are pixels within it, so
// both uses must keep the same values.
constexpr int kTrainingPictureWidth = 525;
constexpr int kTrainingPictureHeight = 350;

// The off-screen 3D action that keeps the GL matrices the picture was drawn with.
class TrainingSnapshotAction : public OffscreenAction3D {
public:
    explicit TrainingSnapshotAction(COGLCamera& camera)
        : matrices(camera)
    {
    }
    void finishStep() override
    {
        // The matrices are taken at the first finished step, before the base class ends it; later
        // steps leave them alone. The camera is held by reference and must outlive the action.
        if (!grabbed)
            grabMatrices(matrices);
        grabbed = true;
        OffscreenAction3D::finishStep();
    }

private:
    COGLCamera& matrices;
    bool grabbed = false;
};

QByteArray trainingLine(double a, double b)
{
    // The casts cut towards zero: 12.9 is written as 12 and -0.5 as 0. Lines end in CR LF whatever
    // the platform.
    return QByteArray::number(static_cast<int>(a)) + ' ' + QByteArray::number(static_cast<int>(b)) + "\r\n";
}

} // namespace

// Closes the gaps in the positions, where (-1, -1) marks a sample that is not in the picture.
// Samples before the first visible one take its position, later gaps repeat the one before: gap,
// (10, 20), gap, (30, 40) becomes (10, 20), (10, 20), (10, 20), (30, 40).
void WinObject::fillPicturePositions(std::vector<P2D>& positions)
{
    const auto missing = [](const P2D& p) { return p.x == -1 && p.y == -1; };
    std::size_t firstVisible = 0;
    while (firstVisible < positions.size() && missing(positions[firstVisible]))
        ++firstVisible;
    // With no visible sample firstVisible equals the size, so the loop sets every position to (0,
    // 0). Otherwise the entry at firstVisible is not a gap, so i - 1 always names an entry that is
    // already filled.
    const P2D lead = firstVisible < positions.size() ? positions[firstVisible] : P2D(0, 0);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i < firstVisible)
            positions[i] = lead;
        else if (missing(positions[i]))
            positions[i] = positions[i - 1];
    }
}

// Draws the current 3D view into an image of the given size and leaves in camera the matrices used
// for it, so that scene points can be projected onto that image afterwards. The result is a null
// image without a view or display, or when the capture fails; only the failed capture shows a box.
QImage WinObject::renderViewSnapshot(int width, int height, COGLCamera& camera)
{
    WVentora* view = WVentora::instance();
    DispOpenGL* display = view ? view->displayManager() : nullptr;
    if (!display)
        return QImage();
    view->makeCurrent();
    // The display is shared with the visible view, so its viewport size is kept here and put back
    // on success and failure alike, before the message box can let the view repaint.
    const int viewportWidth = display->viewportWidth;
    const int viewportHeight = display->viewportHeight;
    display->setViewportSize(width, height);
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    TrainingSnapshotAction action(camera);
    action.start(display, &painter, width, height, 0, 0, nullptr);
    const bool drawn = captureScene(display, action, nullptr, width, height);
    // The painter has to let go of the pixmap before it is converted to an image.
    painter.end();
    display->setViewportSize(viewportWidth, viewportHeight);
    if (!drawn) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"), QMessageBox::Ok);
        return QImage();
    }
    return pixmap.toImage();
}

void WinObject::slotExportTourForCadenzoII()
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    Path* line = selected.size() == 1 ? dynamic_cast<Path*>(selected.first()) : nullptr;
    if (!line) {
        promptMessage(
            PromptIcon::Warning, this, tr("Fehler"), tr("Es muß ein Linienobjekt ausgewählt sein."), QMessageBox::Ok);
        return;
    }
    // The sampling below reads points 0 and 1 for its first segment.
    if (line->pointCount() < 2)
        return;
    QString typed;
    if (!promptTextInput(nullptr, tr("Tourexport für CADENZO II"),
            tr("Bitte geben Sie einen Namen für die Tour in CADENZO II ein:"), typed)
        || typed.isEmpty())
        return;
    // The name becomes four file names in the software's folder: nothing in it may lead elsewhere.
    const QString name = safeFileName(typed);
    const QString installation = ExternalAppLocator::cadenzoInstallFolder();
    if (installation.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Es konnte keine CADENZO II Installation gefunden werden."), QMessageBox::Ok);
        return;
    }
    beginWaitCursor();
    // Ends the wait cursor before the box appears. From here on an early return has to go through
    // this, or the cursor would stay.
    const auto fail = [this](const QString& text) {
        endWaitCursor();
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), text, QMessageBox::Ok);
    };
    const double length = line->length();
    // One sample every 10 units of length plus the one at the start: a length of 95 gives 10
    // samples, at 0 to 90.
    const int samples = 1 + static_cast<int>(std::floor(length / 10.0));

    const QString folder = installation + QStringLiteral("/ActionMap");
    if (!QFileInfo(folder).isDir()) {
        if (!QFileInfo(installation).isDir()) {
            fail(tr("Verzeichnis der CADENZO II Installation konnte nicht gefunden werden."));
            return;
        }
        // The result of mkdir is not looked at; the second folder test below decides.
        QDir().mkdir(folder);
    }
    if (!QFileInfo(folder).isDir()) {
        fail(tr("Das Tourenverzeichnis für CADENZO II konnte nicht angelegt werden."));
        return;
    }
    const QString base = folder + QLatin1Char('/') + name;
    // Each file is written beside its old one and replaces it only when written whole: a full disk
    // leaves the tour that was there.
    const auto fileOf
        = [&base](const char* suffix) { return QFile::encodeName(base + QLatin1String(suffix)).toStdString(); };
    const auto write = [](platform::FileReplacement& file, const QByteArray& bytes) {
        file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    // Both files are opened before the rendering and sampling, so a folder that cannot be written
    // ends the export early.
    platform::FileReplacement heights(fileOf(".OHP"));
    if (!heights.open()) {
        fail(tr("Die Höhenprofildatei konnte nicht geschrieben werden."));
        return;
    }
    platform::FileReplacement positionsFile(fileOf(".PM"));
    if (!positionsFile.open()) {
        fail(tr("Die Positionsdatei konnte nicht geschrieben werden."));
        return;
    }

    COGLCamera pictureCamera;
    // The projection needs the size of the snapshot as well as its matrices; the rendering call
    // below supplies the matrices.
    pictureCamera.halfViewportWidth = kTrainingPictureWidth / 2;
    pictureCamera.halfViewportHeight = kTrainingPictureHeight / 2;
    const QImage picture = renderViewSnapshot(kTrainingPictureWidth, kTrainingPictureHeight, pictureCamera);
    // A picture that could not be rendered was reported by the rendering; the export goes on.
    if (!picture.isNull() && !saveImageFile(picture, base + QStringLiteral(".jpg"), "JPEG", 100))
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Das Bild der Tour konnte nicht geschrieben werden."),
            QMessageBox::Ok);

    Camera viewCamera;
    if (WVentora* view = WVentora::instance())
        if (DispOpenGL* display = view->displayManager())
            viewCamera = display->camera();
    // Not normalised: it serves the test below for points in front of the camera.
    const V3D direction = viewCamera.getLookAt() - viewCamera.getPosition();
    // The vertical scale of the terrain; 0 stands for the smallest one, as everywhere else.
    const double scaleZ = ConfigManager::instance()->scaleZ != 0 ? ConfigManager::instance()->scaleZ : 0.001;

    Polygon2D profile;
    std::vector<P2D> positions;
    int segment = 0;
    double segmentStart = 0.0;
    // segmentStart and segmentEnd are distances along the line from its first point to the ends of
    // the current segment.
    double segmentEnd = distance(line->pointAt(0)->position(), line->pointAt(1)->position());
    for (int k = 0; k < samples; ++k) {
        const double d = std::min(10.0 * k, length);
        // The distances only grow, so the segment moves forward in a single pass. With segments of
        // 25 and 40, d = 30 moves to the second (25 to 65) and t = 5 / 40 = 0.125. The bound keeps
        // segment + 1 a valid point when rounding puts d just past the last end.
        while (d > segmentEnd && segment + 2 < line->pointCount()) {
            ++segment;
            segmentStart = segmentEnd;
            segmentEnd += distance(line->pointAt(segment)->position(), line->pointAt(segment + 1)->position());
        }
        const P2D a = line->pointAt(segment)->position();
        const P2D b = line->pointAt(segment + 1)->position();
        // Coinciding points make a segment of no length; t = 0 then avoids a division by zero.
        const double t = segmentEnd > segmentStart ? (d - segmentStart) / (segmentEnd - segmentStart) : 0.0;
        const P2D at(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
        const P3D scene = terrainPointAt(at.x, at.y);
        // Takes the terrain's vertical scale out again: a scene z of 2 at a scale of 0.5 gives
        // 400.
        const double height = scene.z * 100.0 / scaleZ;
        write(heights, trainingLine(d, height));
        profile.addPoint(P2D(d, height));

        P2D position(-1, -1);
        const V3D toPoint = scene - viewCamera.getPosition();
        // A positive dot product means that the point lies ahead of the camera. Points behind it
        // must be sorted out before projecting, as a perspective projection can land them inside
        // the picture too.
        if (toPoint.x * direction.x + toPoint.y * direction.y + toPoint.z * direction.z > 0.001) {
            const COGLCamera::ScreenPoint projected = pictureCamera.projectPoint(scene);
            // The projection counts y from the bottom and the picture from the top: 300 becomes
            // 50.
            const P2D pixel(projected.x, kTrainingPictureHeight - projected.y);
            // Lets rounding at the edges pass. An accepted pixel is never below -0.000001, so it
            // cannot be mistaken for the -1 marker.
            const double tolerance = 1e-6;
            if (pixel.x >= -tolerance && pixel.x <= kTrainingPictureWidth + tolerance && pixel.y >= -tolerance
                && pixel.y <= kTrainingPictureHeight + tolerance)
                position = pixel;
        }
        // One entry for each sample, visible or not, so that line i of the positions belongs to
        // line i of the heights.
        positions.push_back(position);
    }

    // Has to wait for the whole list, since leading gaps are filled from a later sample.
    fillPicturePositions(positions);
    for (const P2D& position : positions)
        write(positionsFile, trainingLine(position.x, position.y));
    if (!platform::commitInPlace(heights)) {
        fail(tr("Die Höhenprofildatei konnte nicht geschrieben werden."));
        return;
    }
    if (!platform::commitInPlace(positionsFile)) {
        fail(tr("Die Positionsdatei konnte nicht geschrieben werden."));
        return;
    }

    float maxSlope = 0.0f;
    const std::unique_ptr<Polygon2D> smoothed
        = smoothProfile(profile, maxSlope, 1, 250, 0.0f, static_cast<int>(length / 300.0));
    // Without a smoothed profile of at least three vertices the export ends normally, with no .FHP
    // written and no box.
    if (smoothed && smoothed->getNumVertices() >= 3) {
        QByteArray smoothLines;
        for (const P2D& reading : resampleSmoothedProfile(*smoothed))
            smoothLines += QByteArray::number(reading.x, 'f', 2) + ' ' + QByteArray::number(reading.y, 'f', 2) + "\r\n";
        platform::FileReplacement smoothFile(fileOf(".FHP"));
        const bool opened = smoothFile.open();
        if (opened)
            write(smoothFile, smoothLines);
        // The commit is tried only on a file that was opened; either failure gives the same
        // message.
        if (!opened || !platform::commitInPlace(smoothFile)) {
            fail(tr("Die Höhenprofildatei konnte nicht geschrieben werden."));
            return;
        }
    }
    endWaitCursor();
}
