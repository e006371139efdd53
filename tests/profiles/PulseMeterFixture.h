#pragma once
// The plain pulse-meter editor's tests: the readers' world with meters paired on the demo pulse
// meters' inputs, the database's meter writer installed, and the editor opened on a demo module as
// the opener opens it (published as the editor the pulse-weight section reads).
#include "ProfilesFixture.h"

#include "database/DatabasePulseWeightDatabase.h"
#include "model/clsMateriel.h"
#include "model/colMateriels.h"
#include "model/mdlPulseWeight.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/TriStateCheckBox.h"
#include "profiles/frmRZQProfile.h"
#include "radio/clsRivlo.h"
#include "support/TextFit.h"

namespace profilestest {

const QString kChurch = QStringLiteral("00162A100001"); // two inputs, on the modem
const QString kPlant = QStringLiteral("00302A100009");  // four inputs, one relay
const QString kSchool = QStringLiteral("00052A100007"); // type 5, a VyxFlowmeter
const QString kFarm = QStringLiteral("00342A10000A");   // type 52, a Rivlo 4800
const QString kQuay = QStringLiteral("00672A100014");   // type 103, a Rivlo TM418K

class PulseMeterTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Each meter agrees with the weight its module holds: Church A 10 L, B 1 daL; Plant A
        // 100 L, B 10 L, C 1 daL, D 1 hL.
        Pair(kChurch, "A", 10, 2003);
        Pair(kChurch, "B", 1, 2004);
        Pair(kPlant, "A", 100, 2003);
        Pair(kPlant, "B", 10, 2003);
        Pair(kPlant, "C", 1, 2004);
        Pair(kPlant, "D", 1, 2005);
        colErreurs errors;
        ASSERT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
    }
    void TearDown() override
    {
        mdlPulseWeight::objActiveProfileForm = nullptr;
        mdlPulseWeight::strPulseMeterCommand.clear();
        EditorTest::TearDown();
    }

    void Pair(const QString& address, const char* input, double weight, qint32 unit)
    {
        Exec(QStringLiteral(
                 "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, MTS_APPAIRE, "
                 "MTS_POIDS_IMPULSION, MTS_EUD_ID) SELECT EQP_ID, ?, ?, 1, 1, ?, ? FROM EQUIPEMENTS "
                 "WHERE EQP_ADRESSE_RADIO = ?"),
             {Param(adChar, QString::fromLatin1(input)), Param(adChar, address + QLatin1Char('-') + input),
              Param(adDouble, weight), Param(adInteger, unit), Param(adChar, address)});
    }

    // A page of a pulse-meter editor: the main tab, the inner tab strip (none) and its tab.
    struct EditorPage
    {
        int main;
        platform::TabbedDialog* inner;
        int page;
        const char* name;
    };
    // The pages the plain and the NBX2 editors both have, then those given, each shown and saved as
    // stem and the page's name; cuts, when given, gets what of each page does not fit.
    template <typename Editor>
    static void SavePages(Editor& window, const QString& stem, const QList<EditorPage>& more = {},
                          QStringList* cuts = nullptr)
    {
        const QList<EditorPage> pages = QList<EditorPage>{{0, window.SSTab2, 0, "operating-mode"},
                                                          {0, window.SSTab2, 1, "status"},
                                                          {0, window.SSTab2, 2, "date"},
                                                          {0, window.SSTab2, 3, "pulse-weight"},
                                                          {1, window.SSTab4, 0, "data-log"},
                                                          {1, window.SSTab4, 1, "extended-index"},
                                                          {1, window.SSTab4, 2, "parameters"},
                                                          {2, window.SSTab3, 0, "thresholds"},
                                                          {2, window.SSTab3, 1, "alarm-configuration"},
                                                          {2, window.SSTab3, 2, "event-alarm"},
                                                          {2, window.SSTab3, 3, "battery"}} +
                                        more;
        for (const EditorPage& p : pages) {
            window.SSTab1->setCurrentIndex(p.main);
            if (p.inner) p.inner->setCurrentIndex(p.page);
            EXPECT_TRUE(testsupport::saveArtifact(&window, stem + QLatin1String(p.name)));
            // What of the page does not fit its control, as a reader of the page would miss it.
            if (cuts)
                for (const testsupport::CutText& cut : testsupport::cutTexts(&window, QLatin1String(p.name)))
                    cuts->append(cut.where + QStringLiteral(": ") + cut.text + QStringLiteral(" (") +
                                 cut.why + QLatin1Char(')'));
        }
    }

    std::shared_ptr<clsRivlo> Meter(const QString& address)
    {
        return std::shared_ptr<clsRivlo>(MakeReader<clsRivlo>(address).release());
    }
    // A new editor on the module, as the opener makes it; the requests of its opening are kept.
    std::unique_ptr<profiles::frmRZQProfile> OpenEditor(const std::shared_ptr<clsRivlo>& reader)
    {
        scripted->requests.clear();
        auto window = std::make_unique<profiles::frmRZQProfile>();
        mdlPulseWeight::objActiveProfileForm = window.get();
        window->setRivloModule(reader);
        return window;
    }
    std::unique_ptr<profiles::frmRZQProfile> OpenEditor(const QString& address)
    {
        return OpenEditor(Meter(address));
    }

    // The meter of the module's input as stored in the database: "weight unit".
    QString StoredMeter(const QString& address, const char* input)
    {
        Recordset rs =
            Query(QStringLiteral("SELECT MTS_POIDS_IMPULSION, MTS_EUD_ID FROM MATERIELS INNER JOIN "
                                 "EQUIPEMENTS ON MTS_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO = ? "
                                 "AND MTS_INDEX = ?"),
                  {Param(adChar, address), Param(adChar, QString::fromLatin1(input))});
        if (rs.Eof()) return QStringLiteral("<none>");
        return rs.Fields(0).toString() + QLatin1Char(' ') + rs.Fields(1).toString();
    }

    static void Tick(profiles::TriStateCheckBox* box, bool ticked)
    {
        while ((box->checkState() == Qt::Checked) != ticked || box->checkState() == Qt::PartiallyChecked)
            box->click();
    }
    // The texts of the message boxes shown since the last call.
    QStringList Messages()
    {
        QStringList texts;
        for (const auto& prompt : testsupport::prompts().shown())
            if (prompt.kind == QLatin1String("MsgBox")) texts.append(prompt.text);
        testsupport::prompts().clear();
        return texts;
    }
    // The operations sent, without their requests.
    QStringList Operations() const
    {
        QStringList operations;
        for (const auto& request : scripted->requests)
            operations.append(request.operation);
        return operations;
    }

    DatabasePulseWeightDatabase meterWriter;
    testsupport::InstalledSeam<PulseWeightDatabase> installedMeterWriter{&meterWriter};
};

} // namespace profilestest
