#pragma once
// What every device view of a data-management panel is and offers the main window: a tile with
// the module's name and address, its values, a one-line status that scrolls when too long, a
// button that reads the module now and one that opens its profile editor. The module's state
// lives in its monitoring object and its reader; the view shows what it is told.
//
// Each family's view (uclPresko05gui, uclPresko420gui, uclVaskogui, uclCaldengui, uclDatrixgui,
// uclRivlogui) adds its value display and the points where it differs. A view is the
// data-management panels' DMView; the members only some families have do nothing here.
//
// A view the panels load makes its controls when it first comes into sight: until then its members
// hold what they are told and apply it, in the same order, once the controls are made; a member
// that reads or drives a control makes them first.
#include "grids/DataManagementViews.h"
#include "model/ActivityBar.h"
#include "platform/OrderedDictionary.h"
#include "radio/ReadingWindow.h"
#include "views/DeviceProfileEditors.h"

#include <QIcon>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class EndModuleReader;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class clsDMObj;
class colSensors;

namespace platform {
class VbTimer;
}

// The progress bar shown over the status bar while a read runs; the readers move it.
class ViewProgressBar : public QProgressBar, public ActivityBar
{
public:
    using QProgressBar::QProgressBar;
    float Min() const override { return float(minimum()); }
    float Max() const override { return float(maximum()); }
    float Value() const override { return float(value()); }
    void setValue(float v) override { QProgressBar::setValue(int(v)); }
};

class DeviceView : public QWidget, public DMView, public ReadingWindow
{
    Q_OBJECT
public:
    struct Design
    {
        const char* moduleName;       // in error records
        const char* frameName;        // the frame's object name
        const char* profileProcedure; // the profile button's procedure in error records
        int width, height;            // twips
        // The progress bar over the status bar: left, top, width and height offsets; a height of
        // 0 keeps the designed top and height.
        int barTop, barShrink;
        bool frameLookToggles; // a frame click also flips its flat or raised look
        // The read and profile buttons' names, given before the translation, which keys the
        // texts of a later language switch by them.
        const char* pollName = "cmdPoll";
        const char* profileName = "cmdProfile";
    };
    // When the controls are made: with the view, or when it is first shown.
    enum class Making { AtOnce, OnSight };

    ~DeviceView() override;

    // Makes the controls now when they are not made yet, then applies what was held for them.
    void MakeControls();
    bool ControlsMade() const { return m_made; }

    QWidget* Widget() const override { return const_cast<DeviceView*>(this); }
    // What the reader reads for: the view itself.
    QObject* BoundControls() override { return this; }
    bool Utilise() const { return m_utilise; }
    void setUtilise(bool value) override { m_utilise = value; }
    // The name, followed by " (address)" when the address box is not empty.
    void setCaption(const QString& name) override;
    QString Caption() const;
    QString address() const;
    void setAddress(const QString& text) override;
    bool Selected() const override { return m_selected; }
    void setSelected(bool value) override;
    // A monitoring object that is no clsDMObj binds none.
    void setObjDM(const DMObjectRef& object) override;
    std::shared_ptr<clsDMObj> ObjDM() const { return m_objDM; }
    // The bound reader; an empty one of the family is made and kept when none is bound.
    std::shared_ptr<EndModuleReader> FamilyObject() override;
    void setFamilyObject(const std::shared_ptr<EndModuleReader>& reader) override;

    // Reads the module now; true when the values were read, stored and shown. A poll result of
    // the polling server is shown the same way (ShowStoredReading).
    bool Poll() override;
    void ShowResultsFromSensors(const std::shared_ptr<colSensors>& sensors) override;
    // Shows what fits and scrolls the rest once to its end and back; the whole text is the tip.
    void SetStatus(const QString& text) override;
    // The status as it shows now (the visible part while it scrolls).
    QString GetStatus() const override;
    QList<QWidget*> Controls() const;
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) override;
    void ChangeLanguage() override;

    // The paired meters and the counters: what the pulse meters (and, for the plain paired
    // meters, the data loggers and temperature modules) show; nothing for the other families.
    bool ShowPairedMateriels(const QString&, const QString&) override { return true; }
    void ShowPairedMateriels() override {}
    void InitializeCountersNames() override {}
    QString CountersVisible() const override { return {}; }
    QString CountersChecked() const override { return {}; }
    bool HideSelectedCounters() override { return true; }

    // What the tests and the panels read of the tile.
    QCheckBox* NameBox() const { return Made().m_chkName; }
    QFrame* Frame() const { return Made().m_frame; }
    QStatusBar* StatusBar() const { return Made().m_status; }
    QPushButton* PollButton() const { return Made().m_cmdPoll; }
    QPushButton* ProfileButton() const { return Made().m_cmdProfile; }
    ViewProgressBar* ProgressBar() const { return Made().m_progress; }
    platform::VbTimer* LabelsTimer() const { return Made().m_tmrLabels; }

signals:
    // The property-changed notification ("ReadOnly", "Utilise").
    void PropertyChanged(const QString& name);

protected:
    DeviceView(const Design& design, QWidget* parent, Making making);
    // Makes the controls now, or leaves them for the first showing.
    void Initialize();
    virtual void CreateValueControls(QWidget* area) = 0;
    // What the family places and names once the common controls are made and translated.
    virtual void FinishControls() {}
    // Before the controls are made: true once the call is held for them (the caller then does
    // nothing more). A view that holds too many calls makes its controls instead.
    bool Held(std::function<void()> call);
    // The view with its controls made, for a member that reads or drives them.
    DeviceView& Made() const;
    void showEvent(QShowEvent* event) override;
    // What the family sets before a read of the view's own.
    virtual void BeforeRead() {}
    // Shows a reading once it is stored, from the view's own read or, throughServer, from the
    // polling server's answer (the reader had no window then): the values of the sensors.
    virtual void ShowStoredReading(const std::shared_ptr<colSensors>& sensors, bool throughServer);
    virtual std::shared_ptr<EndModuleReader> NewFamilyObject() const = 0;
    // The values of a list with sensors.
    virtual void ShowValues(const colSensors& sensors) = 0;
    // A list without sensors: "No sensors detected" in the status.
    virtual void ShowNoSensors();
    virtual void OpenProfile() = 0;
    // The labels scrolled beside the status (their count of visible characters in their
    // "Visible" property).
    virtual QList<QWidget*> ScrolledLabels() const { return {}; }
    // One scrolling step of a label or the status; true when its round is complete.
    virtual bool ScrollStep(QWidget* control, qint32 visible);
    // The message box of an empty sensor list (the tank and temperature views).
    void ShowNoSensorsBox();
    // A run-time failure shown at once, recorded with this view's module name.
    void ShowFailure(int number, const QString& procedure) const;
    // Scrolls the text in a label when it is wider than the label.
    void SetScrolledLabel(QLabel* label, const QString& text);
    void StartScrolling();
    // The status of a read that ended well: "Last reading at:" and the time.
    void SetLastReadingStatus();
    static QString LastReadingText();
    QWidget* AddressLabel() const;
    QWidget* AddressBox() const;
    // The style's standard icon, made once per style for every view: the style reads its images
    // each time it is asked.
    QIcon StandardIcon(QStyle::StandardPixmap pixmap) const;
    QFrame* m_frame = nullptr;
    QWidget* m_valueArea = nullptr;
    std::shared_ptr<EndModuleReader> m_reader;
    std::shared_ptr<clsDMObj> m_objDM;
    // The object a view bound to none of its module's reads through.
    std::shared_ptr<clsDMObj> m_ownObjDM;

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FrameClick();
    void OnLabelsTimer();
    void OnGotPollResult();
    // The monitoring object's stored reading shown, then its message (the time of the read).
    void ShowObjectReading(clsDMObj& object, bool throughServer);
    // The monitoring object the query goes through: the bound one when it holds this view's
    // reader, else one of the view's own.
    clsDMObj& ReadingObject();
    void OnProfileClick();

    Design m_design;
    Making m_making;
    bool m_made = false;
    bool m_applyingHeld = false;
    std::vector<std::function<void()>> m_held;
    QCheckBox* m_chkName = nullptr;
    QLabel* m_lblAddress = nullptr;
    QLineEdit* m_txtAddress = nullptr;
    QPushButton* m_cmdPoll = nullptr;
    QPushButton* m_cmdProfile = nullptr;
    QStatusBar* m_status = nullptr;
    ViewProgressBar* m_progress = nullptr;
    platform::VbTimer* m_tmrLabels = nullptr;
    bool m_utilise = false;
    bool m_selected = false;
    bool m_applyingSelection = false;
    bool m_readOnly = false;
    qint16 m_statusVisible = 0;
    platform::OrderedDictionary m_captions;
    platform::OrderedDictionary m_toolTips;
};
