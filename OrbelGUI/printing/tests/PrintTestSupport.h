#pragma once

// A 2D map view for the print windows without the program: a display manager over coloured quads
// on the ground, a camera looking straight down, and the switches counted.
#include "OrbelGUI/printing/PrintView.h"
#include "OrbelGUI/printing/capture/CaptureView.h"
#include "OrbelGUI/printing/tests/PdfPrinterChoice.h"
#include "app/Prompt.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/tests/GLSceneSupport.h"

#include <QApplication>
#include <QImage>
#include <QProgressDialog>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace printtest {

class FakeMapView : public CaptureView {
public:
    // The view shows the area centred on (cx, cy), half the width wide on each side; the display
    // is width x height pixels.
    FakeMapView(double cx, double cy, double halfWidth, int width, int height)
    {
        Camera camera(P3D(cx, cy, halfWidth), P3D(cx, cy, halfWidth - 1), V3D(0, 1, 0), 45, 45, width, height);
        camera.setClipPlanes(1, 1e7);
        display.setCamera(camera);
        display.clearColor = RGBAColor(1, 1, 1, 1);
        area = BBox2D(
            P2D(cx - halfWidth, cy - halfWidth * height / width), P2D(cx + halfWidth, cy + halfWidth * height / width));
    }
    void addQuad(double x0, double y0, double x1, double y1, Colour colour)
    {
        quads.push_back(std::make_unique<QuadDrawable>(x0, y0, x1, y1, 0.0, colour));
        display.addDrawable(quads.back().get());
    }

    DispManager* captureDisplay() const override { return const_cast<DispOpenGL*>(&display); }
    QuadTreeMediator* captureTileTree() const override { return nullptr; }
    void makeViewCurrent() override { }
    void flushTextures(bool) override { ++flushes; }
    void setPaintingEnabled(bool on) override { painting = on; }
    void setOverlaysVisible(bool on) override { overlays = on; }
    void setTileLoading(bool on) override { tileLoading = on; }
    void setCopyrightVisible(bool on) override { copyright = on; }
    void refresh() override { }
    BBox2D visibleArea() const override { return area; }
    void zoomToArea(double x1, double y1, double x2, double y2, bool) override
    {
        zoomed = BBox2D(P2D(x1, y1), P2D(x2, y2));
    }

    bool allOn() const { return painting && overlays && tileLoading && copyright; }

    DispOpenGL display;
    std::vector<std::unique_ptr<QuadDrawable>> quads;
    BBox2D area;
    BBox2D zoomed;
    int flushes = 0;
    bool painting = true, overlays = true, tileLoading = true, copyright = true;
};

// A ground rectangle drawn only where the display manager's current camera, looking straight down,
// sees it: the way the map's texture tiles are chosen for the camera. A camera whose angles do not
// match the picture being drawn leaves a part of it out.
class CameraClippedQuad : public QuadDrawable {
public:
    using QuadDrawable::QuadDrawable;
    void draw() override
    {
        const DispManager* display = displayManager();
        if (!display)
            return;
        const Camera& c = display->camera();
        const double toRadians = 3.14159265358979 / 180;
        const double hw = c.eye.z * std::tan(c.fovX * toRadians);
        const double hh = c.eye.z * std::tan(c.fovY * toRadians);
        const double left = std::max(x0, c.eye.x - hw), right = std::min(x1, c.eye.x + hw);
        const double bottom = std::max(y0, c.eye.y - hh), top = std::min(y1, c.eye.y + hh);
        if (left >= right || bottom >= top)
            return;
        glDisable(GL_TEXTURE_2D);
        glColor3ub(static_cast<GLubyte>(colour[0]), static_cast<GLubyte>(colour[1]), static_cast<GLubyte>(colour[2]));
        glBegin(GL_QUADS);
        glVertex3d(left, bottom, z);
        glVertex3d(right, bottom, z);
        glVertex3d(right, top, z);
        glVertex3d(left, top, z);
        glEnd();
    }
};

// The bounding box of the pixels of a clear green and how many of them there are.
struct GreenArea {
    QRect box;
    int pixels = 0;
};
inline GreenArea greenArea(const QImage& image)
{
    GreenArea area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGreen(p) > 150 && qRed(p) < 100 && qBlue(p) < 100) {
                area.box |= QRect(x, y, 1, 1);
                ++area.pixels;
            }
        }
    return area;
}

// Presses "Abbrechen" of the progress window when drawn the given time.
class CancellingQuad : public QuadDrawable {
public:
    CancellingQuad(int atDraw)
        : QuadDrawable(0, 0, 0, 0, 0, Colour { 0, 0, 0 })
        , atDraw(atDraw)
    {
    }
    void draw() override
    {
        if (++drawn != atDraw)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w))
                if (progress->objectName() == QLatin1String("progress"))
                    progress->cancel();
    }
    int atDraw;
    int drawn = 0;
};

// Answers every box with OK and keeps the texts.
class RecordingPrompter : public Prompter {
public:
    RecordingPrompter() { previous = setPrompter(this); }
    ~RecordingPrompter() override { setPrompter(previous); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        titles << title;
        texts << text;
        return QMessageBox::Ok;
    }
    int execDialog(QDialog*) override { return QDialog::Accepted; }
    QStringList titles;
    QStringList texts;
    Prompter* previous = nullptr;
};

// Answers the printer set-up with printing into the file, and every box with OK.
class PdfChoosingPrompter : public RecordingPrompter {
public:
    explicit PdfChoosingPrompter(QString file)
        : file(std::move(file))
    {
    }
    int execDialog(QDialog* dialog) override
    {
        chosen = choosePdfFile(dialog, file);
        return dialog->result();
    }
    QString file;
    bool chosen = false;
};

} // namespace printtest
