/*
 * Gives tests a concrete geo object whose link edit can be undone, without any drawing. changeLink
 * pushes a TestLinkCommand onto the shared QtUndoStack and then sets the link itself. The command
 * keeps the object's identifier, not a pointer, so undo looks the object up in the
 * GeoObjectManager and works even after it has left the tree. The edit kind stored in the object
 * decides whether a change opens a new undo step or joins the current one.
 */
#pragma once

#include "engine3d/core/DispManager.h"
#include "engine3d/core/DrawableObject.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/QtCommand.h"
#include "geoobjects/QtUndoStack.h"
#include "testsupport/TestDispManager.h"

#include <QCoreApplication>

#include <memory>

// A drawable that draws nothing.
class FakeDrawable : public DrawableObject {
public:
    void draw() override { }
};

// The smallest concrete kind of geo object: optional drawables, a selection flag and an undoable
// link edit that follows the command protocol of the real kinds.
class TestObject : public KtGeoObject {
public:
    explicit TestObject(const QString& name = QStringLiteral("Object"), bool withDrawables = true)
    {
        objName = name;
        if (withDrawables) {
            d2.reset(new FakeDrawable);
            d3.reset(new FakeDrawable);
        }
    }
    // Only the base part is copied: the copy has no drawables, is unselected and counts its hook
    // calls from 0.
    TestObject(const TestObject& other)
        : KtGeoObject(other)
    {
    }
    TestObject& operator=(const TestObject& other)
    {
        KtGeoObject::operator=(other);
        return *this;
    }

    KtGeoObject* clone() const override
    {
        auto* copy = new TestObject(*this);
        copy->id = copy->generateId();
        return copy;
    }
    void setLink(const QString& link) override { objLink = link; }
    void changeLink(const QString& link) override;
    void setName(const QString& name) override { objName = name; }
    void changeName(const QString& name) override { setName(name); }
    void setSelected(bool s) override { selected = s; }
    bool isSelected() const override { return selected; }
    DrawableObject* drawable2D() const override { return d2.get(); }
    DrawableObject* drawable3D() const override { return d3.get(); }
    void addToScene(DispManager* m2, DispManager* m3) override
    {
        if (d2 && m2)
            m2->addDrawable(d2.get());
        if (d3 && m3)
            m3->addDrawable(d3.get());
    }
    void removeFromScene() override
    {
        if (d2 && d2->displayManager())
            d2->displayManager()->removeDrawable(d2.get());
        if (d3 && d3->displayManager())
            d3->displayManager()->removeDrawable(d3.get());
    }
    void onModified() override { ++modifiedHookCalls; }

    int modifiedHookCalls = 0;

private:
    std::unique_ptr<FakeDrawable> d2;
    std::unique_ptr<FakeDrawable> d3;
    bool selected = false;
};

// Keeps the link of a TestObject before an edit and restores it on undo.
class TestLinkCommand : public QtCommand {
public:
    TestLinkCommand(const QString& text, const QString& before)
        : QtCommand(text)
        , beforeLink(before)
    {
    }

    void undo() override
    {
        if (id.isNull())
            return;
        if (KtGeoObject* object = GeoObjectManager::instance()->findObject(id)) {
            // Resetting the edit kind makes the next changeLink push a new command instead of
            // joining the undone one.
            object->setLink(beforeLink);
            object->setEditKind(KtGeoObject::noEditKind);
        }
        GeoObjectManager::instance()->sendSigUndoOccured(id);
    }
    void redo() override { ++redoCalls; }

    KtGUID id;
    QString beforeLink;
    int redoCalls = 0;
};

inline void TestObject::changeLink(const QString& link)
{
    // While the kind is 7, further changes only set the link. Going from "a" to "b" to "c" leaves
    // one command, and its undo restores "a".
    if (editKind() != 7) {
        setEditKind(7);
        auto* command
            = new TestLinkCommand(name() + QCoreApplication::translate("TestObject", ": Link geändert"), objLink);
        QtUndoStack::instance()->push(command);
        // The push already runs redo, so redo sees a null id. Until this assignment, undo would
        // return without doing anything.
        command->id = id;
    }
    setLink(link);
}
