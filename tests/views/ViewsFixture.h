#pragma once
// The views' tests: the readers' world (the demo network stored and loaded, the port open on the
// demo field) with helpers to make monitoring objects of the demo modules and to build modules
// with meters of a test's own.
#include "ReaderFixture.h"

#include "model/clsMateriel.h"
#include "model/colMateriels.h"
#include "support/TestEnvironment.h"
#include "views/clsDMObj.h"

#include <QSignalSpy>

namespace viewstest {

using namespace radiotest;

class ViewsTest : public ReaderTest
{
protected:
    template <typename Reader> std::shared_ptr<Reader> SharedReader(const QString& address)
    {
        return std::shared_ptr<Reader>(MakeReader<Reader>(address).release());
    }
    // A module record of the test's own: each meter "<letter><1|0>" paired or not.
    static std::shared_ptr<clsModuleFinal> ModuleWithMeters(const QStringList& meters,
                                                            const QString& address = QString())
    {
        auto module = std::make_shared<clsModuleFinal>();
        module->setStrAdresseRadio(address);
        module->Materiels = std::make_shared<colMateriels>();
        for (const QString& m : meters) {
            auto meter = std::make_shared<clsMateriel>();
            meter->Index = m.left(1);
            meter->Appaire = m.mid(1) == QLatin1String("1");
            meter->Reference = QStringLiteral("Meter ") + meter->Index;
            EXPECT_TRUE(module->Materiels->AddElement(meter));
        }
        return module;
    }
    // "Last reading at:" with the test clock's time, as a successful read shows it.
    static QString LastReadingNow()
    {
        return Text(20086) + vb::FormatGeneralDate(testsupport::clock().Now());
    }
    int StoredCount(const std::shared_ptr<clsModuleFinal>& module) { return Stored(module).size(); }
};

} // namespace viewstest
