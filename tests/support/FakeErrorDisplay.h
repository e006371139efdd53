#pragma once
// Captures what would be shown in the error window: one entry per shown list, each a copy of its
// records. Installed for its own lifetime.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"

#include <QList>
#include <QString>

namespace testsupport {

struct ShownError
{
    qint32 number = 0;
    QString description;
    QString module;
    QString procedure;
};

class FakeErrorDisplay : public ErrorDisplay
{
public:
    FakeErrorDisplay() : m_previous(ErrorDisplaySeam::get()) { ErrorDisplaySeam::install(this); }
    ~FakeErrorDisplay() override
    {
        if (ErrorDisplaySeam::get() == this) ErrorDisplaySeam::install(m_previous);
    }
    FakeErrorDisplay(const FakeErrorDisplay&) = delete;
    FakeErrorDisplay& operator=(const FakeErrorDisplay&) = delete;

    void DisplayErrors(colErreurs& errors) override
    {
        QList<ShownError> list;
        for (const auto& record : errors.NewEnum())
            list.append(
                {record->lNumErreur(), record->szDescription(), record->szModule(), record->szFonction()});
        shown.append(list);
    }

    // The records of all shown lists, in order.
    QList<ShownError> records() const
    {
        QList<ShownError> all;
        for (const auto& list : shown)
            all += list;
        return all;
    }

    QList<QList<ShownError>> shown;

private:
    ErrorDisplay* m_previous;
};

} // namespace testsupport
