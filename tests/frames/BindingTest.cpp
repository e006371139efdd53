// The binding of frame fields to window controls, on small stand-in forms: each control carries
// its tag XML in "Tag" and, in a control group, its index in "Index"; the form names its log box
// in "LogControlName" as the pulse-meter windows do.
#include "FramesFixture.h"

#include "core/mdlDate.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/mdlKEPLBinding.h"
#include "model/FieldValue.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colModuleEnumerations.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace frametest {
namespace {

// Defaults are raw hexadecimal digits. Sensor holds four elements of two bytes, 1 to 4, under the
// keys 1 to 4, so an element's value tells which key was picked. A number in des points to a text
// under Languages, while other text, such as Flag, is used as it stands. UnitA and UnitB hold
// different codes of VolumeUnit so that the unit found shows which input it came from.
const QString kBindingTestDescription = QStringLiteral(R"(<rivlo>
<fields>
  <byte id='Level' accessPulse='1' usedBy='module' field='numeric' size='1' des='1' param='0A' default='05'/>
  <byte id='Gate' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='10'/>
  <byte id='Mode' accessPulse='1' usedBy='module' field='enumeration' use='Modes' size='1' des='2' default='01'/>
  <byte id='Flag' accessPulse='1' usedBy='module' field='boolean' size='1' des='Flag' default='01'/>
  <byte id='When' accessPulse='1' usedBy='module' field='date' size='7' des='x'/>
  <byte id='Hour' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='07'/>
  <byte id='Plain' accessPulse='1' usedBy='module' field='numeric' size='1' des='' default='03'/>
  <byte id='UnitA' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='00'/>
  <byte id='UnitB' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='02'/>
  <byte id='ValueA' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='01'/>
  <byte id='ValueB' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='01'/>
  <byte id='NbCounters' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' default='01'/>
  <byte id='Sensor' accessPulse='1' usedBy='sensor' field='numeric' size='2' des='3' default='0001000200030004'/>
</fields>
<enumerations>
  <enumeration id='Modes'><v value='0' des='Off' fixdes='1'/><v value='1' des='On' fixdes='1'/><v value='2' des='Auto' fixdes='1'/></enumeration>
  <enumeration id='VolumeUnit'><v value='0' des='M³' fixdes='1'/><v value='2' des='dL' fixdes='1'/></enumeration>
</enumerations>
<Languages><English><des id='1' value='Level text'/><des id='2' value='Mode text'/><des id='3' value='Index'/></English></Languages>
</rivlo>)");

// The parent owns the new control, so tests keep plain pointers and delete nothing. The order of
// the calls is the order of the children, which matters where two controls write the same field.
// An empty tag or a negative index leaves the property unset, which differs from setting it to an
// empty or zero value.
template <typename T>
T* add(QWidget* parent, const char* name, const QString& tag = QString(), int index = -1)
{
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    if (!tag.isEmpty()) control->setProperty(mdlScreenFunctions::kTagProperty, tag);
    if (index >= 0) control->setProperty("Index", index);
    return control;
}

class Binding : public FramesTest
{
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        // The module is loaded first because the reader is built from its address. Both come from
        // the same description but have their own fields: a change made through field() is for the
        // calls that take module.m_fields, and one made through reader->Fields() for those that
        // take the reader.
        ASSERT_TRUE(module.load(writeDescription(kBindingTestDescription)));
        reader = readerOf(module.m_address, QStringLiteral("01"), kBindingTestDescription);
        form.setObjectName(QStringLiteral("frmStandIn"));
        form.setProperty("LogControlName", QStringLiteral("txtLog"));
    }
    FieldRef field(const char* id) const { return module.m_fields->Item(QString::fromLatin1(id)); }

    TestModule module;
    // The same module as the pulse-meter reader the preparation and the volume unit read.
    std::unique_ptr<clsRivlo> reader;
    // Never shown by these tests, so isVisible() would be false for its children whatever their
    // own state. The tests therefore look at isHidden(), which tells whether a control itself was
    // hidden.
    QWidget form;
};

// One tag is broken at its start, the other by a stray backslash after a complete element. Both
// must be passed over by all three steps, without a message to the user.
TEST_F(Binding, ATagThatIsNotWellFormedIsNeitherPreparedShownNorRead)
{
    auto* broken = add<QLineEdit>(&form, "txtBroken", QStringLiteral("<<id pulse='Level'/>"));
    auto* trailing = add<QLabel>(&form, "lblTrailing", QStringLiteral("<id pulse='Level'/>\\"));
    trailing->setText(QStringLiteral("designed"));
    broken->setText(QStringLiteral("9"));
    // Hidden beforehand because preparation shows a control bound to a field; if it is still
    // hidden afterwards, its tag was not used.
    broken->setVisible(false);
    mdlKEPL::SetInFormXMLValues(&form, *reader);
    EXPECT_TRUE(broken->isHidden());
    EXPECT_EQ(trailing->text(), QStringLiteral("designed"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_EQ(broken->text(), QStringLiteral("9"));
    const auto read = mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse"));
    // The 9 in the box did not reach the field, which keeps its default of 05.
    EXPECT_EQ(read->Item(QStringLiteral("Level"))->Value(), QStringLiteral("05"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(Binding, AFrameWhoseConditionDiffersDisablesItsControlsAndIsNotRead)
{
    // Gate starts at 10 and the tag asks for 11, so the condition fails until the test sets the
    // field.
    auto* frame =
        add<QGroupBox>(&form, "fraGated",
                       QStringLiteral("<id condition='Gate' conditionValue='11' forceVisibility='True' />"));
    auto* inner = add<QLineEdit>(frame, "txtInner", QStringLiteral("<id pulse='Level'/>"));
    inner->setText(QStringLiteral("old"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    // A closed frame does not only disable the box: its text is not refreshed either, otherwise it
    // would show 5.
    EXPECT_EQ(inner->text(), QStringLiteral("old"));
    // Typed into the box by code, which works on a disabled control; the closed frame must keep it
    // out of the result.
    inner->setText(QStringLiteral("77"));
    EXPECT_EQ(mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse"))
                  ->Item(QStringLiteral("Level"))
                  ->Value(),
              QStringLiteral("05"));
    // The gate open: shown and read.
    field("Gate")->setValue(QStringLiteral("11"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(inner->isEnabled());
    // The text is the number in decimal without leading zeros: raw 05 shows as 5. The 77 typed
    // before is overwritten.
    EXPECT_EQ(inner->text(), QStringLiteral("5"));
    // Boxes hold decimal and fields hexadecimal: 66 is 4 * 16 + 2, so it is stored as 42.
    inner->setText(QStringLiteral("66"));
    EXPECT_EQ(mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse"))
                  ->Item(QStringLiteral("Level"))
                  ->Value(),
              QStringLiteral("42"));
    // A condition without its value is an error while reading: one window, nothing read.
    frame->setProperty(mdlScreenFunctions::kTagProperty, QStringLiteral("<id condition='Gate'/>"));
    // On an error the reading gives back a null collection rather than one that is partly filled,
    // so a caller has to test the result before using it.
    EXPECT_FALSE(mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse")));
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("getFieldsValuesFromForm"));
}

// Three empty controls, three outcomes: the visible box empties Level, the hidden box leaves Hour
// at 07, and the label, which is no input, leaves Plain at 03. The form itself is not shown, so
// what counts is whether the box was hidden, not whether it is on screen.
TEST_F(Binding, AnEmptyTextBoxEmptiesItsFieldOnlyWhenVisible)
{
    add<QLineEdit>(&form, "txtShown", QStringLiteral("<id pulse='Level'/>"));
    auto* hidden = add<QLineEdit>(&form, "txtHidden", QStringLiteral("<id pulse='Hour'/>"));
    auto* label = add<QLabel>(&form, "lblPlain", QStringLiteral("<id pulse='Plain'/>"));
    hidden->setVisible(false);
    label->setText(QString());
    const auto read = mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse"));
    EXPECT_EQ(read->Item(QStringLiteral("Level"))->Value(), QString());
    EXPECT_EQ(read->Item(QStringLiteral("Hour"))->Value(), QStringLiteral("07"));
    EXPECT_EQ(read->Item(QStringLiteral("Plain"))->Value(), QStringLiteral("03"));
    // The form's copy only: the given fields keep their values.
    EXPECT_EQ(field("Level")->Value(), QStringLiteral("05"));
}

TEST_F(Binding, GroupIndexAndSensorIdPickTheSensorElement)
{
    // Index counts from 0 and the keys from 1, so index 2 shows the element of key 3. For the
    // other box sensorID='2' goes before its index 0, which would have given key 1.
    auto* grouped = add<QLineEdit>(&form, "txtIndex", QStringLiteral("<id pulse='Sensor'/>"), 2);
    auto* bySensor =
        add<QLineEdit>(&form, "txtSensor", QStringLiteral("<id pulse='Sensor' sensorID='2'/>"), 0);
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_EQ(grouped->text(), QStringLiteral("3"));
    EXPECT_EQ(bySensor->text(), QStringLiteral("2"));

    // Reading: the box of index 2 writes the element of key 3 (the other box reads key 1).
    grouped->setText(QStringLiteral("9"));
    bySensor->setText(QStringLiteral("8"));
    const auto read = mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse"));
    // The raw value is one run of digits; its normal value is the list of elements. The list is
    // asserted before use because the lines below dereference it.
    const FieldValueListRef values = fieldvalue::ToList(read->Item(QStringLiteral("Sensor"))->NormalValue());
    ASSERT_TRUE(values);
    EXPECT_EQ(vb::CStr(*values->Item(QStringLiteral("3"))), QStringLiteral("9"));
    EXPECT_EQ(vb::CStr(*values->Item(QStringLiteral("1"))), QStringLiteral("8"));
    // Neither box writes key 2, so it keeps its default while its neighbours change.
    EXPECT_EQ(vb::CStr(*values->Item(QStringLiteral("2"))), QStringLiteral("2"));

    // A sensor element that is not there is an error while showing.
    bySensor->setProperty(mdlScreenFunctions::kTagProperty,
                          QStringLiteral("<id pulse='Sensor' sensorID='7'/>"));
    EXPECT_FALSE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    // Exactly one record also proves that the showing and reading above reported nothing.
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("UpdateFormFromFieldsCollection"));
}

// A text box can say that there is no date, but a picker has to hold one, so it gets the zero date
// and is disabled instead.
TEST_F(Binding, AZeroDateShowsDateNotInitializedAndDisablesAPicker)
{
    auto* text = add<QLineEdit>(&form, "txtWhen", QStringLiteral("<id pulse='When'/>"));
    auto* picker = add<QDateTimeEdit>(&form, "DTP_When", QStringLiteral("<id pulse='When'/>"));
    field("When")->setValue(QStringLiteral("FFFFFFFFFFFFFF"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_EQ(text->text(), QStringLiteral("Date not initialized"));
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_EQ(picker->dateTime(), mdlDate::ZeroDate());
    // One byte for each part, in hexadecimal: 0F is day 15, 06 the month, 0B the year 2011, then
    // 0E, 1E and 2D are 14:30:45. The fourth byte, 03, does not show in the expected date and
    // time.
    field("When")->setValue(QStringLiteral("0F060B030E1E2D"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    // The picker must be enabled again once a real date arrives, not stay locked from the earlier
    // showing.
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->dateTime(), QDateTime(QDate(2011, 6, 15), QTime(14, 30, 45)));
    // A field without a raw value leaves its control as it was.
    field("When")->setValue(QString());
    text->setText(QStringLiteral("kept"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_EQ(text->text(), QStringLiteral("kept"));
}

// A bound list whose field lost its enumeration stops the preparation with one record of the view.
TEST_F(Binding, APreparationThatFailsGivesTheViewsRecord)
{
    add<QComboBox>(&form, "cmbMode", QStringLiteral("<id pulse='Mode'/>"));
    // Taken from the reader's field and not the module's, since preparation works on the reader.
    reader->Fields()->Item(QStringLiteral("Mode"))->Properties->Remove(QStringLiteral("Enumeration"));
    EXPECT_FALSE(mdlKEPL::SetInFormXMLValues(&form, *reader));
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().module, QStringLiteral("uclRivlogui"));
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("SetInFormXMLValues"));
}

// Covers what preparation does by kind of tag, then shows and reads the same controls. A tag
// without pulse hides its control, one with an empty pulse shows it and keeps its text, and one
// with only forceVisibility leaves it as the form had it.
TEST_F(Binding, PreparationSetsVisibilityListsCaptionsAndToolTips)
{
    auto* unbound = add<QLineEdit>(&form, "txtOld", QStringLiteral("<id old='Level'/>"));
    auto* forced = add<QLineEdit>(&form, "txtForced", QStringLiteral("<id forceVisibility='True' />"));
    auto* empty = add<QLabel>(&form, "lblEmpty", QStringLiteral("<id pulse=''/>"));
    auto* combo = add<QComboBox>(&form, "cmbMode", QStringLiteral("<id pulse='Mode'/>"));
    auto* frame = add<QGroupBox>(&form, "fraMode", QStringLiteral("<id pulse='Mode'/>"));
    // The three buttons share one name and carry neither tag nor index: they are found through
    // that name and take their captions from the enumeration bound to the frame.
    for (int i = 0; i < 3; ++i)
        add<QRadioButton>(frame, "optMode");
    auto* label = add<QLabel>(&form, "lblLevel", QStringLiteral("<id pulse='Sensor' sensorID='2'/>"));
    auto* check = add<QCheckBox>(&form, "chkFlag", QStringLiteral("<id pulse='Flag'/>"));
    forced->setVisible(false);
    empty->setText(QStringLiteral("fixed"));
    empty->setVisible(false);
    mdlKEPL::SetInFormXMLValues(&form, *reader);
    EXPECT_TRUE(unbound->isHidden());
    EXPECT_TRUE(forced->isHidden());
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->text(), QStringLiteral("fixed"));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Auto"));
    // Each entry carries its enumeration code as item data; showing and reading go by that code.
    EXPECT_EQ(combo->itemData(2).toInt(), 2);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Mode text"));
    const QList<QWidget*> options = mdlScreenFunctions::ControlArray(&form, QStringLiteral("optMode"));
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(static_cast<QRadioButton*>(options.at(1))->text(), QStringLiteral("On"));
    // The caption is text 3, Index, followed by the letter of the sensor: sensorID 2 gives B.
    EXPECT_EQ(label->text(), QStringLiteral("Index B"));
    EXPECT_TRUE(label->toolTip().isEmpty());
    EXPECT_EQ(check->text(), QStringLiteral("Flag"));
    EXPECT_EQ(check->toolTip(), QStringLiteral("Flag"));

    // Shown and read back: the combo by its code, the frame by its option, the check box.
    field("Mode")->setValue(QStringLiteral("02"));
    field("Flag")->setValue(QStringLiteral("00"));
    EXPECT_TRUE(mdlKEPL::UpdateFormFromFieldsCollection(&form, module.m_fields, QStringLiteral("pulse")));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(static_cast<QRadioButton*>(options.at(2))->isChecked());
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    // Sets the combo to Off while the frame still has Auto checked, so that the two controls
    // disagree when they are read.
    combo->setCurrentIndex(0);
    check->setChecked(true);
    const auto read = mdlKEPL::getFieldsValuesFromForm(&form, module.m_fields, QStringLiteral("pulse"));
    EXPECT_EQ(read->Item(QStringLiteral("Flag"))->Value(), QStringLiteral("1"));
    // The combo and the frame both write Mode, the frame last: its option 2.
    EXPECT_EQ(read->Item(QStringLiteral("Mode"))->Value(), QStringLiteral("02"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// The entries are added without item data, so there is no code to match: 3 selects the entry at
// index 2 and 1 the entry at index 0. A number with no entry, or a text that is no number, clears
// the selection.
TEST_F(Binding, AComboWithoutCodesSelectsByNumber)
{
    auto* combo = add<QComboBox>(&form, "cmbLevel", QStringLiteral("<id pulse='Level'/>"));
    combo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    const struct
    {
        QVariant value;
        int selected;
    } rows[] = {{3, 2}, {4, -1}, {QStringLiteral("x"), -1}, {1, 0}};
    for (const auto& row : rows) {
        // Starts each row from index 1, which no row expects, so a call that left the combo alone
        // would fail.
        combo->setCurrentIndex(1);
        mdlKEPL::UpdateControlFromValue(combo, row.value, &form);
        EXPECT_EQ(combo->currentIndex(), row.selected) << qPrintable(vb::CStr(row.value));
    }
}

TEST_F(Binding, AListViewShowsAListOrATableByColumns)
{
    auto* list = add<QTreeWidget>(&form, "lstvwValues");
    // A fixed width makes the column width checked below predictable: 30 is a tenth of 300.
    list->resize(300, 200);
    auto values = std::make_shared<FieldValueList>();
    values->Add(QVariant(10), QStringLiteral("1"));
    values->Add(QVariant(20), QStringLiteral("2"));
    // A plain list takes two columns, the key under No. and the element under Value.
    mdlKEPL::UpdateControlFromValue(list, fieldvalue::FromList(values), &form);
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("No."));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Value"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("20"));
    EXPECT_EQ(list->columnWidth(0), 30);

    auto table = std::make_shared<FieldValueList>();
    // The outer list holds the columns and each inner list the rows. The cells are 100 * (c + 1) +
    // r, so every cell differs and swapped rows and columns would show: c = 1 and r = 3 give 203,
    // expected in the third row under B.
    for (int c = 0; c < 2; ++c) {
        auto column = std::make_shared<FieldValueList>();
        for (int r = 1; r <= 3; ++r)
            column->Add(QVariant(100 * (c + 1) + r), QString::number(r));
        table->Add(fieldvalue::FromList(column));
    }
    mdlKEPL::UpdateControlFromValue(list, fieldvalue::FromList(table), &form);
    // The same control is used again, so its two columns and two rows must be replaced, not added
    // to. The count is the row number plus the two columns A and B.
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("B"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("203"));

    // A later column longer than the first is an error.
    auto longer = std::make_shared<FieldValueList>();
    // Four rows against the three of the first column.
    longer->Add(QVariant(1), QStringLiteral("1"));
    longer->Add(QVariant(2), QStringLiteral("2"));
    longer->Add(QVariant(3), QStringLiteral("3"));
    longer->Add(QVariant(4), QStringLiteral("4"));
    table->Add(fieldvalue::FromList(longer));
    mdlKEPL::UpdateControlFromValue(list, fieldvalue::FromList(table), &form);
    // A single record also shows that the list and the even table went through without an error.
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("UpdateControlFromValue"));
}

// An input counts only if it has a meter. UnitA is M³, the same as the default passed in, so dL
// can come from input B alone.
TEST_F(Binding, TheVolumeUnitComesFromTheFirstInputWithAMeterAndAPulseWeight)
{
    // Two inputs with their pulse weights; no meter yet.
    reader->ModuleFinal()->Materiels = std::make_shared<colMateriels>();
    ASSERT_EQ(reader->PulseWeights()->Count(), 2);
    EXPECT_EQ(mdlKEPL::GetVolumeUnit(*reader, QStringLiteral("M³")), QStringLiteral("M³"));
    auto meter = std::make_shared<clsMateriel>();
    // The letter ties the meter to the second input and so to UnitB, whose code 02 is dL. Input A
    // still has no meter and is passed over.
    meter->Index = QStringLiteral("B");
    ASSERT_TRUE(reader->ModuleFinal()->Materiels->AddElement(meter));
    vb::Err err;
    EXPECT_EQ(mdlKEPL::GetVolumeUnit(*reader, QStringLiteral("M³"), &err), QStringLiteral("dL"));
    EXPECT_FALSE(err);
    // A unit that the enumeration has no text for gives the default.
    reader->Fields()->Item(QStringLiteral("UnitB"))->setValue(QStringLiteral("09"));
    EXPECT_EQ(mdlKEPL::GetVolumeUnit(*reader, QStringLiteral("M³"), &err), QStringLiteral("M³"));
}

} // namespace
} // namespace frametest
