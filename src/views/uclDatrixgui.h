#pragma once
// The device view of a data-logger module: for each letter A to D the state of the input (A-D)
// and of the output with the same number (E-H) as two toggles; pressing an output switches it on
// the module.
#include "views/DeviceView.h"

class clsDatrix;
class QLabel;

namespace platform {
class Toggle;
}

class uclDatrixgui : public DeviceView
{
    Q_OBJECT
public:
    explicit uclDatrixgui(QWidget* parent = nullptr, Making making = Making::AtOnce);

    std::shared_ptr<clsDatrix> Datrix();
    void setDatrix(const std::shared_ptr<clsDatrix>& reader);
    // The states of one letter pair: the input from the first digit, the output from the last
    // ("0" off, any other digit on); false (type mismatch) for an empty text or another character.
    bool setEntry(int letter, const QString& text, vb::Err* err = nullptr);
    // The two states as words, input first ("TrueFalse").
    QString Entry(int letter) const;
    bool setAEntry(const QString& text, vb::Err* err = nullptr) { return setEntry(0, text, err); }
    QString AEntry() const { return Entry(0); }
    bool setBEntry(const QString& text, vb::Err* err = nullptr) { return setEntry(1, text, err); }
    QString BEntry() const { return Entry(1); }
    bool setCEntry(const QString& text, vb::Err* err = nullptr) { return setEntry(2, text, err); }
    QString CEntry() const { return Entry(2); }
    bool setDEntry(const QString& text, vb::Err* err = nullptr) { return setEntry(3, text, err); }
    QString DEntry() const { return Entry(3); }
    // The toggles of the letters that have a paired meter: A-D inputs, E-H outputs.
    void ShowPairedMateriels() override;
    using DeviceView::ShowPairedMateriels;

    // Element 0 the input of the letter, element 1 its output.
    platform::Toggle* Toggle(int letter, int element) const
    {
        Made();
        return m_toggles[letter][element];
    }

protected:
    void CreateValueControls(QWidget* area) override;
    void FinishControls() override;
    std::shared_ptr<EndModuleReader> NewFamilyObject() const override;
    void ShowValues(const colSensors& sensors) override;
    void ShowNoSensors() override {}
    void OpenProfile() override;

private:
    void OnMouseDown(int letter, int element);
    void OnMouseUp(int letter, int element);

    platform::Toggle* m_toggles[4][2] = {};
    bool m_writeRefused = false;
};
