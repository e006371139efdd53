#pragma once
// The editions' mappings and log readers against the simulated field: the pulse-meter reader's
// world (PulseMeterFixture.h) with the program's mappings and readers installed over the recording
// stand-in once a reader is built, a stand-in profile editor for the readers to fill, and the
// error window captured.
#include "PulseMeterFixture.h"

#include "frames/EditionProfileEditor.h"
#include "frames/PulseMeterEditions.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/colStatutsMateriel.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "support/FakeEditionEditor.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <memory>

namespace frametest {

// What a refused read leaves in the boxes it would fill.
const QStringList kUnchanged{QStringLiteral("<before>")};

inline QString Hex8(qint64 value)
{
    return QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper();
}

class EditionTest : public PulseMeterTest
{
protected:
    void TearDown() override
    {
        installedEditions.reset();
        PulseMeterTest::TearDown();
    }

    // A reader of the demo module built with the recording mappings, then the program's installed.
    std::unique_ptr<clsRivlo> EditionReader(const QString& address)
    {
        auto reader = Reader(address);
        UseProgramEditions();
        return reader;
    }
    // A reader whose fields hold the module's operation mode and pulse weights, read from it.
    std::unique_ptr<clsRivlo> ReadReader(const QString& address)
    {
        auto reader = Reader(address);
        QString error;
        EXPECT_TRUE(reader->Execute(QStringLiteral("GetOperationMode"), error)) << error.toStdString();
        EXPECT_TRUE(reader->Execute(QStringLiteral("GetPulseWeight"), error)) << error.toStdString();
        field->ClearModemCalls();
        UseProgramEditions();
        return reader;
    }
    void UseProgramEditions()
    {
        if (!installedEditions)
            installedEditions = std::make_unique<testsupport::InstalledSeam<FrameEditions>>(&programEditions);
    }
    static QString RawOf(const clsRivlo& reader, const QString& id)
    {
        const FieldRef item = reader.Fields()->Item(id);
        return item ? item->Value() : QStringLiteral("<none>");
    }
    static QVariant NormalOf(const clsRivlo& reader, const QString& id)
    {
        const FieldRef item = reader.Fields()->Item(id);
        return item ? item->NormalValue() : QVariant(QStringLiteral("<none>"));
    }
    static void SetRaw(const clsRivlo& reader, const QString& id, const QString& raw)
    {
        const FieldRef item = reader.Fields()->Item(id);
        ASSERT_TRUE(item) << id.toStdString();
        ASSERT_TRUE(item->setValue(raw)) << id.toStdString();
    }
    // A working copy of the reader's fields, as the command dispatch hands one to a reader.
    std::shared_ptr<colFields>& Working(const clsRivlo& reader)
    {
        working = mdlKEPL::CloneFieldsCollection(reader.Fields());
        return working;
    }
    testsupport::FakeEditionList& List(EditionListKind kind) { return editor.list(kind); }
    // The module's meter on that input, made when it has none; inputs are keyed whatever their case,
    // as the module's meters are.
    static std::shared_ptr<clsMateriel> Meter(const std::shared_ptr<clsModuleFinal>& module,
                                              const QString& index)
    {
        if (!module->Materiels) module->Materiels = std::make_shared<colMateriels>();
        for (const auto& meter : module->Materiels->NewEnum())
            if (meter->Index.compare(index, Qt::CaseInsensitive) == 0) return meter;
        auto meter = std::make_shared<clsMateriel>();
        meter->Index = index;
        // A meter without reference is deleted when its module is saved.
        meter->Reference = QStringLiteral("Meter ") + index;
        const auto statuses = mdlFunctions::StatutsMateriel();
        if (statuses && statuses->Count() > 0) meter->Statut = statuses->NewEnum().first();
        meter->ParentModuleFinal = module;
        EXPECT_TRUE(module->Materiels->AddElement(meter));
        return meter;
    }
    static void Weigh(const std::shared_ptr<clsMateriel>& meter, qint32 model, qint32 unit, double weight)
    {
        meter->lngTypeEncoderID = model;
        meter->lngEncoderUnitID = unit;
        meter->PoidsImpulsion = weight;
    }

    std::shared_ptr<colFields> working;
    PulseMeterEditions programEditions;
    std::unique_ptr<testsupport::InstalledSeam<FrameEditions>> installedEditions;
    testsupport::FakeEditionEditor editor;
    testsupport::FakeErrorDisplay shownErrors;
};

} // namespace frametest
