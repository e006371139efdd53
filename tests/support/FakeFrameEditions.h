#pragma once
// Stands in for the editions' profile mappings and log readers of the pulse-meter reader: records
// every call as "RunReader(GetDataLog)", "UpdateDBValuesFromFieldsCollection(SetIndex)" or
// "UpdateFieldsValuesFromDB", with the edition and the fields handed over, and gives the result
// the test sets. Installed for its own lifetime.
#include "InstalledSeam.h"

#include "radio/FrameEngine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

class FakeFrameEditions : public FrameEditions
{
public:
    struct Call
    {
        QString summary;
        FrameEdition edition;
        std::shared_ptr<colFields> fields;
        QObject* window = nullptr;
    };

    FakeFrameEditions() = default;
    FakeFrameEditions(const FakeFrameEditions&) = delete;
    FakeFrameEditions& operator=(const FakeFrameEditions&) = delete;

    bool RunReader(FrameEdition edition, const QString& readerName, clsRivlo&,
                   std::shared_ptr<colFields>& fields, QString& errorText, QObject*& window) override
    {
        calls.append({QStringLiteral("RunReader(") + readerName + QLatin1Char(')'), edition, fields, window});
        errorText = readerError;
        return readerResult;
    }
    bool UpdateDBValuesFromFieldsCollection(FrameEdition edition, const QString& commandName, clsRivlo&,
                                            const std::shared_ptr<colFields>& fields) override
    {
        calls.append({QStringLiteral("UpdateDBValuesFromFieldsCollection(") + commandName + QLatin1Char(')'),
                      edition, fields, nullptr});
        return storeResult;
    }
    bool UpdateFieldsValuesFromDB(FrameEdition edition, clsRivlo&, colErreurs&) override
    {
        calls.append({QStringLiteral("UpdateFieldsValuesFromDB"), edition, nullptr, nullptr});
        return true;
    }

    QStringList summaries() const
    {
        QStringList out;
        for (const Call& call : calls)
            out.append(call.summary);
        return out;
    }

    QList<Call> calls;
    bool readerResult = true;
    QString readerError;
    bool storeResult = true;

private:
    InstalledSeam<FrameEditions> m_installed{this};
};

} // namespace testsupport
