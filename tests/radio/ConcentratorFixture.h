#pragma once
// The concentrator commands' tests: the demo network stored and loaded, the holder's port open on
// the demo field, the main window and the error window as fakes, message boxes accepted and kept.
#include "RadioFixture.h"

#include "drivers/XmlText.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "support/FakeErrorDisplay.h"

namespace radiotest {

const QString kCrLf = QStringLiteral("\r\n");

class ConcentratorTest : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        OpenNetwork();
        ASSERT_TRUE(OpenHolderPort());
        link->exchanges.clear();
        link->requests.clear();
        mainWindow.pointers.clear();
        progress.treatments.clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    }

    // The loaded record of the stored concentrator with that address.
    static std::shared_ptr<clsConcentrateur> Concentrator(const QString& address)
    {
        for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
            if (concentrator->strAdresseRadio() == address) return concentrator;
        ADD_FAILURE() << "no stored concentrator " << address.toStdString();
        return nullptr;
    }

    // The message boxes shown, each as its text.
    static QStringList Boxes() { return testsupport::prompts().messages(); }

    // An attribute of the i-th device request.
    QString Sent(int i, const char* attribute) const
    {
        if (i >= link->requests.size()) return QStringLiteral("<no request %1>").arg(i);
        return drivers::RootAttribute(link->requests.at(i).request, QString::fromLatin1(attribute));
    }

    // The stored row's column of the concentrator.
    QVariant StoredColumn(const QString& address, const char* column)
    {
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM EQUIPEMENTS INNER JOIN CONCENTRATEURS ON CCR_EQP_ID = EQP_ID "
                                         "WHERE EQP_ADRESSE_RADIO=?"),
                      {Param(adChar, address)});
    }

    testsupport::FakeErrorDisplay errorWindow;
};

} // namespace radiotest
