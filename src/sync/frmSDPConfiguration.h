#pragma once
// The SDP parameters of several repeaters, or of several end modules, edited in one go: Display
// shows the devices' values (a value they disagree on as the default in the mixed look) modally;
// OK checks the fields, copies them into every record, writes each device over the radio, stores
// every record and closes the window.
#include "model/clsObject.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ViewProgressBar;

class frmSDPConfiguration : public QDialog
{
    Q_OBJECT
public:
    explicit frmSDPConfiguration(QWidget* parent = nullptr);
    ~frmSDPConfiguration() override;

    // The records are clsRepeteur or clsModuleFinal; the window keeps them for the write.
    void Display(const QList<ObjectRef>& devices);

    // The three looks of a field.
    enum class Look { Normal, Mixed, Refused };
    static Look LookOf(const QLineEdit* field);

    QGroupBox* gbtInitialSearch = nullptr;
    QRadioButton* obtRealRoot = nullptr;
    QRadioButton* obtRepeaterTMPRoot = nullptr;
    QLineEdit* tbxFMinQoS = nullptr;
    QLineEdit* tbxFMaxTry = nullptr;
    QLineEdit* tbxFRssiStep = nullptr;
    QLineEdit* tbxUMinQoS = nullptr;
    QLineEdit* tbxUMaxTry = nullptr;
    QLineEdit* tbxURssiStep = nullptr;
    QLineEdit* tbxMaxHop = nullptr;
    QLineEdit* tbxMaxRoutedDevices = nullptr;
    QLineEdit* tbxCheckAlivePeriod = nullptr;
    QLineEdit* tbxClassOfDevice = nullptr;
    QPushButton* cmdSetSDPInitialisation = nullptr;
    ViewProgressBar* pbProgressBar1 = nullptr;

    // The ten fields in the order of the checks and of the records' members.
    QList<QLineEdit*> Fields() const { return m_fields; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowValues(const QList<ObjectRef>& devices);
    bool CheckValues(QLineEdit*& failing);
    bool LoadFormDataToModulesCollection();
    qint16 UpdateModulesCollectionOnModules();
    bool UpdateModulesCollectionInDB();
    void cmdSetSDPInitialisation_Click();
    void Refuse(QLineEdit* field);
    void EndWrite();

    QList<QLineEdit*> m_fields;
    QList<ObjectRef> m_devices;
};
