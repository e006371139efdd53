/*
 * Holds one failure as plain values, which colErreurs fills when it creates the record and then
 * shares through shared pointers. The setters check nothing, and a change made through one pointer
 * is seen by every holder.
 */
#pragma once
#include <QString>

// One error record.
class clsErreur
{
public:
    bool bErreurDatabase() const { return m_bErreurDatabase; }
    void setBErreurDatabase(bool v) { m_bErreurDatabase = v; }
    QString szNumErreurOracle() const { return m_szNumErreurOracle; }
    void setSzNumErreurOracle(const QString& v) { m_szNumErreurOracle = v; }
    QString szDateHeure() const { return m_szDateHeure; }
    void setSzDateHeure(const QString& v) { m_szDateHeure = v; }
    QString szFonction() const { return m_szFonction; }
    void setSzFonction(const QString& v) { m_szFonction = v; }
    QString szModule() const { return m_szModule; }
    void setSzModule(const QString& v) { m_szModule = v; }
    QString szDescription() const { return m_szDescription; }
    void setSzDescription(const QString& v) { m_szDescription = v; }
    qint32 lNumErreur() const { return m_lNumErreur; }
    void setLNumErreur(qint32 v) { m_lNumErreur = v; }

    // Seven "Label:value" lines, each ended by CR LF.
    QString ToString() const;

private:
    // AddBusiness leaves 0 here; AddRuntime stores the trapped error's number.
    qint32 m_lNumErreur = 0;
    // Empty unless an engine's code was given; AddRuntime stores that code as decimal text.
    QString m_szNumErreurOracle;
    QString m_szDescription;
    QString m_szModule;
    QString m_szFonction;
    QString m_szDateHeure;
    bool m_bErreurDatabase = false;
};
