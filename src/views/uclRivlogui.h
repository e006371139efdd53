#pragma once
// The device view of a pulse-meter module: one counter per input A to D with the paired meter's
// reference, the volume on an odometer (index times pulse weight), the pulse weight and its unit,
// and a box for the index to write. Counters show by the paired meters and the visible flags,
// tick for hiding, and hide above the number of inputs the module reports.
#include "radio/PulseMeterView.h"
#include "views/DeviceView.h"

class QComboBox;
class QLineEdit;
class clsRivlo;

namespace platform {
class Odometer;
}

class uclRivlogui : public DeviceView, public PulseMeterView
{
    Q_OBJECT
public:
    static constexpr int kCounters = 4;

    explicit uclRivlogui(QWidget* parent = nullptr, Making making = Making::AtOnce);

    std::shared_ptr<clsRivlo> Rivlo();
    // Binds the module; the write button is disabled for device type 103, and the bound controls
    // of an edition's module are prepared for its profile.
    void setRivlo(const std::shared_ptr<clsRivlo>& reader);
    // The panels bind the module as any view's: a reader that is no pulse meter binds none.
    void setFamilyObject(const std::shared_ptr<EndModuleReader>& reader) override;
    PulseMeterView* PulseMeter() override { return this; }
    // Every counter whose box is ticked is hidden; true.
    bool HideSelectedCounters() override;
    // Shows the counters of the paired meters on A to D whose flag in visible is "1"; ticks the
    // boxes by checked. False after the error window, for a flag that is missing or no number.
    bool ShowPairedMateriels(const QString& visible, const QString& checked) override;
    using DeviceView::ShowPairedMateriels;
    QString CountersVisible() const override;
    QString CountersChecked() const override;
    // The counter captions "A - " and the meter's reference, scrolled when too long.
    void InitializeCountersNames() override;
    void HideCounter(int index) override;
    // The indexes to write, one item per index box A to D: the number the user typed or pasted
    // into a box that is itself visible, else the marker of an input left alone ("4294967295" for
    // a plain module, -1 for an edition). False, after a refusal naming the box and the counts it
    // takes, when such a box holds anything but a whole index.
    bool IndexesToWrite(QVariantList& values);
    // The name a refusal gives index box i: the key's caption and the input's.
    static QString IndexBoxName(int i);
    // The question naming the module and each index to write; true on Yes. With no index to
    // write, a message says so and the result is false.
    bool ConfirmIndexes(const QVariantList& values);
    // The write button: once confirmed, the indexes typed go to the module, the readings written
    // are stored and the status shows the time, or the writer's failure text.
    void WriteIndexes();
    // The tagged controls shown, filled and described for the module's profile; a KEPL pulse
    // module then writes indexes with whole-number odometers, a KEPL encoder module takes none.
    bool SetInFormXMLValues() override;
    void setObjDM(const DMObjectRef& object) override;
    // The write button's tip, the language's text itself, follows the switch too.
    void ChangeLanguage() override;

    QWidget* Counter(int i) const { return made().m_counter[i]; }
    QCheckBox* CounterBox(int i) const { return made().m_chk[i]; }
    QPushButton* HideButton(int i) const { return made().m_hide[i]; }
    QLineEdit* IndexBox(int i) const { return made().m_index[i]; }
    QLineEdit* PulseWeightBox(int i) const { return made().m_weight[i]; }
    platform::Odometer* OdometerAt(int i) const { return made().m_odometer[i]; }
    QLabel* UnitLabel(int i) const { return made().m_unitLabel[i]; }
    QComboBox* UnitList(int i) const { return made().m_unit[i]; }
    QPushButton* WriteButton() const { return made().m_write; }
    // The note under an index box that said why a key was dropped; null before the first.
    QLabel* IndexNote() const { return made().m_indexNote; }

protected:
    void CreateValueControls(QWidget* area) override;
    void FinishControls() override;
    // The index boxes at "0" and the pulse-meter command "GetIndex" before a read.
    void BeforeRead() override;
    // A plain module's values from its sensors; an edition's fields, which fill the bound controls
    // (a read of the view's own has filled them already), then the counters above its inputs hidden.
    void ShowStoredReading(const std::shared_ptr<colSensors>& sensors, bool throughServer) override;
    std::shared_ptr<EndModuleReader> NewFamilyObject() const override;
    void ShowValues(const colSensors& sensors) override;
    void ShowNoSensors() override { ShowNoSensorsBox(); }
    void OpenProfile() override;
    QList<QWidget*> ScrolledLabels() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const uclRivlogui& made() const
    {
        Made();
        return *this;
    }
    void RefuseIndex(QLineEdit* box);
    void NoteRefusedKey(QLineEdit* box);
    // The place of an index box among the four; kCounters for any other object.
    int IndexOf(const QObject* box) const;
    void HideUnusedCounters(int inputs);
    void ShowFields(clsRivlo& reader);
    // The weight of input i (0 based) when the module has one.
    bool PulseWeightOf(int i, double& weight);
    void OnIndexChanged(int i);
    bool previewIndex(int i, vb::Err& err);
    void OnPulseWeightChanged(int i);
    void OnUnitChanged(int i);
    void OnShowCounters();

    QWidget* m_counter[kCounters] = {};
    QCheckBox* m_chk[kCounters] = {};
    QPushButton* m_hide[kCounters] = {};
    QLineEdit* m_index[kCounters] = {};
    QLineEdit* m_weight[kCounters] = {};
    platform::Odometer* m_odometer[kCounters] = {};
    QLabel* m_unitLabel[kCounters] = {};
    QComboBox* m_unit[kCounters] = {};
    QPushButton* m_write = nullptr;
    QLabel* m_indexNote = nullptr;
    QLineEdit* m_notedBox = nullptr;
};
