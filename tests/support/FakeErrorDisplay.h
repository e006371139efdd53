#pragma once
// Captures what would be shown in the error window: one entry per shown list, each a copy of its
// records; onShown, when set, runs as each list is shown (to look at the windows at that moment).
// Installed for its own lifetime; the display installed before it comes back after it.
#include "InstalledSeam.h"
#include "NoTransactionOpen.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
    FakeErrorDisplay() = default;
    FakeErrorDisplay(const FakeErrorDisplay&) = delete;
    FakeErrorDisplay& operator=(const FakeErrorDisplay&) = delete;

    void DisplayErrors(colErreurs& errors) override
    {
        ExpectNoTransactionOpen(QStringLiteral("error list"), errors.GetString());
        QList<ShownError> list;
        for (const auto& record : errors.NewEnum())
            list.append(
                {record->lNumErreur(), record->szDescription(), record->szModule(), record->szFonction()});
        shown.append(list);
        if (onShown) onShown();
    }

    // The records of all shown lists, in order.
    QList<ShownError> records() const
    {
        QList<ShownError> all;
        for (const auto& list : shown)
            all += list;
        return all;
    }

    // The descriptions of each shown list.
    QList<QStringList> descriptions() const
    {
        QList<QStringList> lists;
        for (const auto& list : shown) {
            QStringList texts;
            for (const ShownError& record : list)
                texts.append(record.description);
            lists.append(texts);
        }
        return lists;
    }

    QList<QList<ShownError>> shown;
    std::function<void()> onShown;

private:
    InstalledSeam<ErrorDisplay> m_installed{this};
};

} // namespace testsupport
