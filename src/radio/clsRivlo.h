#pragma once
// The reader of a pulse-meter module: up to four counter inputs A to D, their pulse weights and
// their indexes, read at once or handed to the polling server, and the indexes written.
//
// Three kinds, by the device type code of the address: the KEPL edition (80, 81, 86) and the NBX2
// edition (96, 97, 101, 102) are talked to with the described commands of their frame-description
// files ("rivloKEPL.xml", "rivloNBX2.xml") through the frame engine (radio/FrameEngine.h); any
// other module through the pulse-meter driver. Every member that differs by kind asks isKEPL and
// isNBX2 at the time of the call.
//
// The class is split by what it does: the reads, inputs and pulse weights (clsRivlo.cpp), the
// frame commands and field model (clsRivloFrames.cpp) and the index writing (clsRivloIndexes.cpp).
#include "radio/EndModuleReader.h"
#include "radio/FrameEngine.h"

#include <QVariantList>

#include <optional>

class clsPulseWeight;
class colMdlPulseWeight;

class clsRivlo : public EndModuleReader, public FrameCommandObject
{
public:
    clsRivlo();
    ~clsRivlo() override;

    // --- Reads ---
    // Reads the pulse weights of the inputs; false with strError filled (or after message 20839
    // for a unit the program does not use). Nothing is sent while the inputs are unknown. An
    // edition's read is true once its command ran; PulseWeightsOK then says what it gave.
    bool ReadPulseWeightFromModule(QString& strError, ReadingWindow* window = nullptr);
    // Reads the indexes: a plain or NBX2 module reads its inputs while they are not known and its
    // pulse weights every time, then two indexes or four by the number of inputs (GetIndex or
    // GetGlobalIndex; a KEPL module always "GetIndex"). Asynchronously the polling server gets the
    // module type 1 or 2, or for an edition the request frame as a raw-frame poll (type 0).
    QString ReadDataFromEquipement(ActivityBar* indicator, bool asynchronous,
                                   ReadingWindow* window = nullptr) override;
    // Writes the indexes in values (item 1 input A): a plain module through the driver's index
    // request ("4294967295" leaves an input alone), an edition with "SetIndex" and the mask of the
    // items that are not -1. Empty on success, the sensor list then holding the values written to
    // inputs the module has; otherwise the failure's text.
    QString WriteIndexes(ActivityBar* indicator, const QVariantList& values, ReadingWindow* window = nullptr);

    // Stored results; the index readings are scaled by the pulse weight of their input.
    std::shared_ptr<colSensors> LoadResults(const QDateTime& from, const QDateTime& to,
                                            qint32 kind = 0) override;
    // The same values one at a time, the index readings scaled as LoadResults scales them (the
    // reading's number, scaled set).
    bool LoadReadings(const QDateTime& from, const QDateTime& to, qint32 kind,
                      const std::function<bool(mdlDatabaseFunctions::StoredReading&)>& visit) override;
    // The newest stored values as numbers, with no pulse weight applied.
    std::shared_ptr<colSensors> LoadLastResult() override;

    // The thresholds by input, keys "A" to "D"; an edition's are first rebuilt from its fields
    // "HighLeakA".. "HighLeakD" ("LowLeakA".. for the low ones), always four.
    std::shared_ptr<ThresholdTexts> HighThreshold();
    std::shared_ptr<ThresholdTexts> LowThreshold();
    using EndModuleReader::setHighThreshold;
    using EndModuleReader::setLowThreshold;

    // --- Kinds ---
    bool isKEPL() const;
    bool isNBX2() const override;
    bool SupportsTraming() const { return isKEPL() || isNBX2(); }
    // A KEPL module whose stored profile code is "01" (pulse inputs), or another code (encoders);
    // false for any other module.
    bool isKEPLPulse() const;
    bool isKEPLEncoder() const;
    // "pulse" or "encoder" for KEPL by the profile code, "pulse" for NBX2; error 654 (text 30002)
    // for a module that is not frame-driven, with an empty text.
    QString GetModuleProfile(vb::Err* err = nullptr) const;

    // --- Inputs and pulse weights ---
    // An edition: the field "NbCounters" plus 1 (it holds the inputs less one), 0 while it has no
    // raw value, at most 2 on a KEPL encoder module. A plain module: the profile's operating mode.
    quint8 NbCounters() const;
    bool NbCountersOK() const { return NbCounters() != 0; }
    // An edition's count once its field was read; a plain module's once its profile's operating
    // mode was read.
    int KnownInputs() const override;
    // An edition's stored results are read through its operating mode: without one there is
    // nothing to read them with.
    bool HasReadableResults() const override;
    // An edition: built anew at each call from the fields "UnitA"/"ValueA".. for the first
    // NbCounters inputs, up to the first whose unit has no raw value. A plain module: the profile's
    // pulse-weight section.
    std::shared_ptr<colMdlPulseWeight> PulseWeights() const;
    // At least one pulse weight, the first one read (a weight never read has the unit 20).
    bool PulseWeightsOK() const;

    // --- Frame commands and field model ---
    // FrameCommandObject
    QString address() const override { return EndModuleReader::address(); }
    QString ConfigXML_Path() const override;
    QString CheminRepeteurs() const override { return EndModuleReader::CheminRepeteurs(); }
    // The field model and the description file's dictionaries, built first when they wait for
    // their first use.
    std::shared_ptr<colFields> Fields() const override;
    void setFields(const std::shared_ptr<colFields>& fields) override;
    clsRivlo* AsPulseMeterReader() override { return this; }

    std::shared_ptr<colModuleEnumerations> Enumerations() const;
    std::shared_ptr<platform::OrderedDictionary> Descriptions() const;

    // Chooses the description file by kind; an edition's file gives the three dictionaries for the
    // module's profile (a file that does not load shows text 30003), then the stored values are
    // copied into the fields. False when a failure was shown.
    bool InitFields();
    // Leaves InitFields to the first member that reads the description file's path, the fields or
    // the dictionaries (a view, a read, a poll's answer, a command, the thresholds, the inputs):
    // the fields are filled from the stored record as it is then, and what that shows is shown
    // then.
    void InitFieldsOnFirstUse() { m_fieldsPending = true; }
    // False while InitFields waits for the first use.
    bool FieldsBuilt() const { return !m_fieldsPending; }
    // Runs one named command: the editions' log readers by name, "SetFourInputsLeaks" of an NBX2
    // module as its low and high leak commands, any other as the described command of that name.
    // A command whose name begins with "set" (any case) sends the values of the window's bound
    // controls. Once it succeeded the values go to the stored records and the window shows the
    // fields. values is created when null. With confirmed, a set command sends those fields
    // instead of the bound controls.
    bool Execute(const QString& command, QString& strError, QObject* window,
                 const platform::OrderedDictionary* parameters, std::shared_ptr<FrameValueList>& values,
                 const std::shared_ptr<colFields>& confirmed = nullptr);
    bool Execute(const QString& command, QString& strError, QObject* window = nullptr,
                 const platform::OrderedDictionary* parameters = nullptr);
    // Runs a set command with the fields the user confirmed, taken when they said yes, instead of
    // the window's bound controls as they are when the frame is built; the window then shows what
    // the module took.
    bool ExecuteConfirmed(const QString& command, const std::shared_ptr<colFields>& confirmed,
                          QString& strError, QObject* window, const platform::OrderedDictionary* parameters);
    // The command's request frame from a copy of the fields, without sending it. strError is not
    // cleared first: the result is true when it is empty afterwards.
    bool GetFunctionFrame(const QString& command, QString& frame, QString& strError,
                          const platform::OrderedDictionary* parameters = nullptr);
    // Called while an answer is decoded when it changed the field "Profile": a profile code other
    // than the stored one is stored and the fields rebuilt for it; the raw "OperationMode" and
    // "Profile" values are kept; a device view or KEPL profile editor is prepared again.
    void UpdateKEPLProfile(QObject* window);
    // The raw value of the field at offset E7 (the profile byte); empty without one.
    QString GetProfile() const;
    // The command last handed to the polling server, whose answer the next poll event carries.
    const QString& PendingCommand() const { return m_pendingCommand; }

protected:
    void m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue) override;

private:
    // clsRivlo.cpp
    bool read(ActivityBar* indicator, bool asynchronous, ReadingWindow* window, QString& result,
              vb::Err& err);
    bool registerRead(quint8 n, QString& error, QString& result, vb::Err& err);
    bool ReadNbCountersFromModule(QString& strError, ReadingWindow* window);
    bool readPlainPulseWeights(quint8 n, QString& strError);
    // The sensor list from an index answer (a plain module's) or from the field "Index" (an
    // edition's); false with err on a plain answer that is no XML.
    bool UpdateIndexesFromFields(const QString& answer, ActivityBar* indicator, vb::Err& err);
    bool editionIndexes(QString (&values)[4], vb::Err& err) const;
    bool scalePulseWeights(colSensors& sensors, vb::Err& err) const;
    // One reading's value scaled by the weight, the factor worked out at the first number of its
    // input; false with err when a reading that must be a number is none.
    static bool scaledValue(const clsPulseWeight& weight, qint16 origin, const QString& value,
                            std::optional<double>& factor, std::optional<double>& scaled, vb::Err& err);
    std::shared_ptr<ThresholdTexts> editionThresholds(const char* prefix, vb::Err& err) const;

    // clsRivloFrames.cpp
    // The working fields: the confirmed ones when given, else a set command's window read into a
    // copy of the fields, else a copy of the fields.
    bool runCommand(FrameEngine& engine, const QString& command, QString& strError, QObject*& window,
                    const platform::OrderedDictionary* parameters, FrameValueList& values, vb::Err& err,
                    const std::shared_ptr<colFields>& confirmed = nullptr);
    FrameEdition Edition() const { return isKEPL() ? FrameEdition::KEPL : FrameEdition::NBX2; }
    void showFailure(const vb::Err& err, const QString& procedure) const;

    // clsRivloIndexes.cpp
    bool writeIndexes(ActivityBar* indicator, QVariantList values, ReadingWindow* window, QString& result,
                      vb::Err& err);
    QString plainRequest(const QVariantList& values, quint8 n) const;
    bool writePlainIndexes(QString request, QVariantList& values, bool& success, QString& error,
                           vb::Err& err);
    bool writeEditionIndexes(const QVariantList& values, ReadingWindow* window, bool& success, QString& error,
                             vb::Err& err);

    // The window whose bound controls the frame commands use; none without a window.
    static QObject* boundControls(ReadingWindow* window);
    // Runs InitFields when it waits for the first use.
    void buildPendingFields() const;

    QString m_configXmlPath;
    bool m_fieldsPending = false;
    std::shared_ptr<colFields> m_fields;
    std::shared_ptr<colModuleEnumerations> m_enumerations;
    std::shared_ptr<platform::OrderedDictionary> m_descriptions;
    QString m_pendingCommand;
};
