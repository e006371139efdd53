#pragma once
// The monitoring object of one end module of a data-management panel: it lives whether or not the
// module's device view is loaded, keeps the module's reader, the view's band and selection, the
// status text and counter flags, and reads the module itself or takes in an asynchronous answer.
// It is the panels' DMObject.
#include "grids/DataManagementViews.h"
#include "radio/PollMaster.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class ActivityBar;
class EndModuleReader;
class ReadingWindow;
class clsModuleFinal;
class colSensors;

class clsDMObj : public QObject, public PollMaster, public DMObject
{
    Q_OBJECT
public:
    clsDMObj() = default;
    ~clsDMObj() override;

    // "Last reading at:" and now, in the language's forms.
    static QString LastReadingText();

    // Keeps the reader and the control index, becomes the reader's monitoring object and lays
    // out the counter flags of the module's family.
    void Init(const std::shared_ptr<EndModuleReader>& reader, qint32 controlIndex);

    std::shared_ptr<EndModuleReader> LumoX() const override { return m_reader; }
    std::shared_ptr<clsModuleFinal> ModuleFinal() const override;
    QString AdresseRadio() const override;
    qint32 controlIndex() const override { return m_controlIndex; }
    // "k" and the control index: the key in the panel's collection.
    QString ColKey() const override { return QStringLiteral("k") + QString::number(m_controlIndex); }
    int PanelRow() const override { return m_panelRow; }
    void setPanelRow(int row) override { m_panelRow = row; }

    // The band of the view in the scrolled area, in twips.
    double Left() const override { return m_left; }
    void setLeft(double value) override { m_left = value; }
    double Top() const override { return m_top; }
    void setTop(double value) override { m_top = value; }
    double Height() const override { return m_height; }
    void setHeight(double value) override { m_height = value; }
    // Whether a view instance belongs on the band: index 0 always; otherwise a band reaching down
    // to 300 twips above the window and not starting below its bottom.
    bool ControlIsVisible(double scrollTop, double windowHeight) const override;
    bool ControlTopIsVisible(double scrollTop, double windowHeight) const;

    bool HasControl() const override { return m_hasControl; }
    void setHasControl(bool value) override { m_hasControl = value; }
    bool Selected() const override { return m_selected; }
    void setSelected(bool value) override { m_selected = value; }
    QString StatusMessage() const override { return m_statusMessage; }
    void setStatusMessage(const QString& text) override { m_statusMessage = text; }
    bool ReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool value) override { m_readOnly = value; }

    // The counter inputs: 4 for a pulse meter, 8 for a data logger, 2 for a temperature module,
    // none for the other families (whose counter members do nothing).
    int CounterCount() const { return m_visible.size(); }
    void ShowCounters() override;
    void HideSelectedCounters() override;
    // One character per counter, input A first: "1" set, "0" clear.
    QString CountersVisible() const override { return flagText(m_visible); }
    void setCountersVisible(const QString& flags) override { readFlags(flags, m_visible); }
    QString CountersChecked() const override { return flagText(m_checked); }
    void setCountersChecked(const QString& flags) override { readFlags(flags, m_checked); }
    bool CounterVisible(int index) const
    {
        return index >= 1 && index <= m_visible.size() && m_visible[index - 1];
    }
    bool CounterChecked(int index) const
    {
        return index >= 1 && index <= m_checked.size() && m_checked[index - 1];
    }

    // Reads the module: true when it was read and its results stored, or when it was handed to
    // the polling server (polled stays false until the answer arrives). A pulse meter found with
    // fewer inputs than counters has the others' visible flags cleared and says so (ShowCounters).
    bool Poll(bool asynchronous) override;
    // The query of the module's view: read now, with the view's bar and its bound controls, and
    // stored as a poll's reading. True when read and stored; the poll message is then "Last
    // reading at:" and the time, after a failed read the reader's text, after a failed store
    // empty (the store said why). The view hides its own counters: no ShowCounters.
    bool Query(ActivityBar* bar, ReadingWindow* window);
    // The answer of an asynchronous read: empty when the reader parsed it, else the failure.
    void GetPollResult(const QString& strError) override;
    bool Polled() const override { return m_polled; }
    void setPolled(bool value) { m_polled = value; }
    QString PollMessage() const override { return m_pollMessage; }
    // Whether the last read ended stored: its sensors are then the ones to show.
    bool Stored() const { return m_stored; }
    std::shared_ptr<colSensors> Sensors() const override { return m_sensors; }
    void setSensors(const std::shared_ptr<colSensors>& sensors) override { m_sensors = sensors; }
    PollMaster* Master() override { return this; }

signals:
    void GotPollResult();
    // The ShowCounters event (the method of that name is the one above).
    void ShowCountersEvent();

private:
    // The one read of the module, then its store (the pending marker stores nothing).
    bool Read(ActivityBar* bar, bool asynchronous, ReadingWindow* window);
    void CreateCounters();
    // Stores the reader's readings; on success the sensors and "Last reading at:" are taken. In a
    // background pass nothing the pass reports opens a window (PolledReadingStore): what kept the
    // reading out becomes the poll message, or a value that is no number the module's polling error.
    bool StoreReadings(bool background);
    static QString flagText(const QVector<bool>& flags);
    static void readFlags(const QString& text, QVector<bool>& flags);

    std::shared_ptr<EndModuleReader> m_reader;
    qint32 m_controlIndex = 0;
    int m_panelRow = -1;
    double m_left = 0;
    double m_top = 0;
    double m_height = 0;
    bool m_readOnly = false;
    bool m_hasControl = false;
    bool m_selected = false;
    bool m_polled = false;
    bool m_stored = false;
    QString m_pollMessage;
    QVector<bool> m_checked;
    QVector<bool> m_visible;
    std::shared_ptr<colSensors> m_sensors;
    QString m_statusMessage;
};
