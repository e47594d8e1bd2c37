#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geoobjects/KtGUID.h"

#include <QString>
#include <QWidget>

class POI;
class QColorPickFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
struct RGBAColor;
class WinCoordinateWidget;
class WinLockButton;
class WinSliderEx;

// The widgets that the four point pages share, on their tab "Allgemeines" and around it; each
// page's form fills them in (the fields a page lacks stay null).
struct PointPageWidgets {
    QTabWidget* tab = nullptr;
    QLabel* typeValueLabel = nullptr;
    WinLockButton* lockButton = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLabel* linkLabel = nullptr; // "Verknüpfung:"
    QLineEdit* linkLineEdit = nullptr;
    QPushButton* linkPushButton = nullptr;
    QPushButton* openLinkButton = nullptr;
    WinCoordinateWidget* coordWidget = nullptr;
    QPushButton* choosePositionButton = nullptr;
    QPushButton* bDefStandard = nullptr;
    QSpinBox* transparencySpinBox = nullptr;
    QComboBox* borderTypeComboBox = nullptr;
    QColorPickFrame* borderColorPickFrame = nullptr;
    QComboBox* arrowTypeComboBox = nullptr;
    QColorPickFrame* arrowColorPickFrame = nullptr;
    WinSliderEx* sliderArrowLength = nullptr;
    QLineEdit* textLineEdit = nullptr;
    QColorPickFrame* textColorPickFrame = nullptr;
    QColorPickFrame* backColorPickFrame = nullptr;
    // The field that gets the focus when the page shows its appearance tab.
    QWidget* firstAppearanceField = nullptr;
};

// What the marker, text point, picture point and annotation pages share: the object and its filling
// flag, name, link and lock, the position entry and picking on the maps, copying, and the family of
// appearance slots. While the page fills its widgets from the object (filling), the slots that fire
// use the plain POI setters and emit nothing; otherwise each change is one undo step of the object
// followed by sigUpdate(). Every slot does nothing while no object is shown. GUI thread only.
class PointPropertiesPage : public QWidget {
    Q_OBJECT
public:
    // Drawable selectors of the POI setters.
    enum Drawables { Sign2D = 0, Sign3D = 1, BothSigns = 2 };

    explicit PointPropertiesPage(QWidget* parent, Qt::WindowFlags flags = {});

    // Shows the object (null: nothing changes) and fills the current tab.
    void setObject(POI* object);
    POI* currentObject() const { return poi; }
    void clearObject() { poi = nullptr; }
    // Unchecks the pick button, which ends picking.
    void resetPickButton();
    // The object's position into the coordinate fields (after it moved on the map).
    void refreshPosition();
    bool isPicking() const { return picking; }
    bool isFilling() const { return filling; }

    PointPageWidgets& fields() { return widgets; }
    // The folder the link chooser opens in: the documents folder, then the last chosen file's.
    QString linkFolder;

signals:
    void sigObjectChanged(KtGUID id);
    void sigUpdate();
    void sigResetPickMode();

public slots:
    // Enables the page; enabled and visible, it shows its appearance tab with the focus in its
    // first field.
    void setEnabled(bool enabled);
    void slotFillCurrentTab(QWidget* tab);
    void activateWidget();
    void slotLinkPushButton();
    void slotObjectNameChanged();
    void slotLinkChanged();
    virtual void slotOpenLink();
    void slotLockButtonToggled(bool locked);
    void slotDefine();
    void slotCopy();
    void slotReturnPressed();
    void slotCoordinatesChanged();
    void slotChoosePosition(bool on);
    void slotProcess2DPickPoint(P2D point);
    void slotProcess3DPickPoint(P3D point);
    void slotTransparencyChanged(int percent);
    void slotBorderTypeChanged(int index);
    void slotBorderColorChanged();
    void slotArrowTypeChanged(int index);
    void slotArrowColorChanged();
    void slotArrowLengthChanged(int value);
    void slotBackColorChanged();
    void slotTextColorChanged();
    void slotTextChanged();
    void slotTextChanged(const QString& text);

protected:
    // Connects the shared widgets that the form made to their slots.
    void connectFields();
    // The page's own parts: its appearance tab, its lock list, its defaults, the border type that
    // "Rand" stores, and the text that a null text field shows again.
    virtual void fillAppearanceTab() = 0;
    virtual void setLocked(bool locked) = 0;
    virtual void storeDefaults() = 0;
    virtual int borderTypeOfRand() const { return 2; }
    virtual int nullTextSource() const { return Sign3D; }
    // Whether the name change emits sigUpdate() before sigObjectChanged (text and annotation pages).
    virtual bool nameChangeUpdates() const { return false; }
    // Whether a copy announces a changed selection (annotations) instead of a changed object list.
    virtual bool copyAnnouncesSelection() const { return false; }
    // The tab index that fills nothing (the picture page's "Bearbeiten"); -1 for none.
    virtual bool fillsTab(int index) const { return index == 0 || index == 1; }

    void fillGeneralTab();
    void fillByTab(int index);
    void applySize(int selector, int value);
    // The object's look into the shared fields, by the conversions of the point pages.
    static void showColour(QColorPickFrame* field, const RGBAColor& colour, bool ok);
    static int percentOfAlpha(double alpha, bool ok);
    static RGBAColor colourOf(const QColorPickFrame* field);
    void fillArrowHeight();
    // The text, its colour, the background colour and transparency, read from one sign (text and
    // annotation pages).
    void fillTextLook(int selector);
    // Transparency, border, arrow and both sizes as the text and picture pages show them: from the
    // 3D sign, the 2D size from the 2D sign.
    void fillSignLook(WinSliderEx* size2D, WinSliderEx* size3D);
    // The settings that the text and picture pages store as their defaults.
    struct SignDefaults {
        int& arrow;
        int& border;
        double& size3D;
        double& size2D;
        double& distance;
        double& alpha;
        RGBAColor& borderColor;
        RGBAColor& arrowColor;
    };
    // Stores the sign's look into the settings (whether or not reported) and saves them.
    void storeSignDefaults(const SignDefaults& keys);
    // Enables the widgets while the object is not locked.
    static void enableUnlessLocked(const QList<QWidget*>& widgets, bool locked);
    void emitUpdate();

    PointPageWidgets widgets;
    POI* poi = nullptr; // not owned
    bool filling = false;
    bool picking = false;
};
