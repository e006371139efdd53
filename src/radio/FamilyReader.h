#pragma once
// The read shared by the sensor, temperature, tank and data-logger readers: at once through the
// family's driver, or handed to the family's polling-server factory. The families differ only in
// the row each reader class gives (FamilyReaderRow).
#include "radio/EndModuleReader.h"
#include "radio/ReaderAnswerParsers.h"
#include "radio/clsPoll.h"

struct FamilyReaderRow
{
    const char* className;
    mdlGlobalVars::PollFamily family;
    asyncModuleType moduleType;
    // The family's read operation on the driver the holder lends (set up anew for the call); false
    // when the holder has no driver to lend.
    bool (*read)(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    const char* request; // the request text the driver replaces by its answer
    ReaderAnswerParsers::Parser parse;
    bool withThresholds;
    // Progress-bar steps around the read (the parser moves the bar on its own).
    bool resetBeforeNameCheck;
    qint16 beforeNameCheck;
    qint16 afterNameCheck;
    qint16 afterExchange;
    bool fillAfterParse;
    // A failure inside the read is shown in a message box instead of the error window.
    bool failureInMessageBox;
};

// The read of both sensor families (0-5 V and 4-20 mA): GetValue of the sensor driver.
bool ReadSensorValue(const QString& address, const QString& path, QString& xml, QString& error,
                     bool& success);

class FamilyReader : public EndModuleReader
{
public:
    QString ReadDataFromEquipement(ActivityBar* bar, bool asynchronous,
                                   ReadingWindow* window = nullptr) override;

protected:
    explicit FamilyReader(const FamilyReaderRow& row);

    void m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue) override;

private:
    // False with err on a failure inside the read; result holds the text as it stood.
    bool read(ActivityBar* bar, bool asynchronous, QString& result, vb::Err& err);
    void reportFailure(const vb::Err& err) const;

    const FamilyReaderRow& m_row;
};
