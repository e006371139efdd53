// clsRivlo: the index writing (see clsRivlo.h).
#include "radio/clsRivlo.h"

#include "core/SharedTexts.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "drivers/Rivlo.h"
#include "model/ActivityBar.h"
#include "model/FieldValue.h"
#include "model/clsField.h"
#include "model/colFields.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/clsLorvane.h"

#include <iterator>

namespace {

constexpr qint32 kIncorrectDevices = 20834;
constexpr qint32 kCannotReadInputs = 20841;
const QString kClsRivloIndexesProcedure = QStringLiteral("WriteIndexes");
// The one refusal after which the module is written again without inputs C and D.
const QString kRefusedValue = QStringLiteral("invalid parameter value : ");
const QString kWithoutCD = QStringLiteral("IndexC='0' IndexD='0' />");
// What the device view passes for an input left alone: an edition's -1, the plain driver's largest
// count.
constexpr double kNotWritten = -1;
const QString kPlainNotWritten = QStringLiteral("4294967295");
const char* const kClsRivloIndexesInputs[] = {"A", "B", "C", "D"};
const QString kIndexField = QStringLiteral("Index");

QString clsRivloIndexesText(qint32 id)
{
    return mdlResources::GetResString(id);
}

bool clsRivloIndexesAdvance(ActivityBar* bar, qint16 step, vb::Err& err)
{
    return mdlFunctions::AdvanceActivityMarker(bar, step, &err);
}

QString itemText(const QVariantList& values, int position)
{
    return vb::CStr(values.at(position - 1));
}

// A typed value stays inside its attribute whatever it holds.
QString attributeText(QString value)
{
    return value.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

// "<Index IndexA='..' IndexB='..' [IndexC='..' IndexD='..'] />", each value "0" unless given.
QString indexRequest(const QString (&values)[4], quint8 n)
{
    QString request = QStringLiteral("<Index");
    const int written = n == 0 ? 0 : n > 2 ? 4 : 2;
    for (int i = 0; i < written; ++i)
        request += QStringLiteral(" Index") + QLatin1String(kClsRivloIndexesInputs[i]) +
                   QStringLiteral("='") + attributeText(values[i]) + QLatin1Char('\'');
    return request + QStringLiteral(" />");
}

// Four binary digits, input A the lowest, "1" for an item that is written; in two hexadecimal
// digits.
bool indexMask(const QVariantList& values, QString& mask, vb::Err& err)
{
    if (values.size() < 4) {
        err.raise(vb::errSubscript);
        return false;
    }
    QString bits;
    for (int i = 3; i >= 0; --i) {
        double value = 0;
        if (!vb::CDbl(values.at(i), value, &err)) return false;
        bits += value == kNotWritten ? QLatin1Char('0') : QLatin1Char('1');
    }
    mask = mdlFunctionsStrings::PadLeft(mdlConversionFunctions::ConvertBase(bits, 2, 16), 2,
                                        QStringLiteral("0"));
    return true;
}

// An item that sets its input: neither marker of an input left alone.
bool isWritten(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) return value.toString() != kPlainNotWritten;
    return value.toDouble() != kNotWritten;
}

// The index field's items; none while it holds no count: an empty per-input field has no items
// to decode, and asking for them would show a failure for a module never read.
FieldValueListRef indexItems(const FieldRef& field, vb::Err& err)
{
    if (!field || field->Value().isEmpty()) return nullptr;
    const QVariant normal = field->NormalValue(&err);
    return err ? nullptr : fieldvalue::ToList(normal);
}

// A copy of the module's fields whose index field holds the confirmed indexes, each in its
// input's place: what is sent is what the user said yes to, whatever a box or a poll holds by the
// time the frame is built. The inputs left alone keep the module's own count.
std::shared_ptr<colFields> confirmedFields(const std::shared_ptr<colFields>& fields,
                                           const QVariantList& values, vb::Err& err)
{
    const std::shared_ptr<colFields> copy = mdlKEPL::CloneFieldsCollection(fields);
    const FieldRef field = copy ? copy->Item(kIndexField) : nullptr;
    if (!field) {
        err.raise(vb::errObjectNotSet);
        return nullptr;
    }
    // One item an input, keyed by its number in input order: a value never read stays empty, as a
    // read leaves an input the module does not report.
    const FieldValueListRef known = indexItems(field, err);
    if (err) return nullptr;
    const auto list = std::make_shared<FieldValueList>();
    for (int i = 0; i < qMax(int(values.size()), int(std::size(kClsRivloIndexesInputs))); ++i) {
        const QString key = QString::number(i + 1);
        QVariant item = known ? known->Item(key).value_or(QVariant()) : QVariant();
        if (i < values.size() && isWritten(values.at(i))) {
            double index = 0;
            if (!vb::CDbl(values.at(i), index, &err)) return nullptr;
            item = index;
        }
        if (!list->Add(item, key, 0, &err)) return nullptr;
    }
    if (!field->setNormalValue(fieldvalue::FromList(list), &err)) return nullptr;
    return copy;
}

// The index the module took for input i: its index field's item after the acknowledged write.
bool acknowledgedIndex(const std::shared_ptr<colFields>& fields, int i, QString& index, vb::Err& err)
{
    const FieldValueListRef list = indexItems(fields ? fields->Item(kIndexField) : nullptr, err);
    if (err) return false;
    QVariant item;
    if (!list || !list->ItemChecked(QString::number(i + 1), item, &err)) {
        if (!err) err.raise(vb::errObjectNotSet);
        return false;
    }
    index = vb::CStr(item);
    return true;
}

void clsRivloIndexesAddSensor(colSensors& sensors, const char* name, const QString& value)
{
    auto sensor = std::make_shared<clsSensor>();
    sensor->NameValue(QLatin1String(name), value);
    sensors.Add(sensor);
}

} // namespace

QString clsRivlo::WriteIndexes(ActivityBar* indicator, const QVariantList& values, ReadingWindow* window)
{
    QString result;
    vb::Err err;
    if (writeIndexes(indicator, values, window, result, err)) return result;
    ShowReadFailure(err, kClsRivloIndexesProcedure);
    // A write stopped by a failure is no success: the view neither stores nor dates a reading.
    return err.description.isEmpty() ? clsRivloIndexesText(sharedtexts::kNotResponding) : err.description;
}

bool clsRivlo::writeIndexes(ActivityBar* indicator, QVariantList values, ReadingWindow* window,
                            QString& result, vb::Err& err)
{
    if (indicator) indicator->setValue(indicator->Min());
    if (!clsRivloIndexesAdvance(indicator, 5, err)) return false;
    QString error;
    if ((!NbCountersOK() && !ReadNbCountersFromModule(error, window)) ||
        (!PulseWeightsOK() && !ReadPulseWeightFromModule(error, window))) {
        if (!clsRivloIndexesAdvance(indicator, 20, err)) return false;
        result = clsRivloIndexesText(kCannotReadInputs);
        return true;
    }
    if (!clsRivloIndexesAdvance(indicator, 20, err)) return false;
    const bool edition = SupportsTraming();
    QString request;
    if (!edition) {
        const quint8 n = NbCounters();
        request = plainRequest(values, n);
        if (!clsRivloIndexesAdvance(indicator, 10, err)) return false;
        if (n == 0) {
            result = clsRivloIndexesText(kIncorrectDevices);
            return true;
        }
    }
    if (!clsRivloIndexesAdvance(indicator, 25, err)) return false;
    bool success = false;
    if (edition ? !writeEditionIndexes(values, window, success, error, err)
                : !writePlainIndexes(request, values, success, error, err))
        return false;
    if (!success) {
        // A write that failed without a word of its own must not read as done.
        result = error.isEmpty() ? clsRivloIndexesText(sharedtexts::kNotResponding)
                                 : radio::ShownDriverFailure(error);
        return true;
    }

    // The sensors hold what was written: the module is not read back.
    if (!clsRivloIndexesAdvance(indicator, 20, err)) return false;
    sensorSlot() = std::make_shared<colSensors>();
    if (values.size() < 2) {
        result = clsRivloIndexesText(kIncorrectDevices);
        return true;
    }
    // A reading only for each input written, and none for an input the module lacks: an edition's
    // acknowledged mask says so itself, whatever count of inputs its fields started from.
    const int listed = values.size() == 4 ? 4 : 2;
    const int sensors = edition ? listed : qMin(listed, int(NbCounters()));
    // The readings are what the module took: an edition's index field once its write was
    // acknowledged, a plain module's request as it went out.
    for (int i = 0; i < sensors; ++i) {
        if (!isWritten(values.at(i))) continue;
        QString index = itemText(values, i + 1);
        if (edition && !acknowledgedIndex(Fields(), i, index, err)) return false;
        clsRivloIndexesAddSensor(*sensorSlot(), kClsRivloIndexesInputs[i], index);
    }
    if (indicator) indicator->setValue(indicator->Max());
    return true;
}

// The plain module's request: A and B, and C and D when the list holds all four and the module
// counts them; an input without an item is left alone (a 0 would set it).
QString clsRivlo::plainRequest(const QVariantList& values, quint8 n) const
{
    QString indexes[4] = {kPlainNotWritten, kPlainNotWritten, kPlainNotWritten, kPlainNotWritten};
    if (n >= 1 && values.size() >= 1) indexes[0] = itemText(values, 1);
    if (n > 1 && values.size() >= 2) indexes[1] = itemText(values, 2);
    if (values.size() == 4) {
        if (n > 2) indexes[2] = itemText(values, 3);
        if (n > 3) indexes[3] = itemText(values, 4);
    }
    return indexRequest(indexes, n);
}

bool clsRivlo::writePlainIndexes(QString request, QVariantList& values, bool& success, QString& error,
                                 vb::Err& err)
{
    const std::shared_ptr<Lorvane::Rivlo> flow = gLorvane().Flow();
    if (!flow) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    QString xml = request;
    flow->SetIndex(address(), CheminRepeteurs(), xml, error, success);
    if (success || error != kRefusedValue) return true;
    // A module that counts fewer inputs than it was thought to refuses C and D at 0.
    request.replace(kWithoutCD, QStringLiteral("/>"));
    error.clear();
    xml = request;
    flow->SetIndex(address(), CheminRepeteurs(), xml, error, success);
    if (values.size() > 3) values.removeAt(3);
    if (values.size() > 2) values.removeAt(2);
    return true;
}

bool clsRivlo::writeEditionIndexes(const QVariantList& values, ReadingWindow* window, bool& success,
                                   QString& error, vb::Err& err)
{
    QString mask;
    if (!indexMask(values, mask, err)) return false;
    platform::OrderedDictionary parameters;
    if (!parameters.Add(QStringLiteral("IndexMask"), mask, &err)) return false;
    const std::shared_ptr<colFields> confirmed = confirmedFields(Fields(), values, err);
    if (!confirmed) return false;
    success =
        ExecuteConfirmed(QStringLiteral("SetIndex"), confirmed, error, boundControls(window), &parameters);
    return true;
}
