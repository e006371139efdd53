/*
 * Enters end modules in the network table of a gateway or hub by radio and traces each try in a
 * text file. AddModule drives an Upload: its Run forms an Entry for each path, takes an index from
 * the shared list, sends the frame, then writes the index into the modules or gives it back. A
 * RootForm holds what depends on the kind of root, the frame and the check of the answer. The
 * count of failed tries, kept across pairs, decides when to give up and whether the port is closed
 * and reopened. StopRequested skips the frames left and is cleared when AddModule ends.
 */
#include "radio/mdlVyxComUpload.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "radio/MainWindowPort.h"
#include "radio/RadioTexts.h"
#include "radio/WaitWindow.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "radio/mdlVyxComRoutes.h"
#include "radio/mdlVyxComShared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextAddEndPoints = 4011;
constexpr qint32 kNumberFiveErrors = vb::vbObjectError + 1234; // -2147220270, 800404D2

constexpr qint32 kGatewayTimeout = 40000;
constexpr qint32 kUploadHubTimeout = 16000;
constexpr qint32 kPauseAfterSuccess = 1000;
constexpr qint32 kPauseAfterFailure = 5000;
constexpr qint32 kUploadTries = 2;
constexpr qint32 kErrorsToStop = 5;
constexpr qint32 kRecycleEvery = 25;
constexpr qint32 kRecycleBelowErrors = 3;
constexpr qint32 kCountdownSeconds = 30;

constexpr qint32 kIndexBase = 8192; // the low 13 bits hold the sequence number
constexpr qint32 kLastSequence = 8191;
// 7 x 8192 + 8191 is 65535, or FFFF; a higher customer number would need a fifth digit.
constexpr qint32 kMaxCustomer = 7;
constexpr qint32 kAddressDigits = 12;
// The gateway frame puts the count times 40 hex into one byte: 3 relays give C0, and 4 would no
// longer fit. The hub frame has room for three addresses.
constexpr qint32 kMaxRelays = 3;

// Takes the place of an index in an Entry; send and giveBack test for it.
const QString kNotFound = QStringLiteral("NOT FOUND");
const QString kTraceFile = QStringLiteral("upload.txt");
const QString kUploadProcedure = QStringLiteral("AddModule");

// One line a try, single-byte characters, appended as it happens.
class UploadTrace
{
public:
    // The trace of an earlier upload is removed first, so the file holds the lines of one upload
    // only. A file that cannot be removed or opened ends the upload before anything is sent.
    bool Open(vb::Err& err)
    {
        m_file.setFileName(QDir(mdlMain::GetInstallFolder()).filePath(kTraceFile));
        if ((m_file.exists() && !m_file.remove()) || !m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            err.raise(vb::errPathFileAccess, QStringLiteral("Path/File access error"));
            return false;
        }
        return true;
    }
    // The flush after each line hands it to the system at once, so the trace shows how far the
    // upload came even if the program ends during an exchange.
    bool Line(const QString& text, vb::Err& err)
    {
        const QByteArray bytes = platform::toCodePage(text + shared::kCrLf, platform::ansiCodePage());
        if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
            err.raise(vb::errPathFileAccess, QStringLiteral("Path/File access error"));
            return false;
        }
        return true;
    }
    void Close() { m_file.close(); }

private:
    QFile m_file;
};

// What a frame says about one module. The module itself is kept so that writeMembers can reach it
// after the exchange.
struct Entry
{
    ObjectRef module;
    QString index;
    QString address;
    QString route;
};

// The route carries no separators, so its length alone gives the count: 24 digits are 2 relays.
qint32 relayCount(const Entry& entry)
{
    return qint32(entry.route.size()) / kAddressDigits;
}

// The byte after 60 is the body's length in bytes plus 2. Two modules with 12-digit addresses and
// no relays give 10 + 2 x 18 = 46 digits, so 23 bytes, and the length byte is 25, written 19.
// Routes go in unpadded, so the length grows with the relays.
QString gatewayFrame(const QList<Entry>& entries)
{
    QString body = QStringLiteral("1109010102");
    for (const Entry& e : entries)
        body += e.index + vb::HexByte(relayCount(e) * 0x40) + e.address + e.route;
    return QStringLiteral("60") + vb::HexByte(qint32(body.size()) / 2 + 2) + body;
}

// The digits after 26 give the number of entries, for which only 1 and 2 are provided. Unlike in
// the gateway frame, the entries have a fixed length: the route is filled with zeros to 36 digits,
// and the relay count before it is that of the real route.
QString hubFrame(const QList<Entry>& entries)
{
    QString frame = entries.size() == 2 ? QStringLiteral("2602") : QStringLiteral("2601");
    for (const Entry& e : entries)
        frame += e.index + e.address + QStringLiteral("80") + vb::HexByte(relayCount(e)) +
                 mdlFunctionsStrings::PadRight(e.route, kMaxRelays * kAddressDigits, QStringLiteral("0"));
    return frame;
}

// A gateway echoes the frame from its third character on; a hub answers "A600".
bool gatewayTry(const QString& address, const QString& frame, QString& answer, QString& error)
{
    answer = gLorvane().Port()->RadioExchangeEcho(address, frame, QString(), kGatewayTimeout, 0, true, error);
    // An empty answer fails too, since the frame is longer than two characters.
    return error.isEmpty() && answer.mid(2).compare(frame.mid(2), Qt::CaseInsensitive) == 0;
}

bool hubTry(const QString& address, const QString& frame, QString& answer, QString& error)
{
    answer = gLorvane().Port()->RadioExchange(address, frame, QString(), kUploadHubTimeout, error);
    return error.isEmpty() && answer.left(4).toUpper() == QLatin1String("A600");
}

// What differs between the two kinds of root.
struct RootForm
{
    QString (*frame)(const QList<Entry>& entries);
    bool (*send)(const QString& address, const QString& frame, QString& answer, QString& error);
};
constexpr RootForm kGatewayForm = {gatewayFrame, gatewayTry};
constexpr RootForm kHubForm = {hubFrame, hubTry};

// Looks at the stored object, as GetNextNetworkTableIndex does, so a root of another kind gets
// neither a form nor an index.
const RootForm* formOf(const ObjectRef& root)
{
    const ObjectRef stored = mdlLorvane::StoredObjectOf(root);
    if (std::dynamic_pointer_cast<clsConcentrateur>(stored)) return &kGatewayForm;
    if (std::dynamic_pointer_cast<clsNodarraDB>(stored)) return &kHubForm;
    return nullptr;
}

// The state of one upload. It refers to the caller's progress window, index list and error list
// and must not outlive them. The root's form and address are worked out once and serve all frames.
class Upload
{
public:
    Upload(ProgressTreatment& progress, const ObjectRef& root, UsedIndexes& used, colErreurs& errors)
        : m_progress(progress), m_root(root), m_form(formOf(root)), m_address(GetAdresseRadio(root)),
          m_used(used), m_errors(errors)
    {
    }

    // False after a run-time failure (in err); endLine tells whether the trace ends with its end line.
    bool Run(const std::shared_ptr<colCheminReseaux>& paths, bool& endLine, vb::Err& err);
    UploadTrace& Trace() { return m_trace; }

private:
    bool single(int number, int total, const CheminReseauRef& path, vb::Err& err);
    bool makeEntry(const CheminReseauRef& path, Entry& entry, vb::Err& err);
    bool send(const QString& lineHead, const QList<Entry>& entries, bool& accepted, vb::Err& err);
    bool line(const QString& lineHead, const QString& outcome, vb::Err& err)
    {
        return m_trace.Line(lineHead + QStringLiteral(" -> ") +
                                vb::FormatGeneralDate(platform::clock().Now()) + outcome,
                            err);
    }
    void rename(int position, int total, const QList<Entry>& entries);
    void giveBack(const QList<Entry>& entries);
    void recyclePort(const QString& lineHead, vb::Err& err);

    ProgressTreatment& m_progress;
    ObjectRef m_root;
    const RootForm* m_form;
    QString m_address;
    UsedIndexes& m_used;
    colErreurs& m_errors;
    UploadTrace m_trace;
    // Failed tries since the last accepted frame, counted across pairs; only an accepted try sets
    // it back to 0.
    int m_errorsInRow = 0;
};

// The start of a trace line, such as "3 -> 2005+2006 -> " and the two addresses joined by a plus
// sign; line() adds the time and the outcome.
QString head(int number, const QList<Entry>& entries)
{
    QStringList indexes, addresses;
    for (const Entry& e : entries) {
        indexes.append(e.index);
        addresses.append(e.address);
    }
    return QString::number(number) + QStringLiteral(" -> ") + indexes.join(QLatin1Char('+')) +
           QStringLiteral(" -> ") + addresses.join(QLatin1Char('+'));
}

void uploadPause(qint32 milliseconds)
{
    QCoreApplication::processEvents();
    Wait(milliseconds);
}

// The index is taken last, so an entry whose route fails takes none.
bool Upload::makeEntry(const CheminReseauRef& path, Entry& entry, vb::Err& err)
{
    entry.module = path->EquipementFinal();
    entry.address = GetAdresseRadio(entry.module);
    entry.route = GetCheminRouteText(path, &err);
    if (err) return false;
    entry.index = GetNextNetworkTableIndex(m_root, m_used);
    return true;
}

// The position counts paths, not frames: the second pair of 5 paths shows as "4 / 5".
void Upload::rename(int position, int total, const QList<Entry>& entries)
{
    QStringList addresses;
    for (const Entry& e : entries)
        addresses.append(e.address);
    m_progress.ChangeTreatmentName(mdlResources::GetResString(kTextAddEndPoints) + shared::kCrLf +
                                   QStringLiteral("> %1 / %2 (").arg(position).arg(total) +
                                   addresses.join(QStringLiteral("; ")) + QLatin1Char(')'));
}

// The indexes the entries took; an index that could not be formed was never added.
void Upload::giveBack(const QList<Entry>& entries)
{
    // Removes from the end of the list, so it relies on these entries' indexes being the last ones
    // added: nothing else may add to the list between makeEntry and this call. A pair with one
    // kNotFound removes one index only.
    for (const Entry& e : entries)
        if (e.index != kNotFound) m_used.Remove(m_used.Count());
}

// At most two tries, a line each; a frame that cannot be formed is one failed try, no exchange.
bool Upload::send(const QString& lineHead, const QList<Entry>& entries, bool& accepted, vb::Err& err)
{
    accepted = false;
    // A root of another kind gets no exchange, no trace line and no counted error; the frame is
    // simply not accepted.
    if (!m_form) return true;
    // Tested before the frame is formed, because kNotFound is no hexadecimal text and the relay
    // count has to fit its byte. One bad entry holds back the whole frame, its partner included.
    for (const Entry& e : entries) {
        const bool noIndex = e.index == kNotFound;
        if (!noIndex && relayCount(e) <= kMaxRelays) continue;
        ++m_errorsInRow;
        return line(lineHead,
                    QStringLiteral(" -> error -> ") +
                        (noIndex ? kNotFound : mdlResources::GetResString(radiotexts::kInvalidRepeaterPath)),
                    err);
    }
    const QString frame = m_form->frame(entries);
    // The second try sends the same frame, with the same indexes.
    for (int tryNumber = 0; tryNumber < kUploadTries && !accepted; ++tryNumber) {
        QString answer, error;
        accepted = m_form->send(m_address, frame, answer, error);
        if (accepted) {
            m_errorsInRow = 0;
            if (!line(lineHead, QStringLiteral(" -> ok"), err)) return false;
            uploadPause(kPauseAfterSuccess);
        } else {
            ++m_errorsInRow;
            // Without an error text from the port, the trace shows the answer that did not match.
            if (!line(lineHead, QStringLiteral(" -> error -> ") + (error.isEmpty() ? answer : error), err))
                return false;
            uploadPause(kPauseAfterFailure);
        }
    }
    return true;
}

// Changes the stored object in memory only; equipment that is no clsModuleFinal is left as it is.
void writeMembers(const Entry& entry)
{
    const auto module = std::dynamic_pointer_cast<clsModuleFinal>(mdlLorvane::StoredObjectOf(entry.module));
    if (!module) return;
    module->strIdEquipement = entry.index;
    module->strDateConfMaj = NowText();
    module->blnConfMaj = true;
    module->blnHasChanged = true;
}

void Upload::recyclePort(const QString& lineHead, vb::Err& err)
{
    // The flag follows the port: a port that does not open again reads closed.
    CloseCom();
    if (!line(lineHead, QStringLiteral(" -> port close"), err)) return;
    // A countdown that was stopped gives false, and Run then skips the pairs left. The port is
    // opened again all the same, so that a stop does not leave it closed.
    mdlFunctions::StopRequested = !waitWindow::Display(kCountdownSeconds);
    QString message;
    const bool open = OpenCom(mdlFunctions::VyxComCOMPort(), message, mdlFunctions::VyxComNbRetry(),
                              mdlFunctions::VyxComCallInterval(), mdlFunctions::VyxComLog(), m_errors);
    mainWindowPort::SetMousePointer(mainWindowPort::vbHourglass);
    if (!line(lineHead, open ? QStringLiteral(" -> port open") : QStringLiteral(" -> port error"), err))
        return;
    // A port that does not open is shown to the user but leaves err empty, so it does not count as
    // a run-time failure.
    if (!open) core::ShowErrors(m_errors);
}

// Sends the last path of an odd count in a frame of its own. Missing end equipment is error 91
// here, while in a pair it ends the upload without an error.
bool Upload::single(int number, int total, const CheminReseauRef& path, vb::Err& err)
{
    if (!path || !path->EquipementFinal()) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    QList<Entry> entries(1);
    if (!makeEntry(path, entries[0], err)) return false;
    rename(total, total, entries);
    bool accepted = false;
    if (!send(head(number, entries), entries, accepted, err)) return false;
    m_progress.IncTreatment();
    if (accepted)
        writeMembers(entries[0]);
    else
        giveBack(entries);
    return true;
}

bool Upload::Run(const std::shared_ptr<colCheminReseaux>& paths, bool& endLine, vb::Err& err)
{
    endLine = true;
    if (!m_trace.Open(err)) return false;
    if (!paths) return true;
    const int total = paths->Count();
    const int pairs = total / 2;
    m_progress.StartTreatment(mdlResources::GetResString(kTextAddEndPoints));
    // 5 paths make 2 pairs and one single frame, so 3 steps.
    m_progress.InitPrgBar(pairs + total % 2, true);
    for (int i = 1; i <= pairs; ++i) {
        // Tested between frames, so a stop lets the pair in progress finish its tries; the loop
        // then runs out without sending.
        if (mdlFunctions::StopRequested) continue;
        // ItemAt counts from 1: pair 2 takes paths 3 and 4.
        const CheminReseauRef first = paths->ItemAt(2 * i - 1);
        const CheminReseauRef second = paths->ItemAt(2 * i);
        if (!first || !second) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        // Comes before makeEntry, so a pair that will not be sent takes no indexes.
        if (!first->EquipementFinal() || !second->EquipementFinal()) {
            endLine = false;
            return true;
        }
        QList<Entry> entries(2);
        if (!makeEntry(first, entries[0], err) || !makeEntry(second, entries[1], err)) return false;
        rename(2 * i, total, entries);
        const QString lineHead = head(i, entries);
        bool accepted = false;
        if (!send(lineHead, entries, accepted, err)) return false;
        m_progress.IncTreatment();
        // The indexes of a failed pair are free again, also when the upload stops here.
        if (!accepted) giveBack(entries);
        // Tested once a pair is done. A pair that fails both tries adds 2, so three of them in a
        // row reach 6 and stop here; a frame that could not be formed adds only 1.
        if (m_errorsInRow >= kErrorsToStop) {
            m_errors.Add(kNumberFiveErrors, QStringLiteral("Five consecutive errors"), shared::kModule,
                         kUploadProcedure, NowText());
            core::ShowErrors(m_errors);
            endLine = false;
            return true;
        }
        if (accepted)
            for (const Entry& e : entries)
                writeMembers(e);
        // After one pair that failed both tries the count is 2 and the port still gets its rest;
        // after two such pairs it is 4 and the rest is left out.
        if (i % kRecycleEvery == 0 && m_errorsInRow < kRecycleBelowErrors) {
            recyclePort(lineHead, err);
            if (err) return false;
        }
    }
    if (mdlFunctions::StopRequested || total % 2 == 0) return true;
    return single(pairs + 1, total, paths->ItemAt(total), err);
}

} // namespace

// Searches from 1 upwards at each call, so the lowest index given back is the next one used.
// Customer 2 has the base 16384 and starts at 4001; a hub starts at 2001.
QString GetNextNetworkTableIndex(const ObjectRef& root, UsedIndexes& used)
{
    const ObjectRef stored = mdlLorvane::StoredObjectOf(root);
    qint32 base = 0;
    if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(stored)) {
        if (concentrator->intNumeroClient < 0 || concentrator->intNumeroClient > kMaxCustomer)
            return kNotFound;
        base = concentrator->intNumeroClient * kIndexBase;
    } else if (std::dynamic_pointer_cast<clsNodarraDB>(stored)) {
        base = kIndexBase;
    } else {
        return kNotFound;
    }
    for (qint32 n = 1; n <= kLastSequence; ++n) {
        const QString candidate = QStringLiteral("%1").arg(base + n, 4, 16, QLatin1Char('0')).toUpper();
        QString key;
        mdlCollectionsFunctions::MakeCollectionKey(candidate, key);
        if (used.Contains(key)) continue;
        // Reserved at once, before any exchange, so that the second entry of a pair gets a
        // different index from the first.
        used.Add(candidate, key);
        return candidate;
    }
    return kNotFound;
}

// The steps after Run are taken whatever its result. The pointer is restored before a run-time
// error is shown, and StopRequested is cleared so that the next upload does not begin as a stopped
// one.
bool AddModule(ProgressTreatment& progress, const ObjectRef& root,
               const std::shared_ptr<colCheminReseaux>& paths, UsedIndexes& used, colErreurs& errors)
{
    shared::Hourglass hourglass;
    Upload upload(progress, root, used, errors);
    vb::Err err;
    bool endLine = false;
    const bool ran = upload.Run(paths, endLine, err);
    // A failure to write the end line fills err as well, so the result is then false although the
    // sending is over.
    if (ran && endLine)
        upload.Trace().Line(vb::FormatGeneralDate(platform::clock().Now()) + QStringLiteral(" -> upload end"),
                            err);
    upload.Trace().Close();
    progress.EndTreatment();
    hourglass.Restore();
    mdlFunctions::StopRequested = false;
    if (!err) return true;
    errors.AddRuntime(err, shared::kModule, kUploadProcedure);
    core::ShowErrors(errors);
    return false;
}

// The window and the pointer are reset here for the case without paths, in which AddModule does
// not run.
bool UpdateModule(ProgressTreatment& progress, const ObjectRef& root,
                  const std::shared_ptr<colCheminReseaux>& paths, UsedIndexes& used, colErreurs& errors)
{
    const bool result = !paths || AddModule(progress, root, paths, used, errors);
    progress.EndTreatment();
    mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
    return result;
}

} // namespace mdlVyxCom
