#pragma once
// Drives the progress window of one long operation: start it with a name, set the number of
// steps, advance one step at a time (a step lets the pending window messages through, so that the
// windows stay painted and Stop can be clicked; within 40 ms of the last let-through only the last
// step does) and end it. Nested treatments use one object and one window each.
#include <QPointer>
#include <QString>

class frmTreatment;

class clsProcessTreatment
{
public:
    clsProcessTreatment();
    // A window still open when the treatment is dropped is closed with it.
    ~clsProcessTreatment();
    clsProcessTreatment(const clsProcessTreatment&) = delete;
    clsProcessTreatment& operator=(const clsProcessTreatment&) = delete;

    QString TreatmentName() const { return m_TreatmentName; }

    // Opens a new progress window whose message is the name and " (Waiting for initialization !)";
    // the bar is hidden until InitPrgBar.
    bool StartTreatment(const QString& name);
    // Prepares the bar for steps steps (0 keeps it hidden); the Stop button shows only with showStop.
    void InitPrgBar(qint32 steps, bool showStop = false);
    // Every occurrence of the old name in the message (letter case counting) becomes the new one.
    void ChangeTreatmentName(const QString& name);
    // One step, never beyond the bar's maximum.
    void IncTreatment();
    void EndTreatment();

private:
    void setTreatmentName(const QString& name) { m_TreatmentName = name; }

    QString m_TreatmentName;
    QPointer<frmTreatment> m_window;
    qint64 m_lastLetThrough = -1; // clock ticks of the last step that let messages through
};
