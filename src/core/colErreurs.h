#pragma once
// The error list every procedure adds its failure record to.
#include "core/clsErreur.h"
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QList>
#include <memory>

class colErreurs
{
public:
    std::shared_ptr<clsErreur> Add(qint32 lNumErreur, const QString& szDescription, const QString& szModule,
                                   const QString& szFonction, const QString& szDateHeure,
                                   bool bErreurDatabase = false, const QString& szNumErreurOracle = QString(),
                                   const QString& key = QString());
    // A trapped run-time error: its number and description, the engine's code when it has one, the
    // date and time of now.
    std::shared_ptr<clsErreur> AddRuntime(const vb::Err& err, const QString& szModule,
                                          const QString& szFonction);
    // A business failure: number 0, the description given, the date and time of now.
    std::shared_ptr<clsErreur> AddBusiness(const QString& szDescription, const QString& szModule,
                                           const QString& szFonction);

    std::shared_ptr<clsErreur> Item(int position) const;
    std::shared_ptr<clsErreur> Item(const QString& key) const;
    int Count() const { return m_items.Count(); }
    void Remove(int position) { m_items.Remove(position); }
    void Remove(const QString& key) { m_items.Remove(key); }
    void RemoveAll();
    QList<std::shared_ptr<clsErreur>> NewEnum() const { return m_items.values(); }
    // The descriptions, CR LF between them; leading empty descriptions leave no trace.
    QString GetString() const;

private:
    platform::KeyedList<std::shared_ptr<clsErreur>> m_items;
};

// The current date and time as a record carries it (the general date format).
QString NowText();
