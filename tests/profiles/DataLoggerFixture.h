#pragma once
// The data-logger editor's tests: the editors' world with the editor opened on Valve logger as its
// device view opens it.
#include "ProfilesFixture.h"

#include "profiles/TriStateCheckBox.h"
#include "profiles/frmDQXProfile.h"
#include "radio/clsDatrix.h"

namespace profilestest {

const QString kValveLogger = QStringLiteral("001E2A100005"); // two relays

class DataLoggerTest : public EditorTest
{
public:
    // A click as the user gives it: greyed and unticked boxes become ticked, ticked ones unticked.
    static void Set(profiles::TriStateCheckBox* box, bool ticked)
    {
        const Qt::CheckState wanted = ticked ? Qt::Checked : Qt::Unchecked;
        for (int i = 0; i < 2 && box->Value() != wanted; ++i)
            box->click();
    }

protected:
    std::shared_ptr<clsDatrix> LoggerReader(const QString& address = kValveLogger)
    {
        return std::shared_ptr<clsDatrix>(MakeReader<clsDatrix>(address).release());
    }
    std::unique_ptr<profiles::frmDQXProfile> OpenLogger(const std::shared_ptr<clsDatrix>& reader)
    {
        auto window = std::make_unique<profiles::frmDQXProfile>();
        window->setDatrixModule(reader);
        scripted->requests.clear();
        return window;
    }
    std::unique_ptr<profiles::frmDQXProfile> OpenLogger() { return OpenLogger(LoggerReader()); }

    // The request of the last exchange of that operation.
    QString LastRequest(const QString& operation) const
    {
        for (auto it = scripted->requests.crbegin(); it != scripted->requests.crend(); ++it)
            if (it->operation == operation) return it->request;
        return QStringLiteral("<not sent>");
    }
};

} // namespace profilestest
