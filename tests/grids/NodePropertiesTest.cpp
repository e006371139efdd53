// The property list of the active node's device, on a stored network: one line a property, the
// secrets masked, the flags as Yes or No, and what is shown when a device cannot be listed.
#include "NetworkPageFixture.h"

#include "grids/mdlScreenFunctionsTreeSelection.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/clsZentor.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"

#include <QRegularExpression>

#include <memory>

namespace gridtest {
namespace {

// Each test lists devices into one grid with show() and reads the outcome back as text through
// lines() and line(). The grid is not emptied between two calls by the fixture, so what a second
// listing leaves of the first one is part of what the tests observe.
class NodeProperties : public NetworkPageTest
{
protected:
    void SetUp() override
    {
        NetworkPageTest::SetUp();
        // The rows are changed before Load, so that the model is read with these values. The three
        // secrets differ in length (4, 6 and 7 characters), which lets a test tell their masks
        // apart.
        Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_CODE_PIN = '1234', CCR_PSW_SS = 'secret', "
                            "CCR_PSW_SM = 'hidden9' WHERE CCR_EQP_ID = ?"),
             {Param(adInteger, gateway)});
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_CONF_MAJ = 1 WHERE MFX_EQP_ID = ?"),
             {Param(adInteger, m1)});
        // A null town gives the case of a concentrator whose City line has a caption but no value.
        SetTown(spare, QVariant());
        Load();
        properties = grid("msgInfoEquipement");
    }

    bool show(const ObjectRef& device, colErreurs& errors)
    {
        return mdlScreenFunctions::DisplayActiveNodeProperties(properties, device, errors);
    }
    // The fixed rows are left out, so a grid with nothing listed counts 0 lines.
    int lines() const { return properties->Rows() - properties->FixedRows(); }
    // Caption and value of line n (from 1).
    QStringList line(int n) const { return {properties->TextMatrix(n, 1), properties->TextMatrix(n, 2)}; }
    // Goes through the fixed rows and columns too and looks for the text inside longer cell texts,
    // so a secret is found wherever it stands in the grid.
    bool anyCellHolds(const QString& text) const
    {
        for (int r = 0; r < properties->Rows(); ++r)
            for (int c = 0; c < properties->Cols(); ++c)
                if (properties->TextMatrix(r, c).contains(text)) return true;
        return false;
    }
    // A viewer made in memory, without a database row. Its listing has two lines, which also makes
    // it a handy known content to put in the grid before another call.
    static ObjectRef viewer()
    {
        auto made = std::make_shared<clsZentor>();
        made->strZentorRadioAddress = QStringLiteral("0A3900000001");
        made->strZentorReference = QStringLiteral("Kitchen");
        return made;
    }

    platform::FlexGrid* properties = nullptr;
};

// The cases share one grid and run in table order. The PC modem's root follows a device with 23
// lines, so its count of 0 also proves that the lines listed before are removed.
TEST_F(NodeProperties, EachKindOfDeviceHasItsLines)
{
    const struct
    {
        const char* device;
        ObjectRef object;
        int lines;
        int checked; // a line to look at, 0 for none
        QStringList shown;
    } cases[] = {
        {"concentrator", DeviceOf(gateway), 35, 9, {"City", "Commune 1"}},
        {"concentrator without town", DeviceOf(spare), 35, 9, {"City", ""}},
        {"concentrator mode", DeviceOf(gateway), 35, 35, {"Mode", "SMS"}},
        {"repeater", DeviceOf(r1), 19, 14, {"Alarm Activation ", "No"}},
        {"repeater status", DeviceOf(r1), 19, 19, {"Status", "En service"}},
        {"hub", DeviceOf(ha), 14, 10, {"Updated on Current Concentrator/Nodarra Equipment", "No"}},
        {"hand-held viewer", viewer(), 2, 2, {"Name", "Kitchen"}},
        {"end module without meters", DeviceOf(m0), 21, 21, {"Status", "En service"}},
        {"end module with two meters", DeviceOf(m1), 23, 14, {"Device A", "kitchen"}},
        {"its second meter", DeviceOf(m1), 23, 15, {"Device C", "garden"}},
        {"its configuration flag",
         DeviceOf(m1),
         23,
         18,
         {"Updated on Current Concentrator/Nodarra Equipment", "Yes"}},
        {"the PC modem's root", DeviceOf(modem), 0, 0, {}},
        {"Unassigned", mdlFunctions::UnassignedConcentrator(), 0, 0, {}},
    };
    for (const auto& row : cases) {
        colErreurs errors;
        EXPECT_TRUE(show(row.object, errors)) << row.device << ": " << errors.GetString().toStdString();
        EXPECT_EQ(lines(), row.lines) << row.device;
        if (row.checked) {
            EXPECT_EQ(line(row.checked), row.shown) << row.device;
        }
    }
}

TEST_F(NodeProperties, TheSecretsAreNeverShownInClear)
{
    colErreurs errors;
    ASSERT_TRUE(show(DeviceOf(gateway), errors));
    // The mask has one star a character: the PIN 1234 gives four, "secret" six and "hidden9"
    // seven.
    EXPECT_EQ(line(19), (QStringList{"PIN code", "****"}));
    EXPECT_EQ(line(28), (QStringList{"Password for service server", "******"}));
    EXPECT_EQ(line(33), (QStringList{"Password for maintenance server", "*******"}));
    for (const char* secret : {"1234", "secret", "hidden9"})
        EXPECT_FALSE(anyCellHolds(QString::fromLatin1(secret))) << secret;
    // Without a stored PIN the value stays empty, so a mask also tells that something is stored.
    ASSERT_TRUE(show(DeviceOf(spare), errors));
    EXPECT_EQ(line(19), (QStringList{"PIN code", ""})) << "no PIN stored";
}

TEST_F(NodeProperties, TheDecimalFormOfEachAddress)
{
    // Has to outlive the call to show(), since addresses are listed in decimal while such an
    // object exists.
    const DecimalAddresses decimal;
    colErreurs errors;
    ASSERT_TRUE(show(DeviceOf(gateway), errors)) << errors.GetString().toStdString();
    const QStringList first = line(1);
    EXPECT_EQ(first.value(0), QStringLiteral("Radio address"));
    // Checks the shape and not the value: 5, 2 and 8 digits joined by hyphens, 17 characters in
    // all.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}-\\d{2}-\\d{8}$")).match(first.value(1)).hasMatch())
        << first.value(1).toStdString();
}

// What cannot be listed: each row the device, whether the grid keeps the lines shown before, the
// lines left, and the record.
TEST_F(NodeProperties, WhatCannotBeListed)
{
    // Both broken repeaters are copies, so the r1 held by the collection keeps its address and its
    // status.
    const auto emptyAddress = std::make_shared<clsRepeteur>(*mdlFunctions::Repeteurs()->ItemById(r1));
    emptyAddress->setStrAdresseRadio(QString());
    const auto withoutStatus = std::make_shared<clsRepeteur>(*mdlFunctions::Repeteurs()->ItemById(r1));
    withoutStatus->Statut = nullptr;
    const struct
    {
        const char* device;
        ObjectRef object;
        bool decimal;
        int lines;
        const char* record; // its description, or "" for a failure of the run time
    } cases[] = {
        {"no device", nullptr, false, 2, "Invalid object !"},
        {"a device without status", withoutStatus, false, 2, ""},
        {"an object of another kind", std::make_shared<clsEquipement>(), false, 0, ""},
        // The blank address line and the 18 others; the conversion of nothing leaves no record.
        {"an empty address shown in decimal", emptyAddress, true, 19, nullptr},
    };
    for (const auto& row : cases) {
        colErreurs errors;
        // The viewer's two lines are the content shown before. Afterwards 2 lines mean that the
        // grid was left alone, 0 that it was emptied and 19 that it was filled anew.
        ASSERT_TRUE(show(viewer(), errors));
        ASSERT_EQ(lines(), 2);
        // Created after the viewer is listed and destroyed at the end of the turn, so the decimal
        // form applies to this row's device alone.
        std::unique_ptr<DecimalAddresses> decimal;
        if (row.decimal) decimal = std::make_unique<DecimalAddresses>();
        EXPECT_FALSE(show(row.object, errors)) << row.device;
        EXPECT_EQ(lines(), row.lines) << row.device;
        // A null record stands for a call that returns false yet records nothing. This test must
        // come before *row.record below, which would otherwise read through a null pointer.
        if (!row.record) {
            EXPECT_EQ(errors.Count(), 0) << row.device;
            EXPECT_EQ(line(1), (QStringList{"", ""})) << row.device;
            EXPECT_EQ(line(2), (QStringList{"Name", "R1"})) << row.device;
            continue;
        }
        // The same collection served the viewer's listing, so a count of 1 also shows that this
        // listing recorded nothing.
        ASSERT_EQ(errors.Count(), 1) << row.device;
        const auto record = errors.Item(1);
        EXPECT_EQ(record->szModule(), QStringLiteral("mdlScreenFunctions"));
        EXPECT_EQ(record->szFonction(), QStringLiteral("DisplayActiveNodeProperties"));
        EXPECT_FALSE(record->bErreurDatabase());
        // A refusal with its own text carries error number 0, while a run-time failure is known by
        // a number other than 0 and its text is not compared.
        if (*row.record) {
            EXPECT_EQ(record->lNumErreur(), 0) << row.device;
            EXPECT_EQ(record->szDescription(), QString::fromLatin1(row.record)) << row.device;
        } else {
            EXPECT_NE(record->lNumErreur(), 0) << row.device;
        }
    }
}

} // namespace
} // namespace gridtest
