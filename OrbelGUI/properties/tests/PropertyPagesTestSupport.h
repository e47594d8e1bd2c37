#pragma once

// The fixture of the property pages' tests: the geo objects of the test area, the undo stack, the
// main window's services (recording the picking switches) and a prompter that answers the boxes.
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/tests/PanelTestSupport.h"
#include "OrbelGUI/pathtools/tests/PickingServices.h"
#include "geoobjects/QtUndoStack.h"

#include <QUndoStack>

class PagesFixture : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        setMainWindowServices(&services);
        PathEditLogic::instance()->setCurrentObject(nullptr);
        PathEditLogic::instance()->resetAddModes();
    }
    void TearDown() override
    {
        PathEditLogic::instance()->resetAddModes();
        setMainWindowServices(nullptr);
        GeoFixture::TearDown();
    }
    // The texts of the undo steps, oldest first.
    QStringList undoTexts() const
    {
        QStringList texts;
        for (int i = 0; i < stack->undoStack()->count(); ++i)
            texts << stack->undoStack()->text(i);
        return texts;
    }

    PickingServices services;
    PanelPrompter prompter;
};
