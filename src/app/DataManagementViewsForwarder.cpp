/*
 * Gives the data-management panels their interfaces by wrapping monitoring objects, scrollers and
 * device views in small adapters that pass the calls on. NewDMObjects returns a list whose AddNew
 * wraps each new clsDMObj; NewScroller and LoadView make a widget and return a face for it. When a
 * panel gives an object to a view, MonitoringObject takes the clsDMObj out of its wrapper again,
 * because the views work on that type. Object faces share ownership of what they wrap, while
 * scroller and view faces only watch a widget that may be destroyed before them.
 */
#include "app/DataManagementViewsForwarder.h"

#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"
#include "views/clsDMObj.h"
#include "views/colDMObj.h"
#include "views/uclCaldengui.h"
#include "views/uclDatrixgui.h"
#include "views/uclPresko05gui.h"
#include "views/uclPresko420gui.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"
#include "views/uclVaskogui.h"

#include <QPointer>

namespace {

using mdlGlobalVars::PollFamily;

// Holds a share of the clsDMObj and no state of its own, so a value set through the face is the
// value seen by a view holding the same object. The object must not be null, because the calls
// dereference it; AddNew makes no face for null.
class ObjectFace final : public DMObject
{
public:
    explicit ObjectFace(std::shared_ptr<clsDMObj> object) : m_object(std::move(object)) {}
    const std::shared_ptr<clsDMObj>& object() const { return m_object; }

    std::shared_ptr<EndModuleReader> LumoX() const override { return m_object->LumoX(); }
    std::shared_ptr<clsModuleFinal> ModuleFinal() const override { return m_object->ModuleFinal(); }
    QString AdresseRadio() const override { return m_object->AdresseRadio(); }
    qint32 controlIndex() const override { return m_object->controlIndex(); }
    QString ColKey() const override { return m_object->ColKey(); }
    double Left() const override { return m_object->Left(); }
    void setLeft(double value) override { m_object->setLeft(value); }
    double Top() const override { return m_object->Top(); }
    void setTop(double value) override { m_object->setTop(value); }
    double Height() const override { return m_object->Height(); }
    void setHeight(double value) override { m_object->setHeight(value); }
    bool ControlIsVisible(double windowTop, double windowHeight) const override
    {
        return m_object->ControlIsVisible(windowTop, windowHeight);
    }
    bool HasControl() const override { return m_object->HasControl(); }
    void setHasControl(bool value) override { m_object->setHasControl(value); }
    bool Selected() const override { return m_object->Selected(); }
    void setSelected(bool value) override { m_object->setSelected(value); }
    bool ReadOnly() const override { return m_object->ReadOnly(); }
    void setReadOnly(bool value) override { m_object->setReadOnly(value); }
    QString StatusMessage() const override { return m_object->StatusMessage(); }
    void setStatusMessage(const QString& text) override { m_object->setStatusMessage(text); }
    void ShowCounters() override { m_object->ShowCounters(); }
    void HideSelectedCounters() override { m_object->HideSelectedCounters(); }
    QString CountersVisible() const override { return m_object->CountersVisible(); }
    void setCountersVisible(const QString& flags) override { m_object->setCountersVisible(flags); }
    QString CountersChecked() const override { return m_object->CountersChecked(); }
    void setCountersChecked(const QString& flags) override { m_object->setCountersChecked(flags); }
    bool Poll(bool asynchronous) override { return m_object->Poll(asynchronous); }
    bool Polled() const override { return m_object->Polled(); }
    QString PollMessage() const override { return m_object->PollMessage(); }
    std::shared_ptr<colSensors> Sensors() const override { return m_object->Sensors(); }
    void setSensors(const std::shared_ptr<colSensors>& sensors) override { m_object->setSensors(sensors); }
    // Borrowed from m_object: the pointer is valid only while some owner keeps the clsDMObj alive.
    PollMaster* Master() override { return m_object.get(); }

private:
    std::shared_ptr<clsDMObj> m_object;
};

// Keeps two parallel sequences, the objects in m_objects and their faces in m_faces, and AddNew
// has to extend both in step. Because the faces are stored, a panel gets the same DMObjectRef for
// an object at each enumeration.
class ObjectFaces final : public DMObjectList
{
public:
    DMObjectRef AddNew(const std::shared_ptr<EndModuleReader>& reader, vb::Err* err) override
    {
        const std::shared_ptr<clsDMObj> object = m_objects.AddNew(reader, err);
        // A reader that yields no object gets no face either. If the second of three readers
        // yields null, m_faces ends with two entries, for the first and the third.
        if (!object) return nullptr;
        m_faces.append(std::make_shared<ObjectFace>(object));
        return m_faces.last();
    }
    // The collection only grows: its faces stay in its order.
    QList<DMObjectRef> NewEnum() const override { return m_faces; }
    int Count() const override { return m_objects.Count(); }

private:
    colDMObj m_objects;
    QList<DMObjectRef> m_faces;
};

// Stays usable after its widget is destroyed: Widget() is then null, sizes and position read 0,
// and the other calls do nothing.
class ScrollerFace final : public DMScroller
{
public:
    explicit ScrollerFace(uclScroller* scroller) : m_scroller(scroller) {}
    QWidget* Widget() const override { return m_scroller; }
    double ScaleWidth() const override { return m_scroller ? m_scroller->ScaleWidth() : 0; }
    double ScaleHeight() const override { return m_scroller ? m_scroller->ScaleHeight() : 0; }
    void setScrollMax(qint32 height) override
    {
        if (m_scroller) m_scroller->setScrollMax(height);
    }
    void Refresh() override
    {
        if (m_scroller) m_scroller->Refresh();
    }
    double TopPosition() const override { return m_scroller ? m_scroller->TopPosition() : 0; }

private:
    // QPointer turns null when the widget is destroyed, which the checks above rely on. It does
    // not own the widget, so dropping the face leaves the scroller in place.
    QPointer<uclScroller> m_scroller;
};

// Serves the six families through one interface. Calls that DeviceView knows go straight to it;
// those that only some families support cast to the concrete view first and do nothing, or return
// an empty string, for the others.
class ViewFace final : public DMView
{
public:
    ViewFace(PollFamily family, DeviceView* view) : m_family(family), m_view(view) {}

    QWidget* Widget() const override { return m_view; }
    void setObjDM(const DMObjectRef& object) override
    {
        // The wrapper is removed here; null, or a DMObject of another class, reaches the view as
        // null.
        m_view->setObjDM(DataManagementViewsForwarder::MonitoringObject(object));
    }
    void setFamilyObject(const std::shared_ptr<EndModuleReader>& reader) override
    {
        // LoadView chose the view's class by this same family, so the cast in the matching case
        // finds its class. A reader of another type comes out of dynamic_pointer_cast as null and
        // is passed on so: one that is not a clsRivlo reaches a uclRivlogui as setRivlo of null.
        switch (m_family) {
        case PollFamily::Rivlo:
            return as<uclRivlogui>()->setRivlo(std::dynamic_pointer_cast<clsRivlo>(reader));
        case PollFamily::Datrix:
            return as<uclDatrixgui>()->setDatrix(std::dynamic_pointer_cast<clsDatrix>(reader));
        case PollFamily::Presko05:
            return as<uclPresko05gui>()->setPresko(std::dynamic_pointer_cast<clsPresko05>(reader));
        case PollFamily::Presko420:
            return as<uclPresko420gui>()->setPresko(std::dynamic_pointer_cast<clsPresko420>(reader));
        case PollFamily::Calden:
            return as<uclCaldengui>()->setCalden(std::dynamic_pointer_cast<clsCalden>(reader));
        case PollFamily::Vasko:
            return as<uclVaskogui>()->setVasko(std::dynamic_pointer_cast<clsVasko>(reader));
        }
    }
    std::shared_ptr<EndModuleReader> FamilyObject() override { return m_view->FamilyObject(); }
    void ShowPairedMateriels(const QString& visible, const QString& checked) override
    {
        // Only the Rivlo view takes the two flag strings; the overload without arguments serves
        // Datrix and Calden.
        if (auto* pulseMeter = as<uclRivlogui>()) pulseMeter->ShowPairedMateriels(visible, checked);
    }
    void ShowPairedMateriels() override
    {
        if (auto* logger = as<uclDatrixgui>()) logger->ShowPairedMateriels();
        if (auto* temperature = as<uclCaldengui>()) temperature->ShowPairedMateriels();
    }
    void InitializeCountersNames() override
    {
        if (auto* pulseMeter = as<uclRivlogui>()) pulseMeter->InitializeCountersNames();
    }
    void setAddress(const QString& address) override { m_view->setAddress(address); }
    void setCaption(const QString& caption) override { m_view->setCaption(caption); }
    void setUtilise(bool value) override { m_view->setUtilise(value); }
    bool Selected() const override { return m_view->Selected(); }
    void setSelected(bool value) override { m_view->setSelected(value); }
    void setReadOnly(bool value) override { m_view->setReadOnly(value); }
    QString GetStatus() const override { return m_view->GetStatus(); }
    void SetStatus(const QString& text) override { m_view->SetStatus(text); }
    void ShowResultsFromSensors(const std::shared_ptr<colSensors>& sensors) override
    {
        m_view->ShowResultsFromSensors(sensors);
    }
    void ChangeLanguage() override { m_view->ChangeLanguage(); }
    QString CountersVisible() const override
    {
        const auto* pulseMeter = as<uclRivlogui>();
        // A caller cannot tell another family's empty string from a Rivlo view whose flags are
        // empty.
        return pulseMeter ? pulseMeter->CountersVisible() : QString();
    }
    QString CountersChecked() const override
    {
        const auto* pulseMeter = as<uclRivlogui>();
        return pulseMeter ? pulseMeter->CountersChecked() : QString();
    }
    void HideSelectedCounters() override
    {
        if (auto* pulseMeter = as<uclRivlogui>()) pulseMeter->HideSelectedCounters();
    }
    bool Poll() override { return m_view->Poll(); }

private:
    // Null when the view is of another class or already destroyed, so the optional calls need only
    // this one test.
    template <typename Family> Family* as() const { return qobject_cast<Family*>(m_view.data()); }

    PollFamily m_family;
    QPointer<DeviceView> m_view;
};

DeviceView* newView(PollFamily family, QWidget* parent)
{
    switch (family) {
    case PollFamily::Rivlo:
        return new uclRivlogui(parent);
    case PollFamily::Datrix:
        return new uclDatrixgui(parent);
    case PollFamily::Presko05:
        return new uclPresko05gui(parent);
    case PollFamily::Presko420:
        return new uclPresko420gui(parent);
    case PollFamily::Calden:
        return new uclCaldengui(parent);
    case PollFamily::Vasko:
        return new uclVaskogui(parent);
    }
    return nullptr;
}

} // namespace

std::shared_ptr<DMObjectList> DataManagementViewsForwarder::NewDMObjects(vb::Err*)
{
    return std::make_shared<ObjectFaces>();
}

std::unique_ptr<DMScroller> DataManagementViewsForwarder::NewScroller(QWidget* frame,
                                                                      std::function<void()> onScroll,
                                                                      std::function<void()> onResize,
                                                                      vb::Err* err)
{
    // Checked before anything is built, so a refused call leaves no widget behind. Without err,
    // the null result is the only sign.
    if (!frame) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    auto* scroller = new uclScroller(frame);
    // With the scroller as context, the connection ends when the scroller is destroyed. The lambda
    // holds a copy of the callback, so whatever the callback refers to must stay valid as long as
    // the scroller can emit.
    QObject::connect(scroller, &uclScroller::Scroll, scroller, [onScroll] {
        if (onScroll) onScroll();
    });
    QObject::connect(scroller, &uclScroller::Resize, scroller, [onResize] {
        if (onResize) onResize();
    });
    return std::make_unique<ScrollerFace>(scroller);
}

std::unique_ptr<DMView> DataManagementViewsForwarder::LoadView(PollFamily family, QWidget* scroller,
                                                               vb::Err* err)
{
    // A widget made without a parent would be a window of its own, so no view is made then. A
    // missing parent and an unknown family give the same error.
    DeviceView* view = scroller ? newView(family, scroller) : nullptr;
    if (!view) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    view->hide();
    return std::make_unique<ViewFace>(family, view);
}

std::shared_ptr<clsDMObj> DataManagementViewsForwarder::MonitoringObject(const DMObjectRef& object)
{
    // dynamic_cast also gives null for a null pointer, so an empty reference needs no test of its
    // own. The result shares ownership with the face.
    const auto* face = dynamic_cast<const ObjectFace*>(object.get());
    return face ? face->object() : nullptr;
}
