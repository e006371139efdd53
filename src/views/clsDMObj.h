#pragma once
// The monitoring object of one end module of a data-management panel: it lives whether or not the
// module's device view is loaded, keeps the module's reader, the view's band and selection, the
// status text and counter flags, and reads the module itself or takes in an asynchronous answer.
#include "radio/PollMaster.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class EndModuleReader;
class clsModuleFinal;
class colSensors;

class clsDMObj : public QObject, public PollMaster
{
    Q_OBJECT
public:
    clsDMObj() = default;
    ~clsDMObj() override;

    // Keeps the reader and the control index, becomes the reader's monitoring object and lays
    // out the counter flags of the module's family.
    void Init(const std::shared_ptr<EndModuleReader>& reader, qint32 controlIndex);

    std::shared_ptr<EndModuleReader> LumoX() const { return m_reader; }
    std::shared_ptr<clsModuleFinal> ModuleFinal() const;
    QString AdresseRadio() const;
    qint32 controlIndex() const { return m_controlIndex; }
    // "k" and the control index: the key in the panel's collection.
    QString ColKey() const { return QStringLiteral("k") + QString::number(m_controlIndex); }

    // The band of the view in the scrolled area, in twips.
    double Left() const { return m_left; }
    void setLeft(double value) { m_left = value; }
    double Top() const { return m_top; }
    void setTop(double value) { m_top = value; }
    double Height() const { return m_height; }
    void setHeight(double value) { m_height = value; }
    // Whether a view instance belongs on the band: index 0 always; otherwise a band reaching down
    // to 300 twips above the window and not starting below its bottom.
    bool ControlIsVisible(double scrollTop, double windowHeight) const;
    bool ControlTopIsVisible(double scrollTop, double windowHeight) const;

    bool HasControl() const { return m_hasControl; }
    void setHasControl(bool value) { m_hasControl = value; }
    bool Selected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }
    QString StatusMessage() const { return m_statusMessage; }
    void setStatusMessage(const QString& text) { m_statusMessage = text; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }

    // The counter inputs: 4 for a pulse meter, 8 for a data logger, 2 for a temperature module,
    // none for the other families (whose counter members do nothing).
    int CounterCount() const { return m_visible.size(); }
    void ShowCounters();
    void HideSelectedCounters();
    // One character per counter, input A first: "1" set, "0" clear.
    QString CountersVisible() const { return flagText(m_visible); }
    void setCountersVisible(const QString& flags) { readFlags(flags, m_visible); }
    QString CountersChecked() const { return flagText(m_checked); }
    void setCountersChecked(const QString& flags) { readFlags(flags, m_checked); }
    bool CounterVisible(int index) const
    {
        return index >= 1 && index <= m_visible.size() && m_visible[index - 1];
    }
    bool CounterChecked(int index) const
    {
        return index >= 1 && index <= m_checked.size() && m_checked[index - 1];
    }

    // Reads the module: true when it was read and its results stored, or when it was handed to
    // the polling server (polled stays false until the answer arrives).
    bool Poll(bool asynchronous);
    // The answer of an asynchronous read: empty when the reader parsed it, else the failure.
    void GetPollResult(const QString& strError) override;
    bool Polled() const { return m_polled; }
    void setPolled(bool value) { m_polled = value; }
    QString PollMessage() const { return m_pollMessage; }
    std::shared_ptr<colSensors> Sensors() const { return m_sensors; }
    void setSensors(const std::shared_ptr<colSensors>& sensors) { m_sensors = sensors; }

signals:
    void GotPollResult();
    // The ShowCounters event (the method of that name is the one above).
    void ShowCountersEvent();

private:
    void CreateCounters();
    // Stores the reader's readings; on success the sensors and "Last reading at:" are taken. In a
    // background pass a value that is no number is a polling error of the module, not a window.
    bool StoreReadings(bool background);
    static QString flagText(const QVector<bool>& flags);
    static void readFlags(const QString& text, QVector<bool>& flags);

    std::shared_ptr<EndModuleReader> m_reader;
    qint32 m_controlIndex = 0;
    double m_left = 0;
    double m_top = 0;
    double m_height = 0;
    bool m_readOnly = false;
    bool m_hasControl = false;
    bool m_selected = false;
    bool m_polled = false;
    QString m_pollMessage;
    QVector<bool> m_checked;
    QVector<bool> m_visible;
    std::shared_ptr<colSensors> m_sensors;
    QString m_statusMessage;
};
