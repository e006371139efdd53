#include "interchange/mdlExportTSV.h"

#include "core/colErreurs.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/mdlFunctions.h"
#include "platform/AnsiText.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "platform/WholeFile.h"

#include <QSaveFile>
#include <QStringList>

#include <cmath>

namespace mdlExportTSV {

namespace {

const QString kMdlExportTSVModule = QStringLiteral("mdlExportTSV");
const QString kMdlExportTSVProcedure = QStringLiteral("WriteTSVData");
const QString kHeader = QStringLiteral("N\tDate\tReference\tRadio Address\tIndex\tValue");
// The devices whose results are bit states: their value is written in binary.
constexpr qint32 kBinaryStateType = 30;

// The characters from the third on, read as hexadecimal: eight binary digits or more, the first
// four and the last four around a "-".
QString BinaryValue(const QString& stored)
{
    const QString bits = mdlFunctionsStrings::PadLeft(
        mdlConversionFunctions::ConvertBase(stored.mid(2), 16, 2), 8, QStringLiteral("0"));
    return bits.left(4) + QLatin1Char('-') + bits.right(4);
}

// Read with "." or "," as separator, rounded to 4 places (a half to the even digit), written as
// the system writes numbers.
bool NumberValue(const QString& stored, QString& text, vb::Err& err)
{
    QString copy = stored;
    double value = 0;
    if (!mdlFunctions::ToDouble(copy, false, value, &err)) return false;
    text = vb::CStr(QVariant(std::nearbyint(value * 1e4) / 1e4));
    return true;
}

// The six fields of the record's line; an empty (Null) field is error 94.
bool LineOf(const Recordset& rs, qint64 number, QString& line, vb::Err& err)
{
    static const char* const kFields[] = {"RES_SUFFIXE", "REF", "EQP_ADRESSE_RADIO", "LRS_INDEX_MATERIEL",
                                          "RES_VALEUR"};
    QStringList fields{QString::number(number)};
    for (const char* name : kFields) {
        QString text;
        const QVariant value = rs.Fields(QLatin1String(name), &err);
        if (err || !vb::CStrChecked(value, text, &err)) return false;
        fields.append(text);
    }
    QString& value = fields.last();
    if (mdlFunctions::GetTypeFromRadioAddress(fields.at(3)) == kBinaryStateType)
        value = BinaryValue(value);
    else if (!NumberValue(value, value, err))
        return false;
    line = fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return true;
}

// Lines gather in memory and go to the file in large pieces, each written straight through so
// that a failure (a full disk) is seen with the system's reason.
class TsvWriter
{
public:
    explicit TsvWriter(QSaveFile& file) : m_file(file) {}
    bool Line(const QString& line, vb::Err& err)
    {
        m_pending += platform::toCodePage(line, platform::ansiCodePage());
        return m_pending.size() < kPiece || Flush(err);
    }
    bool Flush(vb::Err& err)
    {
        QString reason;
        if (platform::writeAll(m_file, m_pending, reason)) {
            m_pending.clear();
            return true;
        }
        err.raise(vb::errPathFileAccess, vb::errorDescription(vb::errPathFileAccess) + QStringLiteral(" '") +
                                             m_file.fileName() + QStringLiteral("': ") + reason);
        return false;
    }

private:
    static constexpr qsizetype kPiece = 256 * 1024;
    QSaveFile& m_file;
    QByteArray m_pending;
};

} // namespace

bool WriteTSVData(const QString& path, colErreurs& errors)
{
    Recordset* rs = mdlDatabaseFunctions::LoadResultsForExportTSVFromDB(errors);
    if (!rs) return false;
    vb::Err err;
    // The file is replaced only by a complete export: a failure leaves the earlier file as it was.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    TsvWriter writer(file);
    if (!ok)
        err.raise(vb::errPathFileAccess, vb::errorDescription(vb::errPathFileAccess) + QStringLiteral(" '") +
                                             path + QStringLiteral("': ") + file.errorString());
    ok = ok && writer.Line(kHeader + QStringLiteral("\r\n"), err);
    qint64 number = 1;
    for (; ok && !rs->Eof(); rs->MoveNext()) {
        QString line;
        ok = LineOf(*rs, number, line, err) && writer.Line(line, err);
        ++number;
    }
    ok = ok && writer.Flush(err);
    if (ok && !file.commit()) {
        err.raise(vb::errPathFileAccess, vb::errorDescription(vb::errPathFileAccess) + QStringLiteral(" '") +
                                             path + QStringLiteral("': ") + file.errorString());
        ok = false;
    }
    if (!ok) file.cancelWriting();
    rs->Close();
    if (!ok) errors.AddRuntime(err, kMdlExportTSVModule, kMdlExportTSVProcedure);
    return ok;
}

} // namespace mdlExportTSV
