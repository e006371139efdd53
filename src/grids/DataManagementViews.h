#pragma once
// What the data-management panels use of the device views' folder: the monitoring object of each
// module, the panel's collection of them, the device view instances and the scrolling container
// that hosts them. The views' classes implement these interfaces themselves (clsDMObj, colDMObj,
// DeviceView, uclScroller); src/app installs the factory that makes them. Until one is installed,
// DataManagementViewsOf() makes nothing and says so, and the panels' build fails with that record.
//
// A panel is one end-module family, in the order of mdlGlobalVars::PollFamily (pulse meter, data
// logger, 0-5 V, 4-20 mA, temperature, tank). Lengths are twips.
#include "platform/Seam.h"
#include "platform/VbError.h"
#include "radio/mdlGlobalVars.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class EndModuleReader;
class PollMaster;
class QWidget;
class clsModuleFinal;
class colSensors;

// The monitoring object of one module of a panel: it keeps the module's place, selection, status
// and counter flags whether or not a view is loaded for it.
class DMObject
{
public:
    virtual ~DMObject();

    // The bound reader and its module.
    virtual std::shared_ptr<EndModuleReader> LumoX() const = 0;
    virtual std::shared_ptr<clsModuleFinal> ModuleFinal() const = 0;
    virtual QString AdresseRadio() const = 0;
    // The index of its view instance in the panel's view array; "k" and that index.
    virtual qint32 controlIndex() const = 0;
    virtual QString ColKey() const = 0;
    // The row of the panel table it was added to (mdlGlobalVars::PollFamily); -1 before.
    virtual int PanelRow() const = 0;
    virtual void setPanelRow(int row) = 0;

    // Its cell in the scroller's inner coordinates.
    virtual double Left() const = 0;
    virtual void setLeft(double value) = 0;
    virtual double Top() const = 0;
    virtual void setTop(double value) = 0;
    virtual double Height() const = 0;
    virtual void setHeight(double value) = 0;
    // Whether a view belongs on its cell for that window: index 0 always, others when the cell
    // reaches down to 300 twips above the window and does not start below it.
    virtual bool ControlIsVisible(double windowTop, double windowHeight) const = 0;

    virtual bool HasControl() const = 0;
    virtual void setHasControl(bool value) = 0;
    virtual bool Selected() const = 0;
    virtual void setSelected(bool value) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void setReadOnly(bool value) = 0;
    virtual QString StatusMessage() const = 0;
    virtual void setStatusMessage(const QString& text) = 0;

    // One "1" or "0" a counter input.
    virtual void ShowCounters() = 0;
    virtual void HideSelectedCounters() = 0;
    virtual QString CountersVisible() const = 0;
    virtual void setCountersVisible(const QString& flags) = 0;
    virtual QString CountersChecked() const = 0;
    virtual void setCountersChecked(const QString& flags) = 0;

    // Reads the module (handed to the polling server when asynchronous); true when the read was
    // stored or queued.
    virtual bool Poll(bool asynchronous) = 0;
    virtual bool Polled() const = 0;
    virtual QString PollMessage() const = 0;
    virtual std::shared_ptr<colSensors> Sensors() const = 0;
    virtual void setSensors(const std::shared_ptr<colSensors>& sensors) = 0;
    // What its reader reports asynchronous answers to.
    virtual PollMaster* Master() = 0;
};
using DMObjectRef = std::shared_ptr<DMObject>;

// A panel's monitoring objects in the order they were added, the control indexes 0, 1, 2 ...
class DMObjectList
{
public:
    virtual ~DMObjectList();
    virtual DMObjectRef AddNew(const std::shared_ptr<EndModuleReader>& reader, vb::Err* err = nullptr) = 0;
    virtual QList<DMObjectRef> NewEnum() const = 0;
    virtual int Count() const = 0;
};

// One loaded instance of a panel's device view, as the panels address it. The scroller owns it:
// the panels keep it through a DMViewHandle.
class DMView
{
public:
    virtual ~DMView();
    // The view itself, placed and shown through its widget.
    virtual QWidget* Widget() const = 0;

    virtual void setObjDM(const DMObjectRef& object) = 0;
    // The family's module property (Rivlo, Datrix, Presko, Calden, Vasko) and its read.
    virtual void setFamilyObject(const std::shared_ptr<EndModuleReader>& reader) = 0;
    virtual std::shared_ptr<EndModuleReader> FamilyObject() = 0;
    // The paired meters' controls: with the counter flags (pulse meters; false after the error
    // window), without (data loggers and temperature modules); the counter captions (pulse meters).
    virtual bool ShowPairedMateriels(const QString& visible, const QString& checked) = 0;
    virtual void ShowPairedMateriels() = 0;
    virtual void InitializeCountersNames() = 0;
    virtual void setAddress(const QString& address) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setUtilise(bool value) = 0;
    virtual bool Selected() const = 0;
    // Ticks or clears the view's box and passes the state to its monitoring object.
    virtual void setSelected(bool value) = 0;
    virtual void setReadOnly(bool value) = 0;
    virtual QString GetStatus() const = 0;
    virtual void SetStatus(const QString& text) = 0;
    virtual void ShowResultsFromSensors(const std::shared_ptr<colSensors>& sensors) = 0;
    virtual void ChangeLanguage() = 0;
    // Pulse meters; the other families have no counters ("" and nothing done).
    virtual QString CountersVisible() const = 0;
    virtual QString CountersChecked() const = 0;
    virtual bool HideSelectedCounters() = 0;
    // Reads the module now and shows what came back.
    virtual bool Poll() = 0;
};

// The scrolling container of one panel; its family frame owns it.
class DMScroller
{
public:
    virtual ~DMScroller();
    virtual QWidget* Widget() const = 0;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual void setScrollMax(qint32 height) = 0;
    virtual void Refresh() = 0;
    virtual double TopPosition() const = 0;
};

// A view or scroller as the panels keep it: its widget belongs to its parent, so the handle
// answers null once the widget is gone.
template <typename Face> class WidgetHandle
{
public:
    WidgetHandle() = default;
    explicit WidgetHandle(Face* face) : m_face(face), m_widget(face ? face->Widget() : nullptr) {}
    Face* get() const { return m_widget ? m_face : nullptr; }
    Face* operator->() const { return get(); }
    Face& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Face* m_face = nullptr;
    QPointer<QWidget> m_widget;
};
using DMViewHandle = WidgetHandle<DMView>;
using DMScrollerHandle = WidgetHandle<DMScroller>;

class DataManagementViews
{
public:
    virtual ~DataManagementViews();
    // A new empty panel collection; nothing, with err, when none can be made.
    virtual std::shared_ptr<DMObjectList> NewDMObjects(vb::Err* err) = 0;
    // A scroller inside the frame (which owns it), telling the callbacks of its rested scroll and
    // of its resize.
    virtual DMScroller* NewScroller(QWidget* frame, std::function<void()> onScroll,
                                    std::function<void()> onResize, vb::Err* err) = 0;
    // A new instance of the family's view inside the scroller (which owns it), hidden.
    virtual DMView* LoadView(mdlGlobalVars::PollFamily family, QWidget* scroller, vb::Err* err) = 0;
};
using DataManagementViewsSeam = platform::Seam<DataManagementViews>;

// The installed views, or the stand-in whose makers give nothing with an error saying that none
// are installed.
DataManagementViews& DataManagementViewsOf();
