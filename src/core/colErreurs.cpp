/*
 * Builds error records, keeps them in a keyed list and passes each new one to the error log when
 * logging is on. AddRuntime and AddBusiness stamp the current time and go through Add, so storing
 * and logging happen in one place. GetString later joins the descriptions into one text.
 */
#include "core/colErreurs.h"

#include "core/mdlLog.h"
#include "platform/Clock.h"
#include "platform/Vb.h"

QString NowText()
{
    return vb::FormatGeneralDate(platform::clock().Now());
}

std::shared_ptr<clsErreur> colErreurs::Add(qint32 lNumErreur, const QString& szDescription,
                                           const QString& szModule, const QString& szFonction,
                                           const QString& szDateHeure, bool bErreurDatabase,
                                           const QString& szNumErreurOracle, const QString& key)
{
    auto record = std::make_shared<clsErreur>();
    record->setLNumErreur(lNumErreur);
    record->setSzDescription(szDescription);
    record->setSzModule(szModule);
    record->setSzFonction(szFonction);
    record->setSzDateHeure(szDateHeure);
    record->setBErreurDatabase(bErreurDatabase);
    if (!szNumErreurOracle.isEmpty()) record->setSzNumErreurOracle(szNumErreurOracle);
    // A key already held keeps its first record; the new one is still listed, without key.
    if (!m_items.Add(record, key)) m_items.Add(record);
    // Logging comes after storing and does not depend on the key: a record whose key was already
    // held is logged too.
    if (mdlLog::blnErrorLog) mdlLog::LogError(record->ToString());
    return record;
}

std::shared_ptr<clsErreur> colErreurs::AddRuntime(const vb::Err& err, const QString& szModule,
                                                  const QString& szFonction)
{
    // An engine's failure carries the engine's own code as the record's database error number.
    const bool engine = err.engineCode != 0;
    // An engineCode of 17 gives the flag true and the text "17"; 0 gives false and an empty text.
    return Add(err.number, err.description, szModule, szFonction, NowText(), engine,
               engine ? QString::number(err.engineCode) : QString());
}

std::shared_ptr<clsErreur> colErreurs::AddBusiness(const QString& szDescription, const QString& szModule,
                                                   const QString& szFonction)
{
    return Add(0, szDescription, szModule, szFonction, NowText(), false);
}

std::shared_ptr<clsErreur> colErreurs::Item(int position) const
{
    // A position without a record gives a null pointer, so the caller must test the result.
    return m_items.Item(position).value_or(nullptr);
}

std::shared_ptr<clsErreur> colErreurs::Item(const QString& key) const
{
    return m_items.Item(key).value_or(nullptr);
}

void colErreurs::RemoveAll()
{
    // Removing the first record moves the next one to position 1. A record that a caller still
    // holds lives on.
    while (m_items.Count() > 0)
        m_items.Remove(1);
}

QString colErreurs::GetString() const
{
    // An empty text also means that nothing has been written yet: "", "A", "", "B" give "A", a
    // blank line, then "B".
    QString text;
    for (const auto& record : m_items.values()) {
        if (text.isEmpty())
            text = record->szDescription();
        else
            text += QStringLiteral("\r\n") + record->szDescription();
    }
    return text;
}
