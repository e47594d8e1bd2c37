#pragma once

// A 2D map view for the print windows without the program: a display manager over coloured quads
// on the ground, a camera looking straight down, and the switches counted.
#include "OrbelGUI/printing/PrintView.h"
#include "OrbelGUI/printing/capture/CaptureView.h"
#include "app/Prompt.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/tests/GLSceneSupport.h"

#include <QApplication>
#include <QProgressDialog>

#include <functional>
#include <memory>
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
        area = BBox2D(P2D(cx - halfWidth, cy - halfWidth * height / width),
                      P2D(cx + halfWidth, cy + halfWidth * height / width));
    }
    void addQuad(double x0, double y0, double x1, double y1, Colour colour)
    {
        quads.push_back(std::make_unique<QuadDrawable>(x0, y0, x1, y1, 0.0, colour));
        display.addDrawable(quads.back().get());
    }

    DispManager* captureDisplay() const override { return const_cast<DispOpenGL*>(&display); }
    QuadTreeMediator* captureTileTree() const override { return nullptr; }
    void makeViewCurrent() override {}
    void flushTextures(bool) override { ++flushes; }
    void setPaintingEnabled(bool on) override { painting = on; }
    void setOverlaysVisible(bool on) override { overlays = on; }
    void setTileLoading(bool on) override { tileLoading = on; }
    void setCopyrightVisible(bool on) override { copyright = on; }
    void refresh() override {}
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

// Presses "Abbrechen" of the progress window when drawn the given time.
class CancellingQuad : public QuadDrawable {
public:
    CancellingQuad(int atDraw) : QuadDrawable(0, 0, 0, 0, 0, Colour{0, 0, 0}), atDraw(atDraw) {}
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

}  // namespace printtest
