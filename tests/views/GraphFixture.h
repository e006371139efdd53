#pragma once
// The graph windows' and the data-log list's tests: the delivered database, into which each test
// stores result lists at known times with known values, and readers of modules of the test's own
// (meters on the inputs it names, thresholds, pulse weights). The test clock's day is the day the
// readings are stored on.
#include "database/DatabaseFixture.h"

#include "model/clsMateriel.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/clsPulseWeight.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "platform/ui/ColorRef.h"
#include "radio/EndModuleReader.h"
#include "support/TestArtifacts.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace graphtest {

// The day of the test clock (5 July 2009) at that time, or so many days later.
inline QDateTime At(int hour, int minute, int days = 0)
{
    return QDateTime(QDate(2009, 7, 5).addDays(days), QTime(hour, minute));
}

class GraphTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ASSERT_TRUE(Open());
        testsupport::clock().setNow(At(12, 0));
    }

    // One result list of the module's input created at that moment, holding one reading of the
    // device (kind 3 unless told).
    void Store(qint32 equipment, const QString& input, const QDateTime& at, const QString& value,
               qint32 kind = 3)
    {
        Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_TRES_ID, LRS_ORD_ID, LRS_ID_EQUIPEMENT, "
                            "LRS_INDEX_MATERIEL, LRS_DATE_CRE) VALUES (?, 0, ?, ?, ?)"),
             {Param(adInteger, kind), Param(adInteger, equipment), Param(adChar, input),
              Param(adDBTimeStamp, vb::FormatGeneralDate(at))});
        const qint32 list = Scalar(QStringLiteral("SELECT MAX(LRS_ID) FROM LISTES_DE_RESULTATS")).toInt();
        Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID, RES_TDV_ID, RES_SUFFIXE, "
                            "RES_EST_TVL, RES_VALEUR) VALUES (?, 1, -1111, '', 0, ?)"),
             {Param(adInteger, list), Param(adChar, value)});
    }

    // A reader of the family for a module record of the test's own: its equipment id, and one meter
    // "Meter <letter>" of pulse weight 1 on each input named.
    template <typename Reader>
    static std::shared_ptr<Reader> ReaderOf(qint32 equipment, const QStringList& inputs,
                                            const QString& name = QString())
    {
        auto module = std::make_shared<clsModuleFinal>();
        module->lngEquipementId = equipment;
        module->strNom = name.isEmpty() ? QStringLiteral("Module %1").arg(equipment) : name;
        module->Materiels = std::make_shared<colMateriels>();
        for (const QString& input : inputs) {
            auto meter = std::make_shared<clsMateriel>();
            meter->Index = input;
            meter->Appaire = true;
            meter->Reference = QStringLiteral("Meter ") + input;
            meter->PoidsImpulsion = 1;
            EXPECT_TRUE(module->Materiels->AddElement(meter));
        }
        auto reader = std::make_shared<Reader>();
        reader->setModuleFinal(module);
        return reader;
    }

    // The threshold texts of an input (the lists are the reader's own).
    static void SetThreshold(const std::shared_ptr<EndModuleReader::ThresholdTexts>& list,
                             const QString& input, const QString& text)
    {
        ASSERT_TRUE(list);
        const int at = list->IndexOf(input);
        if (at > 0) list->Remove(at);
        ASSERT_TRUE(list->Add(text, input));
    }

    // A plain pulse meter's counters (its operating mode) and its pulse weights in input order,
    // each given as its value byte and unit byte.
    static void SetCounters(EndModuleReader& reader, int counters)
    {
        reader.Profile()->UpdateDates(QStringLiteral("<OperationModes NbCounters=\"%1\"/>").arg(counters),
                                      nullptr);
    }
    static void SetPulseWeights(EndModuleReader& reader, const QList<QPair<int, int>>& weights)
    {
        const auto list = reader.Profile()->PulseWeight()->PulseWeights();
        for (int i = 0; i < weights.size(); ++i) {
            const auto weight = list->Add(QString(QChar(u'A' + i)));
            ASSERT_TRUE(weight);
            weight->Value = quint8(weights.at(i).first);
            weight->Unit = quint8(weights.at(i).second);
        }
    }

    // The records of every error window shown, as "module/procedure: description".
    QStringList Shown() const
    {
        QStringList lines;
        for (const auto& record : display.records())
            lines.append(record.module + QLatin1Char('/') + record.procedure + QStringLiteral(": ") +
                         record.description);
        return lines;
    }

    // What a window shows, painted offscreen.
    static QImage Picture(QWidget* window)
    {
        window->show();
        QApplication::processEvents();
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Whether the part of the picture holds a pixel of the colour (COLORREF).
    static bool HoldsColour(const QImage& image, const QRect& part, quint32 colorRef)
    {
        const QRgb wanted = colorref::ToQColor(colorRef).rgb() & 0xFFFFFF;
        const QRect box = part.intersected(image.rect());
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = box.left(); x <= box.right(); ++x)
                if ((line[x] & 0xFFFFFF) == wanted) return true;
        }
        return false;
    }
};

} // namespace graphtest
