#pragma once

#include <QTabWidget>

// The tab widget of the side panel at the right edge of the main window.
class KtTabWidget : public QTabWidget {
public:
    explicit KtTabWidget(QWidget* parent);
    ~KtTabWidget() override;
};
