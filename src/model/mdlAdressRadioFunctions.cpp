#include "model/mdlAdressRadioFunctions.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

namespace mdlAdressRadioFunctions {

namespace {

constexpr qint32 kAddressLength = 12;
constexpr qint32 kTelomaValue = 0x14;
constexpr qint32 kKubraValue = 0x54;
constexpr qint32 kKubraNbx2Value = 0x64;
constexpr qint32 kDatrixFamilyId = 7;

// The byte position (1-based, in characters) and value found so far; 0 while not known.
struct ByteTest
{
    qint32 position = 0;
    qint32 value = 0;
};

enum class Outcome { NoMatch, Match, Failed };

// A text read as "&H" and its hexadecimal digits, as strictly as a conversion to a number reads it.
bool readHex(const QString& digits, qint32& out, vb::Err& err)
{
    return vb::CLng(QVariant(QStringLiteral("&H") + digits), out, &err);
}

bool readParam(const clsParamFamille& param, QVariant& value, vb::Err& err)
{
    return param.vrtParamValue(value, &err);
}

// The parameter's part of the byte test: a "VALOCTET" its value, a "POSOCTET" its position.
bool readByteTest(const clsParamFamille& param, ByteTest& test, vb::Err& err)
{
    const QString code = param.strParamCode.toUpper();
    if (code == QLatin1String("VALOCTET")) {
        QVariant value;
        return readParam(param, value, err) && readHex(vb::CStr(value), test.value, err);
    }
    if (code == QLatin1String("POSOCTET")) {
        QVariant value;
        qint16 byteNumber = 0;
        if (!readParam(param, value, err) || !vb::CInt(value, byteNumber, &err)) return false;
        test.position = (qint32(byteNumber) - 1) * 2 + 1;
    }
    return true;
}

// Walks a family's parameters in order; after each one, when both the position and the value are
// known, compares the address byte at the position with the value and forgets both on a mismatch.
template <typename Family>
Outcome walkParams(const Family& family, const QString& address, ByteTest& test, vb::Err& err)
{
    if (!family.colParams) {
        err = vb::makeErr(vb::errObjectNotSet);
        return Outcome::Failed;
    }
    for (const auto& param : family.colParams->NewEnum()) {
        if (!param) continue;
        if (!readByteTest(*param, test, err)) return Outcome::Failed;
        if (test.position != 0 && test.value != 0) {
            if (test.position < 1) {
                err = vb::makeErr(vb::errInvalidCall);
                return Outcome::Failed;
            }
            qint32 byte = 0;
            if (!readHex(address.mid(test.position - 1, 2), byte, err)) return Outcome::Failed;
            if (byte == test.value) return Outcome::Match;
            test = ByteTest{};
        }
    }
    return Outcome::NoMatch;
}

// The first family of the list that the address matches. With freshPerFamily the position and
// value start at 0 for each family, as the family look-up does; the model tests carry them on.
template <typename Families>
Outcome searchFamilies(const std::shared_ptr<Families>& families, const QString& address, bool freshPerFamily,
                       ByteTest& test, typename Families::Ptr& matched, vb::Err& err)
{
    if (!families) {
        err = vb::makeErr(vb::errObjectNotSet);
        return Outcome::Failed;
    }
    for (const auto& family : families->NewEnum()) {
        if (!family) continue;
        if (freshPerFamily) test = ByteTest{};
        const Outcome outcome = walkParams(*family, address, test, err);
        if (outcome == Outcome::Match) matched = family;
        if (outcome != Outcome::NoMatch) return outcome;
    }
    return Outcome::NoMatch;
}

template <typename Families>
Outcome findFamily(const std::shared_ptr<Families>& families, const QString& address,
                   FamilleHardwareRef& found, vb::Err& err)
{
    ByteTest test;
    typename Families::Ptr matched;
    const Outcome outcome = searchFamilies(families, address, true, test, matched, err);
    if (outcome == Outcome::Match) found = matched;
    return outcome;
}

bool modelAddressRefused(const QString& address)
{
    return address.contains(QLatin1Char(' ')) || address.size() != kAddressLength;
}

// The concentrator-family match of a model test and the value that matched.
bool concentratorValue(const QString& address, qint32& value, const char* module, const char* procedure)
{
    ByteTest test;
    std::shared_ptr<clsFamilleConcentrateur> matched;
    vb::Err err;
    const Outcome outcome =
        searchFamilies(mdlFunctions::FamillesConcentrateur(), address, false, test, matched, err);
    if (outcome == Outcome::Failed) {
        core::ShowRuntimeError(err, QString::fromLatin1(module), QString::fromLatin1(procedure));
        return false;
    }
    value = test.value;
    return outcome == Outcome::Match;
}

} // namespace

bool GetFamilleHardware(const QString& address, qint32 kind, FamilleHardwareRef& family, colErreurs& errors)
{
    if (address.isEmpty()) return false;
    FamilleHardwareRef found;
    vb::Err err;
    Outcome outcome = Outcome::Failed;
    switch (kind) {
    case kKindConcentrateur:
        outcome = findFamily(mdlFunctions::FamillesConcentrateur(), address, found, err);
        break;
    case kKindModFinal:
        outcome = findFamily(mdlFunctions::FamillesModFinaux(), address, found, err);
        break;
    case kKindRepeteur:
        outcome = findFamily(mdlFunctions::FamillesRepeteur(), address, found, err);
        break;
    case kKindNodarra:
        outcome = findFamily(mdlFunctions::FamillesNodarras(), address, found, err);
        break;
    default:
        err = vb::makeErr(vb::errObjectNotSet);
        break; // no list to walk
    }
    if (outcome == Outcome::Failed) {
        errors.AddRuntime(err, QStringLiteral("mdlAdressRadioFunction"),
                          QStringLiteral("GetFamilleHardware"));
        return false;
    }
    if (outcome != Outcome::Match) return false;
    family = found;
    return true;
}

bool CheckFamilleHardware(const QString& address, qint32 kind, bool& found, colErreurs& errors)
{
    FamilleHardwareRef family;
    found = GetFamilleHardware(address, kind, family, errors) && !IsNothing(family);
    return true;
}

bool CheckByteTestParam(const clsParamFamille& param, vb::Err& err)
{
    constexpr qint32 kTextBytePosition = 41463;
    constexpr qint32 kTextByteValue = 41464;
    ByteTest test;
    // The byte read must be one of the address's: past its end the test reads no digits.
    const bool read = readByteTest(param, test, err);
    if (read && (test.position == 0 || (test.position >= 1 && test.position + 1 <= kAddressLength)))
        return true;
    if (read) err = vb::makeErr(vb::errInvalidCall);
    // The run time's words ("Type mismatch", "Overflow") say nothing of the value: what it must be
    // is said instead, under the run time's number.
    const bool position = param.strParamCode.compare(QLatin1String("POSOCTET"), Qt::CaseInsensitive) == 0;
    err.description = mdlResources::GetResString(position ? kTextBytePosition : kTextByteValue);
    return false;
}

bool isModari(const QString& address)
{
    if (modelAddressRefused(address)) return false;
    qint32 value = 0;
    if (!concentratorValue(address, value, "mdlAdressRadioFunctions", "isModari")) return false;
    return value != kTelomaValue && value != kKubraValue && value != kKubraNbx2Value;
}

bool isKubra(const QString& address)
{
    if (modelAddressRefused(address)) return false;
    qint32 value = 0;
    if (!concentratorValue(address, value, "mdlAdressRadioFunctions", "isKubra")) return false;
    return value == kKubraValue || value == kKubraNbx2Value;
}

bool isTeloma(const QString& address)
{
    if (address == QLatin1String("Not affected") || address.size() != kAddressLength) return false;
    qint32 value = 0;
    if (!concentratorValue(address, value, "mdlFunctions", "isTeloma")) return false;
    return value == kTelomaValue;
}

bool isDatrix(const QString& address)
{
    if (address.size() != kAddressLength) return false;
    ByteTest test;
    std::shared_ptr<clsFamilleModFinaux> matched;
    vb::Err err;
    const Outcome outcome =
        searchFamilies(mdlFunctions::FamillesModFinaux(), address, false, test, matched, err);
    if (outcome == Outcome::Failed) {
        core::ShowRuntimeError(err, QStringLiteral("mdlAdressRadioFunctions"), QStringLiteral("isDatrix"));
        return false;
    }
    return outcome == Outcome::Match && matched->lngFamilleID == kDatrixFamilyId;
}

} // namespace mdlAdressRadioFunctions
