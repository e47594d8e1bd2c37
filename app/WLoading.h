#pragma once

#include <QPixmap>
#include <QWidget>

// The splash window: a frameless tool window that shows one picture at its natural size, centred
// on the primary screen's work area. The picture's format is found from its contents, so any name
// serves ("titel_de.f3d"). A picture that does not load leaves the window hidden, without a report.
class WLoading : public QWidget {
public:
    WLoading(QWidget* parent, const char* name, const QString& imageFile);
    ~WLoading() override;

    const QPixmap& picture() const { return pixmap; }

private:
    QPixmap pixmap;
};
