#pragma once

#include <QString>
#include <QWidget>

// The road and POI display selector on the side panel's vector page. Its tree comes with the
// selector; so far it keeps the settings' vector display selection.
class WinVectorSelector : public QWidget {
    Q_OBJECT
public:
    explicit WinVectorSelector(QWidget* page);

    // Takes the settings' selection (VECTORSETTINGS) and refreshes itself.
    void setVectorSettings(const QString& state) { settings = state; }
    QString vectorSettings() const { return settings; }

public slots:
    void slotSwitchProduct() {}

private:
    QString settings;
};
