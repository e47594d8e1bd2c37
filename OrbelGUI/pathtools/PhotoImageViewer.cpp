#include "OrbelGUI/pathtools/PhotoImageViewer.h"

#include "OrbelGUI/pathtools/WinImageviewer.h"
#include "photos/Photo.h"
#include "photos/PhotoDrawable.h"
#include "photos/PhotoLayer.h"

#include <QIcon>

#include <memory>

namespace {

// The image viewer window as the photo layer's viewer; the viewer window is owned here.
class PhotoImageViewerWindow : public PhotoViewerWindow {
public:
    explicit PhotoImageViewerWindow(QWidget* parent)
        : window(std::make_unique<WinImageviewer>(
            parent, "ImageViewer", Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint))
    {
        window->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kticon.png")));
    }

    void showPhoto(PhotoLayer* layer, const std::shared_ptr<Photo>& photo) override
    {
        // The photo stays with the window as long as it shows it.
        shown = photo;
        window->setPhoto(layer, photo.get());
        window->show();
    }

private:
    std::unique_ptr<WinImageviewer> window;
    std::shared_ptr<Photo> shown;
};

} // namespace

void installPhotoImageViewer()
{
    PhotoDrawable::setViewerMaker([](QWidget* parent) -> std::unique_ptr<PhotoViewerWindow> {
        return std::make_unique<PhotoImageViewerWindow>(parent);
    });
}
