// The Calibration tab of the temperature editor: the probes' calibration values, labelled by the
// module's model, and the resistor sensor read.
#include "profiles/frmCQZProfile.h"

#include "drivers/Calden.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/DriverAnswer.h"
#include "profiles/ProfileText.h"
#include "radio/clsCalden.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace profiles {

namespace {

// The model: characters 3 and 4 of the radio address, compared as text.
QString modelOf(const QString& address)
{
    // Positions count from zero, so "01190005" gives "19". An address of two characters or fewer
    // gives an empty text, which matches no model.
    return address.mid(2, 2);
}

// Both models share one set of captions and one driver operation, so the two places that branch on
// the model use this test.
bool isResistanceModel(const QString& model)
{
    return model == QLatin1String("28") || model == QLatin1String("29");
}

} // namespace

// Must run before Gestion_Affichage_SpecificParameters() can be called, since it creates the
// labels and boxes that the method and the focus filter use.
void frmCQZProfile::BuildCalibration(QWidget* page)
{
    cmd_GetResistorSensor =
        design::Button(page, QStringLiteral("cmd_GetResistorSensor"), design::Id(20616), 120, 180, 3000, 375);
    frSpecificParameters =
        design::Frame(page, QStringLiteral("frSpecificParameters"), design::Id(20560), 120, 720, 7560, 3480);
    frSpecificParametersA = design::Frame(frSpecificParameters, QStringLiteral("frSpecificParametersA"),
                                          QString(), 120, 300, 7320, 2160);
    design::SetBorderless(frSpecificParametersA, true);
    // Pointers to the member pointers, so the loop can create each control and store it in its
    // member. All four arrays run in the same row order: a change in one must be made in the
    // others.
    QLabel** labels[] = {&Label63, &Label64, &Label65, &Label66};
    QLineEdit** fields[] = {&txtSpecificParamS1A, &txtSpecificParamS1B, &txtSpecificParamS2A,
                            &txtSpecificParamS2B};
    const char* const labelNames[] = {"Label63", "Label64", "Label65", "Label66"};
    const char* const fieldNames[] = {"txtSpecificParamS1A", "txtSpecificParamS1B", "txtSpecificParamS2A",
                                      "txtSpecificParamS2B"};
    // Rows are 480 apart: for i = 3 the label is at 150 + 1440 = 1590 and its box at 1560. Even
    // rows start with one caption and odd rows with the other, until the model is known.
    for (int i = 0; i < 4; ++i) {
        *labels[i] = design::Label(frSpecificParametersA, QString::fromLatin1(labelNames[i]),
                                   design::Id(i % 2 == 0 ? 20697 : 20698), 120, 150 + 480 * i, 3600,
                                   design::kLabelHeight, false);
        *fields[i] = design::TextBox(frSpecificParametersA, QString::fromLatin1(fieldNames[i]), 3840,
                                     120 + 480 * i, 2400);
        // Nothing reads them back.
        (*fields[i])->setReadOnly(true);
        (*fields[i])->installEventFilter(this);
    }
    cmdGetSpecificParameter = design::Button(frSpecificParameters, QStringLiteral("cmdGetSpecificParameter"),
                                             design::Id(20617), 120, 2760, 4800, 375);
    connect(cmdGetSpecificParameter, &QPushButton::clicked, this,
            &frmCQZProfile::cmdGetSpecificParameter_Click);
    connect(cmd_GetResistorSensor, &QPushButton::clicked, this, &frmCQZProfile::cmd_GetResistorSensor_Click);
}

// Rewrites the captions from the current module's address. A model that is neither "19" nor a
// resistance model leaves them as they are.
void frmCQZProfile::Gestion_Affichage_SpecificParameters()
{
    Trap(QStringLiteral("Gestion_Affichage_SpecificParameters"), [this](vb::Err&) {
        // A module must be set by now, as its address is read without a null test.
        const QString model = modelOf(CaldenModule()->address());
        const QString sensor = Text(20020);
        if (model == QLatin1String("19")) {
            const QString parameter = Text(20090);
            // The rows run sensor 1 A, sensor 1 B, sensor 2 A, sensor 2 B.
            // cmdGetSpecificParameter_Click lists its attribute names in this same order, and only
            // that ties a value to its caption.
            Label63->setText(sensor + QStringLiteral(" 1 - ") + parameter + QStringLiteral(" A:"));
            Label64->setText(sensor + QStringLiteral(" 1 - ") + parameter + QStringLiteral(" B:"));
            Label65->setText(sensor + QStringLiteral(" 2 - ") + parameter + QStringLiteral(" A:"));
            Label66->setText(sensor + QStringLiteral(" 2 - ") + parameter + QStringLiteral(" B:"));
        } else if (isResistanceModel(model)) {
            // Here the first two rows belong to no single sensor and the last two to one sensor
            // each, matching the low value, high value and two coefficient attributes that are
            // read for these models.
            Label63->setText(Text(20019));
            Label64->setText(Text(20021));
            Label65->setText(sensor + QStringLiteral(" 1 - ") + Text(20091) + QLatin1Char(':'));
            Label66->setText(sensor + QStringLiteral(" 2 - ") + Text(20091) + QLatin1Char(':'));
        }
    });
}

// Picks operation, expected root and attribute names from the model, then makes one call and one
// check for both kinds of module.
void frmCQZProfile::cmdGetSpecificParameter_Click()
{
    Trap(QStringLiteral("cmdGetSpecificParameter_Click"), [this](vb::Err& err) {
        // The captions are brought up to date first, so the values that follow stand beside the
        // names for the same model.
        Gestion_Affichage_SpecificParameters();
        QLineEdit* const fields[] = {txtSpecificParamS1A, txtSpecificParamS1B, txtSpecificParamS2A,
                                     txtSpecificParamS2B};
        const auto clear = [&fields] {
            for (QLineEdit* field : fields)
                field->clear();
        };
        const QString model = modelOf(CaldenModule()->address());
        QStringList names;
        QString root;
        // Both operations have this signature, so the choice of model only sets a pointer and the
        // call below is written once.
        bool (Lorvane::Calden::*operation)(const QString&, const QString&, QString&, QString&, bool&) =
            nullptr;
        if (model == QLatin1String("19")) {
            operation = &Lorvane::Calden::GetSpecificParameter;
            root = QStringLiteral("SpecificParameter");
            names = {QStringLiteral("ParameterASensor1"), QStringLiteral("ParameterBSensor1"),
                     QStringLiteral("ParameterASensor2"), QStringLiteral("ParameterBSensor2")};
        } else if (isResistanceModel(model)) {
            operation = &Lorvane::Calden::GetResistorCalibration;
            root = QStringLiteral("ResistorCalibration");
            names = {QStringLiteral("ResistLowValue"), QStringLiteral("ResistHighValue"),
                     QStringLiteral("CoeffsSensor1"), QStringLiteral("CoeffsSensor2")};
        } else {
            // An unknown model has no operation to call: the boxes are emptied and the driver is
            // not reached, so the null pointer is never used.
            return clear();
        }
        QString xml, error;
        const bool ok = Call(Therm(), operation, xml, error, err);
        // With err set the boxes keep their old values. When the driver merely reports failure
        // they are emptied, so old figures do not stand beside a failed read.
        if (err) return;
        if (!ok) {
            clear();
            return AppendResult(ResultForm::F1, xml, error);
        }
        // The four boxes change together, once the whole answer is read: its root the operation's,
        // each of the four values a number or empty, and not all of them empty.
        QList<AnswerRule> rules;
        // The bounds are those of a signed 32-bit integer, given as doubles. One rule is added per
        // name, so both kinds of model are checked in the same way.
        for (const QString& name : names)
            rules.append({name, AnswerRule::NumberOrEmpty, -2147483648.0, 2147483647.0, {}, true});
        DriverAnswer answer;
        // The tests stop at the first one that fails, so Check runs only on an answer that was
        // read and has content. Returning here leaves the four boxes untouched.
        if (!answer.Read(xml, {root}, err) || !answer.RequireContent(false, err) || !answer.Check(rules, err))
            return;
        // The values shown are the attributes checked, whatever their order or layout in the text.
        QStringList values;
        for (const QString& name : names)
            values.append(answer.Attribute(name));
        // a module that holds no calibration at all answers nothing the boxes could show
        if (values.join(QString()).isEmpty()) {
            // Joining gives an empty text only if all four values are empty; a single "0" is
            // enough to pass. The refusal names the root that was expected for this model.
            err = DriverAnswer::Refusal(QStringLiteral(" <%1 />").arg(root));
            return;
        }
        // Box k takes the value of names[k], so fields and names must keep the same order and both
        // hold four entries.
        for (int k = 0; k < 4; ++k)
            fields[k]->setText(values.at(k));
        AppendResult(ResultForm::S1, xml);
    });
}

void frmCQZProfile::cmd_GetResistorSensor_Click()
{
    Trap(QStringLiteral("cmd_GetResistorSensor_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Therm(), &Lorvane::Calden::GetResistorSensor, xml, error, err);
        if (err) return;
        // Success and failure differ only in the form of the result line. The answer goes to the
        // results alone, and the calibration boxes are not changed.
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

} // namespace profiles
