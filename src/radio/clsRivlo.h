#pragma once
// The reader of a pulse-meter module: up to four counter inputs A to D, their pulse weights and
// their indexes, read at once through the pulse-meter driver or handed to the polling server.
//
// The KEPL and NBX2 editions (told apart by the device type code of the address) are read with
// the frame commands of their description files; until the frame engine is there, their reads
// fail with error 429.
#include "radio/EndModuleReader.h"

class colMdlPulseWeight;

class clsRivlo : public EndModuleReader
{
public:
    clsRivlo();

    // Reads the pulse weights of the inputs; false with strError filled (or after message 20839
    // for a unit the program does not use). Nothing is sent while the inputs are unknown.
    bool ReadPulseWeightFromModule(QString& strError, QObject* window = nullptr);
    // Reads the indexes: the inputs and pulse weights first while they are not known (the pulse
    // weights always), then two indexes (GetIndex, module type 1) or four (GetGlobalIndex, module
    // type 2 for the polling server) by the number of inputs.
    QString ReadDataFromEquipement(ActivityBar* indicator, bool asynchronous,
                                   QObject* window = nullptr) override;
    // Stored results; the index readings are scaled by the pulse weight of their input.
    std::shared_ptr<colSensors> LoadResults(const QDateTime& from, const QDateTime& to,
                                            qint32 kind = 0) override;
    // The newest stored values as numbers, with no pulse weight applied.
    std::shared_ptr<colSensors> LoadLastResult() override;

    using EndModuleReader::HighThreshold;
    using EndModuleReader::LowThreshold;
    using EndModuleReader::setHighThreshold;
    using EndModuleReader::setLowThreshold;

    bool isKEPL() const;
    bool isNBX2() const;
    bool SupportsTraming() const { return isKEPL() || isNBX2(); }

    // The number of inputs as the profile's operating mode gives it; 0 while it is not read.
    quint8 NbCounters() const;
    bool NbCountersOK() const { return NbCounters() != 0; }
    // The inputs' pulse weights as the profile's pulse-weight section holds them.
    std::shared_ptr<colMdlPulseWeight> PulseWeights() const;
    // At least one pulse weight, the first one read (a weight never read has the unit 20).
    bool PulseWeightsOK() const;

protected:
    void m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue) override;

private:
    bool read(ActivityBar* indicator, bool asynchronous, QObject* window, QString& result, vb::Err& err);
    bool ReadNbCountersFromModule(QString& strError, QObject* window);
    // The sensor list from an index answer; false with err on an answer that is no XML.
    bool UpdateIndexesFromFields(const QString& answer, ActivityBar* indicator, vb::Err& err);
    bool scalePulseWeights(colSensors& sensors, vb::Err& err) const;
};
