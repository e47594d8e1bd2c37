#pragma once

#include <QMainWindow>

#include <string>

class Photo;
class PortalImageSource;
class QAction;
class QLabel;
class QScrollArea;
class QScrollBar;
class QSplitter;
class QStatusBar;
class QTextEdit;
class QToolBar;

// The form of "Bildbetrachter".
class Ui_GUI_Imageviewer {
public:
    QAction* actionOriginal = nullptr;
    QAction* actionLarge = nullptr;
    QAction* actionMedium = nullptr;
    QAction* actionSmall = nullptr;
    QAction* actionZoomIn = nullptr;
    QAction* actionZoomOut = nullptr;
    QAction* actionZoomOriginal = nullptr;
    QAction* actionLocr = nullptr;
    QWidget* centralwidget = nullptr;
    QSplitter* splitter = nullptr;
    QScrollArea* scrollArea = nullptr;
    QLabel* labelPicture = nullptr;
    QTextEdit* textEdit = nullptr;
    QStatusBar* statusbar = nullptr;
    QToolBar* toolBar = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};

// Shows one photo of the photo layer in one of its stored sizes (1 small, 2 medium, 4 large, 8
// original) with zoom and its details; the size chosen last carries over to the next photo.
class WinImageviewer : public QMainWindow, public Ui_GUI_Imageviewer {
    Q_OBJECT
public:
    WinImageviewer(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // False, changing nothing shown, when either is null or the photo has no stored size. The source
    // (not owned) serves the pictures of this photo until the next one is set.
    bool setPhoto(PortalImageSource* source, const Photo* photo);
    // Shows the stored file of the size code; other codes do nothing.
    void showSize(int code);
    void scaleImage(double factor);
    double zoom() const { return zoomFactor; }
    int size() const { return currentSize; }
    int sizes() const { return availableSizes; }

public slots:
    void slotSmallView();
    void slotMediumView();
    void slotLargeView();
    void slotOriginalView();
    void slotZoomIn();
    void slotZoomOut();
    void slotZoomOriginal();
    void slotLocr();

private:
    void adjustScrollBar(QScrollBar* bar, double factor);

    std::string folder; // the photo's path on its server
    std::string baseName;
    std::string extension;
    std::string link;
    std::string host; // its server; empty for the portal's
    int availableSizes = 0;
    int currentSize = 1;
    PortalImageSource* photoSource = nullptr; // not owned; set with the photo
    double zoomFactor = 1.0;
};
