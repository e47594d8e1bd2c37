#pragma once

#include <QIcon>
#include <QTabWidget>

// The tab widget of the side panel at the right edge of the main window.
class KtTabWidget : public QTabWidget {
public:
    explicit KtTabWidget(QWidget* parent);
    ~KtTabWidget() override;

    // A tab icon that stands upright on the side panel's tabs: the tabs lie along the right edge and
    // the toolkit draws their icons turned a quarter clockwise with the text, so the picture of the
    // resource is turned a quarter back as it is loaded. A missing picture gives a null icon.
    static QIcon sideTabIcon(const QString& resource);
};
