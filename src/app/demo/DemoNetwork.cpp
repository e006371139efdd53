#include "app/demo/DemoNetwork.h"

#include "core/CoreGlobals.h"
#include "core/ErrorDisplay.h"
#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlPulseWeight.h"
#include "database/CheminReseauWriters.h"
#include "database/ConcentrateurWriters.h"
#include "database/DatabaseCheminRepeteurs.h"
#include "database/DatabaseModuleFinalWriter.h"
#include "database/DatabasePulseWeightDatabase.h"
#include "database/ModuleFinalWriters.h"
#include "database/NodarraWriters.h"
#include "database/RepeteurWriters.h"
#include "database/WriterSupport.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "drivers/RadioField.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterEditions.h"
#include "frames/PulseMeterFrameEngine.h"
#include "mainwindow/DataManagementFamilies.h"
#include "model/GlobalStateCoreGlobals.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colCheminReseaux.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Seam.h"
#include "platform/Vb.h"
#include "radio/EndModuleReader.h"
#include "radio/clsLorvane.h"
#include "radio/clsRivlo.h"
#include "radio/mdlVyxCom.h"

#include <QHash>

namespace demonetwork {

namespace {

const QString kModule = QStringLiteral("DemoNetwork");
// The town and the location the delivered database holds: the town new devices take.
constexpr qint32 kTownId = 0;
constexpr qint32 kLocationId = 1;
constexpr qint32 kInputs = 4;
const char* const kLetters[kInputs] = {"A", "B", "C", "D"};
// The unit ids the pairing window gives a pulse meter: an exponent over 2000 (the weight in
// cubic metres times 10^3), or for a KEPL module the unit of its profile.
constexpr qint16 kPairedExponent = 3;
constexpr qint32 kExponentUnitBase = 2000;
constexpr qint32 kKeplPulseUnit = 1000;
constexpr qint32 kKeplEncoderUnit = 4;
const QString kKeplPulseProfile = QStringLiteral("01");

bool fail(colErreurs& errors, const QString& procedure, const QString& text)
{
    errors.Add(1, text, kModule, procedure, vb::FormatGeneralDate(platform::clock().Now()));
    return false;
}

QString now()
{
    return vb::FormatGeneralDate(platform::clock().Now());
}

template <typename Family>
std::shared_ptr<Family> familyOf(const QString& address, qint32 kind, colErreurs& errors)
{
    FamilleHardwareRef found;
    if (!mdlAdressRadioFunctions::GetFamilleHardware(address, kind, found, errors)) return nullptr;
    const auto* family = std::get_if<std::shared_ptr<Family>>(&found);
    return family ? *family : nullptr;
}

void setReferences(clsEquipement& device, const QString& address, const QString& name, qint32 kind)
{
    device.setStrAdresseRadio(address);
    device.strNom = name.isEmpty() ? address : name;
    device.strDateCreation = now();
    device.Commune = std::make_shared<clsCommune>();
    device.Commune->lngCommuneId = kTownId;
    device.Secteur = mdlFunctions::getDefaultSector();
    device.Statut = mdlFunctions::getDefaultStatus();
    device.Tournee = mdlFunctions::getDefaultTournee();
    device.TypeEquipement = mdlFunctions::getTypeEquipement(kind);
}

// A number the gateway holds as "type,digits" as the record keeps it: type 91 international ("+"
// and the digits), any other the digits alone; nothing without digits.
QString storedNumber(const QString& held)
{
    const QString digits = held.section(QLatin1Char(','), -1);
    if (digits.isEmpty()) return QString();
    return held.startsWith(QLatin1String("91,")) ? QLatin1Char('+') + digits : digits;
}

float level(const drivers::RadioField& field, const QString& address)
{
    return float(field.LevelOf(address));
}

// The internal level the field gives a device, if any.
bool internalLevel(const drivers::RadioField& field, const QString& address, float& value)
{
    const QString text = field.Held(address, QStringLiteral("InternalRSSI"));
    if (text.isEmpty()) return false;
    value = float(text.toDouble());
    return true;
}

// The inputs the field device has: an index, a sensor state, a probe (numbered from 0) or, for the
// first input, a single value.
QStringList inputsOf(const drivers::RadioField& field, const QString& address)
{
    QStringList inputs;
    const qint32 counters = field.Held(address, QStringLiteral("NbCounters")).toInt();
    for (qint32 i = 0; i < kInputs; ++i) {
        const QString letter = QLatin1String(kLetters[i]);
        const bool held = (counters > 0 ? i < counters
                                        : !field.Held(address, QStringLiteral("Index") + letter).isEmpty()) ||
                          !field.Held(address, QStringLiteral("Sensor") + letter).isEmpty() ||
                          !field.Held(address, QStringLiteral("Temp%1").arg(i)).isEmpty() ||
                          (i == 0 && !field.Held(address, QStringLiteral("Value")).isEmpty());
        if (held) inputs.append(letter);
    }
    return inputs;
}

class Writer
{
public:
    Writer(const drivers::RadioField& field, const Parts& parts, colErreurs& errors)
        : m_field(field), m_parts(parts), m_errors(errors)
    {
    }
    // The parents written are in no collection of the model: their paths, which hold the devices
    // under them, which hold their parent again, are let go of, so that the records go with the
    // writer.
    ~Writer()
    {
        for (const ObjectRef& parent : std::as_const(m_parents)) {
            dbwriter::PathParent owner;
            vb::Err err;
            if (dbwriter::ResolveParent(parent, owner, &err) && owner.CheminsReseaux && *owner.CheminsReseaux)
                (*owner.CheminsReseaux)->RemoveAll();
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool concentrator(const QString& address)
    {
        auto family =
            familyOf<clsFamilleConcentrateur>(address, mdlAdressRadioFunctions::kKindConcentrateur, m_errors);
        if (!family)
            return fail(m_errors, QStringLiteral("concentrator"), QStringLiteral("no family for ") + address);
        auto record = std::make_shared<clsConcentrateur>();
        setReferences(*record, address, m_field.NameOf(address), clsTypeEquipement::kConcentrator);
        record->FamilleHardware = family;
        if (m_parts.gatewayNumbers) {
            record->strNumeroGsm = storedNumber(m_field.Held(address, QStringLiteral("GsmNumber")));
            record->strCodePin = m_field.Held(address, QStringLiteral("Pin"));
            QString* const numbers[] = {&record->strNumeroTel1, &record->strNumeroTel2,
                                        &record->strNumeroTel3, &record->strNumeroTel4,
                                        &record->strNumeroTel5, &record->strNumeroTel6,
                                        &record->strNumeroTel7, &record->strNumeroTel8};
            for (int i = 0; i < 8; ++i)
                *numbers[i] = storedNumber(m_field.Held(address, QStringLiteral("Number%1").arg(i + 1)));
            serviceServer(*record, address);
        }
        record->setStrMode(QStringLiteral("SMS"));
        if (!mdlDatabaseFunctions::ConcentrateursAddNew(record, m_errors)) return false;
        m_parents.insert(address, record);
        return true;
    }

    bool hub(const QString& address)
    {
        auto family = familyOf<clsFamilleNodarra>(address, mdlAdressRadioFunctions::kKindNodarra, m_errors);
        if (!family) return fail(m_errors, QStringLiteral("hub"), QStringLiteral("no family for ") + address);
        auto record = clsNodarraDB::Create();
        setReferences(*record->Equipement(), address, m_field.NameOf(address), clsTypeEquipement::kHub);
        record->FamilleHardware = family;
        record->strFriendlyName = m_field.Held(address, QStringLiteral("FriendlyName"));
        internalLevelOf(*record, address);
        const bool root = m_field.IsRootHub(address);
        record->intRole = root ? 1 : 0;
        ObjectRef parent;
        if (!root) {
            parent = parentOf(address);
            record->ParentConcentrateur = parent;
            record->strNiveau = QString::number(m_field.RouteOf(address).size() + 1);
        }
        if (!mdlDatabaseFunctions::NodarraAddNew(record, m_errors, parent)) return false;
        if (root) {
            m_parents.insert(address, record);
            return true;
        }
        m_relays.insert(address, record);
        return relayPath(record, address);
    }

    bool repeater(const QString& address)
    {
        auto family = familyOf<clsFamilleRepeteur>(address, mdlAdressRadioFunctions::kKindRepeteur, m_errors);
        if (!family)
            return fail(m_errors, QStringLiteral("repeater"), QStringLiteral("no family for ") + address);
        auto record = std::make_shared<clsRepeteur>();
        // A repeater the field holds a temporary address for is known to the database by it.
        const QString temporary = m_field.Held(address, QStringLiteral("TemporaryAddress"));
        setReferences(*record, temporary.isEmpty() ? address : temporary, m_field.NameOf(address),
                      clsTypeEquipement::kRepeater);
        record->FamilleHardware = family;
        record->strNiveau = QString::number(m_field.RouteOf(address).size() + 1);
        internalLevelOf(*record, address);
        if (!mdlDatabaseFunctions::RepeteurAddNew(record, parentOf(address), m_errors)) return false;
        m_relays.insert(address, record);
        return relayPath(record, address);
    }

    bool module(const QString& address)
    {
        auto family =
            familyOf<clsFamilleModFinaux>(address, mdlAdressRadioFunctions::kKindModFinal, m_errors);
        if (!family)
            return fail(m_errors, QStringLiteral("module"), QStringLiteral("no family for ") + address);
        const QStringList route = m_field.RouteOf(address);
        auto record = std::make_shared<clsModuleFinal>();
        setReferences(*record, address, m_field.NameOf(address), clsTypeEquipement::kEndModule);
        record->FamilleHardware = family;
        record->ParentConcentrateur = parentOf(address);
        record->emplacement = std::make_shared<clsEmplacement>();
        record->emplacement->lngEmplacementId = kLocationId;
        record->strNiveau = QString::number(route.size() + 1);
        if (m_parts.radioLevels) record->sinRSSI = level(m_field, address);
        internalLevelOf(*record, address);
        if (m_parts.meters && !meters(record)) return false;
        if (m_parts.networkTables) tableEntry(*record);
        if (!mdlDatabaseFunctions::ModuleFinalAddNew(record, m_errors)) return false;
        return modulePath(record, route);
    }

    // The service server the gateway's E2PROM 1 holds, each text where and as long as the record
    // says the gateway keeps it, up to its carriage return.
    void serviceServer(clsConcentrateur& record, const QString& address) const
    {
        const auto held = [&](const char* key) {
            const qint32 start = record.ParametersGPRS(QLatin1String(key), 1).toString().toInt(nullptr, 16);
            const qint32 length = record.ParametersGPRS(QLatin1String(key), 3).toInt();
            QByteArray text;
            for (qint32 i = 0; i < length; ++i) {
                const QString byte = m_field.Held(
                    address, QStringLiteral("1:%1").arg(start + i, 4, 16, QLatin1Char('0')).toUpper());
                if (byte.isEmpty() || byte == QLatin1String("0D") || byte == QLatin1String("00")) break;
                text.append(char(byte.toInt(nullptr, 16)));
            }
            return QString::fromLatin1(text);
        };
        record.setStrAccessPointSS(held("APN1"));
        record.setStrIPAddressSS(held("IPA1"));
        record.setStrIPPortSS(held("IPP1"));
        record.setStrIDTeloma(held("IDTQ"));
    }

    // A module under a gateway stands in its table as the gateway's first upload left it: the
    // gateway's next index (customer 0: 0001 on, in file order, as the field's gateway numbers its
    // table), configured at the creation date. Any other module is in no table.
    void tableEntry(clsModuleFinal& record)
    {
        const QString parent = m_field.ParentOf(record.strAdresseRadio());
        if (m_field.KindOf(parent) != QLatin1String("gateway")) return;
        const qint32 entry = ++m_tableEntries[parent];
        record.strIdEquipement = QStringLiteral("%1").arg(entry, 4, 16, QLatin1Char('0')).toUpper();
        record.blnConfMaj = true;
        record.strDateConfMaj = now();
    }

    // A paired meter on every input the field gives the module.
    bool meters(const std::shared_ptr<clsModuleFinal>& record)
    {
        const QString address = record->strAdresseRadio();
        record->blnApere = true;
        record->strDateApere = now();
        // A KEPL module's meters take the unit of the profile its first read stores.
        if (mdlKEPL::isKEPL(address)) record->strProfile = keplProfile(address);
        record->Materiels = std::make_shared<colMateriels>();
        for (const QString& input : inputsOf(m_field, address)) {
            auto meter = std::make_shared<clsMateriel>();
            meter->ParentModuleFinal = record;
            meter->Index = input;
            meter->Reference = record->strNom + QLatin1Char(' ') + input;
            meter->Libelle = meter->Reference;
            meter->Appaire = true;
            meter->Date_Appairage = now();
            meter->Statut = std::make_shared<clsStatutMateriel>();
            meter->Statut->Identifiant = 1;
            meter->lngTypeEnergie = 1;
            meter->TourneeID = record->Tournee ? record->Tournee->lngTrnId : 0;
            if (mdlKEPL::isRivlo(address) && !pulseWeight(*record, *meter)) return false;
            viewerOf(address, *meter);
            vb::Err err;
            if (!record->Materiels->AddElement(meter, &err)) {
                m_errors.AddRuntime(err, kModule, QStringLiteral("meters"));
                return false;
            }
        }
        return true;
    }

    // The hand-held viewer the field gives the meter ("Meter": the module's address and the input),
    // with the relays on its route.
    void viewerOf(const QString& module, clsMateriel& meter) const
    {
        const QString owner = module + QLatin1Char(' ') + meter.Index;
        for (const QString& viewer : m_field.Addresses()) {
            if (m_field.KindOf(viewer) != QLatin1String("viewer") ||
                m_field.Held(viewer, QStringLiteral("Meter")).toUpper() != owner)
                continue;
            const QStringList route = m_field.RouteOf(viewer);
            meter.strZentorRadioAddress = viewer;
            meter.intZentorNbRepeaters = qint16(route.size());
            meter.strZentorRepeater1 = route.value(0);
            meter.strZentorRepeater2 = route.value(1);
            meter.strZentorRepeater3 = route.value(2);
            return;
        }
    }

    // The radio level of every relay in every path it relays in, its own included.
    bool relayLevels()
    {
        for (auto it = m_relays.cbegin(); it != m_relays.cend(); ++it) {
            auto hop = std::make_shared<clsCheminRepeteur>();
            hop->setObjEquipement(it.value());
            hop->sinRSSI = level(m_field, it.key());
            hop->blnRSSiMAJ = m_parts.radioLevels;
            hop->strDateRSSIMAJ = measured();
            if (!mdlDatabaseFunctions::CheminRepeteurUpdate(hop, m_errors)) return false;
        }
        return true;
    }

private:
    // The date of a level stored as measured; none when the levels are not.
    QString measured() const { return m_parts.radioLevels ? now() : QString(); }

    template <typename Device> void internalLevelOf(Device& record, const QString& address)
    {
        if (!m_parts.radioLevels) return;
        record.blnIntRSSIMaj = internalLevel(m_field, address, record.sinInterRSSI);
        if (record.blnIntRSSIMaj) record.strDateRSSIMAJ = now();
    }

    // The profile a KEPL module reports: the field's, else the pulse profile it starts in.
    QString keplProfile(const QString& address) const
    {
        const QString held = m_field.Held(address, QStringLiteral("Profile"));
        return held.isEmpty() ? kKeplPulseProfile : held;
    }

    // The unit id the pairing window gives the meter and the weight the field gives its input in
    // that unit, as a read of the module stores and compares it. A KEPL module's meter takes its
    // profile's unit; an encoder's weight is cleared after the meters are written.
    bool pulseWeight(const clsModuleFinal& record, clsMateriel& meter)
    {
        const QString address = record.strAdresseRadio();
        if (mdlKEPL::isKEPL(address)) {
            const bool pulse = record.strProfile == kKeplPulseProfile;
            meter.lngEncoderUnitID = pulse ? kKeplPulseUnit : kKeplEncoderUnit;
            meter.PoidsImpulsion = 1.0;
            return true;
        }
        meter.lngEncoderUnitID = kExponentUnitBase + kPairedExponent;
        meter.PoidsImpulsion = 1.0;
        const QString weight = m_field.Held(address, QStringLiteral("Weight") + meter.Index);
        const QString unit = m_field.Held(address, QStringLiteral("Unit") + meter.Index);
        if (weight.isEmpty() || unit.isEmpty()) return true;
        if (!mdlPulseWeight::PulseWeightDBValueNBX2(meter.PoidsImpulsion, kPairedExponent,
                                                    qint16(weight.toInt()), qint16(unit.toInt())))
            return fail(m_errors, QStringLiteral("pulseWeight"),
                        QStringLiteral("no weight for ") + record.strNom + QLatin1Char(' ') + meter.Index);
        return true;
    }

    // The stored parent of the device; "Unassigned" when its parent is not stored.
    ObjectRef parentOf(const QString& address) const
    {
        const ObjectRef parent = m_parents.value(m_field.ParentOf(address));
        return parent ? parent : ObjectRef(mdlFunctions::UnassignedConcentrator());
    }

    // The path of the parent that the found test picks; null after a failure record.
    template <typename Found>
    CheminReseauRef pathOf(const ObjectRef& parent, const QString& name, const Found& found)
    {
        dbwriter::PathParent owner;
        vb::Err err;
        if (!dbwriter::ResolveParent(parent, owner, &err) || !owner.CheminsReseaux ||
            !*owner.CheminsReseaux) {
            if (!err) err.raise(vb::errObjectNotSet);
            m_errors.AddRuntime(err, kModule, QStringLiteral("pathOf"));
            return nullptr;
        }
        for (const CheminReseauRef& candidate : (*owner.CheminsReseaux)->NewEnum())
            if (found(*candidate)) return candidate;
        fail(m_errors, QStringLiteral("pathOf"), QStringLiteral("no path for ") + name);
        return nullptr;
    }

    // The relays of the route as the path's hops, from level 1 on.
    bool writeHops(const CheminReseauRef& path, const QStringList& route)
    {
        path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        for (qsizetype i = 0; i < route.size(); ++i) {
            const ObjectRef relay = m_relays.value(route.at(i));
            if (!relay)
                return fail(m_errors, QStringLiteral("writeHops"), QStringLiteral("no relay ") + route.at(i));
            vb::Err err;
            const auto hop = path->CheminRepeteurs->Add(qint16(i + 1), measured(), m_parts.radioLevels,
                                                        level(m_field, route.at(i)), relay, &err);
            if (!hop || !mdlDatabaseFunctions::CheminRepeteurInsert(path->intChrId, hop, m_errors)) {
                if (err) m_errors.AddRuntime(err, kModule, QStringLiteral("writeHops"));
                return false;
            }
        }
        return true;
    }

    // A relay's own path, which its writer stores with the relay alone under its parent, carries
    // the route the field gives the relay: the relays before it, then the relay itself. The
    // network tree then shows the relay where the paths through it pass.
    bool relayPath(const ObjectRef& relay, const QString& address)
    {
        const QStringList route = m_field.RouteOf(address);
        const ObjectRef parent = m_parents.value(m_field.ParentOf(address));
        if (route.isEmpty() || !parent) return true;
        const CheminReseauRef path = pathOf(parent, address, [&](const clsCheminReseau& candidate) {
            return !candidate.GetEquipementFinalReal() && candidate.CheminRepeteurs &&
                   candidate.CheminRepeteurs->Count() == 1 &&
                   candidate.CheminRepeteurs->ItemAt(1)->objEquipementReal() == relay;
        });
        qint32 relayId = 0;
        vb::Err err;
        if (!path || !dbwriter::EquipementIdOf(relay, relayId, &err)) {
            if (err) m_errors.AddRuntime(err, kModule, QStringLiteral("relayPath"));
            return false;
        }
        return mdlDatabaseFunctions::CheminRepeteurRemove(relayId, path->intChrId, m_errors) &&
               writeHops(path, route + QStringList{address});
    }

    // The module's path, stored under its parent by the module's writer: the hops of its route
    // and its own level.
    bool modulePath(const std::shared_ptr<clsModuleFinal>& record, const QStringList& route)
    {
        const ObjectRef parent = m_parents.value(m_field.ParentOf(record->strAdresseRadio()));
        if (!parent) return true;
        const ObjectRef module = record;
        const CheminReseauRef path = pathOf(parent, record->strNom, [&](const clsCheminReseau& candidate) {
            return candidate.GetEquipementFinalReal() == module;
        });
        if (!path || !writeHops(path, route)) return false;
        path->sinRSSIMf = level(m_field, record->strAdresseRadio());
        path->blnRSSIMajMf = m_parts.radioLevels;
        path->strDateRSSIMajMf = measured();
        return mdlDatabaseFunctions::CheminReseauUpdate(path, m_errors);
    }

    const drivers::RadioField& m_field;
    const Parts m_parts;
    colErreurs& m_errors;
    QHash<QString, ObjectRef> m_parents;   // concentrators and root hubs by address
    QHash<QString, ObjectRef> m_relays;    // repeaters and relay hubs by address
    QHash<QString, qint32> m_tableEntries; // entries written into each gateway's table so far
};

// What the program would show while the network is written and read: a message is kept as a
// record, a question gets its default answer, as a user reading the modules for the first time
// would give it (the first read of a pulse-meter edition offers to store its operating mode).
class RecordingPrompts : public platform::PromptService
{
public:
    explicit RecordingPrompts(colErreurs& errors) : m_errors(errors) {}
    int MsgBox(const QString& prompt, int style, const QString& title) override
    {
        const bool second = (style & platform::vbDefaultButton2) != 0;
        switch (style & 7) {
        case platform::vbYesNo:
        case platform::vbYesNoCancel:
            return second ? platform::vbNo : platform::vbYes;
        case platform::vbOKCancel:
            return second ? platform::vbCancel : platform::vbOK;
        default:
            m_errors.Add(1, prompt, kModule, title, now());
            return platform::vbCancel;
        }
    }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString&) override
    {
        return record(prompt);
    }
    bool GetOpenFileName(const platform::FileDialogRequest& request, QString&) override
    {
        return record(request.title);
    }
    bool GetSaveFileName(const platform::FileDialogRequest& request, QString&) override
    {
        return record(request.title);
    }
    bool ChooseColor(quint32, quint32&) override { return record(QStringLiteral("colour")); }
    void SetClipboardText(const QString&) override {}
    QString ClipboardText() override { return QString(); }
    int ShowModal(QWidget*) override
    {
        record(QStringLiteral("modal window"));
        return 0;
    }

private:
    bool record(const QString& text)
    {
        m_errors.Add(1, text, kModule, QStringLiteral("prompt"), now());
        return false;
    }
    colErreurs& m_errors;
};

class RecordingErrorDisplay : public ErrorDisplay
{
public:
    explicit RecordingErrorDisplay(colErreurs& errors) : m_errors(errors) {}
    void DisplayErrors(colErreurs& shown) override
    {
        for (const auto& error : shown.NewEnum())
            m_errors.Add(error->lNumErreur(), error->szDescription(), error->szModule(), error->szFonction(),
                         error->szDateHeure());
    }

private:
    colErreurs& m_errors;
};

// The model as the start-up loads it, from the rows just written.
bool loadModel(colErreurs& errors)
{
    mdlFunctions::CreateGlobalCollections();
    return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
}

} // namespace

bool WriteDevices(const drivers::RadioField& field, colErreurs& errors, const Parts& parts, bool withModem)
{
    if (!loadModel(errors)) return false;
    Writer writer(field, parts, errors);
    const QStringList addresses = field.Addresses();
    auto each = [&](const QString& kind, bool (Writer::*write)(const QString&), bool roots) {
        for (const QString& address : addresses)
            if (field.KindOf(address) == kind &&
                (kind != QLatin1String("hub") || field.IsRootHub(address) == roots))
                if (!(writer.*write)(address)) return false;
        return true;
    };
    if (withModem && !writer.concentrator(field.ModemAddress())) return false;
    // Parents first, then the relays (a relay hub's parent is a root hub), then the end modules.
    return each(QStringLiteral("gateway"), &Writer::concentrator, false) &&
           each(QStringLiteral("hub"), &Writer::hub, true) &&
           each(QStringLiteral("hub"), &Writer::hub, false) &&
           each(QStringLiteral("repeater"), &Writer::repeater, false) &&
           each(QStringLiteral("module"), &Writer::module, false) && writer.relayLevels() &&
           // An encoder meter counts volumes: the program keeps no pulse weight for it.
           (!parts.meters || mdlDatabaseFunctions::SetEncoderMaterialsPulseWeight(errors));
}

QList<QDateTime> ReadingInstants(const QDateTime& end)
{
    constexpr qint32 kDays = 4;
    constexpr qint32 kHours = 3;
    QList<QDateTime> instants;
    for (qint32 k = kDays * 24 / kHours; k >= 0; --k)
        instants.append(end.addSecs(-qint64(k) * kHours * 3600));
    return instants;
}

bool StoreReadings(const QList<QDateTime>& instants, colErreurs& errors)
{
    platform::ManualClock clock;
    platform::Clock& previous = platform::clock();
    platform::setClock(&clock);
    bool ok = true;
    const auto modules = mdlFunctions::AllModulesFinaux();
    for (const auto& module : modules ? modules->NewEnum() : QList<std::shared_ptr<clsModuleFinal>>()) {
        const int panel =
            dmfamilies::PanelOfTypeCode(mdlFunctions::GetTypeFromRadioAddress(module->strAdresseRadio()));
        if (panel < 0) {
            ok = fail(errors, QStringLiteral("StoreReadings"),
                      QStringLiteral("no panel for ") + module->strNom);
            continue;
        }
        const std::shared_ptr<EndModuleReader> reader = dmfamilies::Panel(panel).newReader();
        reader->setModuleFinal(module);
        // A pulse meter reads the frame fields of its edition, as its panel has it read them.
        if (dmfamilies::Panel(panel).family == mdlGlobalVars::PollFamily::Rivlo &&
            !static_cast<clsRivlo*>(reader.get())->InitFields()) {
            ok = fail(errors, QStringLiteral("StoreReadings"),
                      QStringLiteral("no fields for ") + module->strNom);
            continue;
        }
        if (!reader->InitializeCheminsRepeteur()) {
            ok = fail(errors, QStringLiteral("StoreReadings"),
                      QStringLiteral("no path for ") + module->strNom);
            continue;
        }
        for (const QDateTime& instant : instants) {
            clock.setNow(instant);
            const QString problem = reader->ReadDataFromEquipement(nullptr, false);
            if (!problem.isEmpty()) {
                ok = fail(errors, QStringLiteral("StoreReadings"),
                          module->strNom + QStringLiteral(": ") + problem);
                break;
            }
            if (!mdlDatabaseFunctions::SaveDeviceResultsToDB(reader.get())) {
                ok = fail(errors, QStringLiteral("StoreReadings"),
                          QStringLiteral("not stored: ") + module->strNom);
                break;
            }
        }
    }
    platform::setClock(&previous);
    return ok;
}

bool WriteDemoNetwork(const QDateTime& end, colErreurs& errors)
{
    platform::ManualClock clock(end);
    platform::Clock& previousClock = platform::clock();
    platform::setClock(&clock);
    platform::PromptService& previousPrompts = platform::prompts();
    RecordingPrompts prompts(errors);
    platform::setPromptService(&prompts);
    RecordingErrorDisplay display(errors);
    GlobalStateCoreGlobals coreGlobals;
    DatabaseCheminRepeteurs paths;
    DatabaseModuleFinalWriter moduleWriter;
    DatabasePulseWeightDatabase pulseWeights;
    bool ok = false;
    {
        platform::ScopedSeam<ErrorDisplay> installedDisplay(&display);
        platform::ScopedSeam<CoreGlobals> installedGlobals(&coreGlobals);
        platform::ScopedSeam<CheminRepeteursSource> installedPaths(&paths);
        platform::ScopedSeam<ModuleFinalWriter> installedWriter(&moduleWriter);
        platform::ScopedSeam<PulseWeightDatabase> installedWeights(&pulseWeights);
        frames::InstallFrameEngine();
        frames::InstallModariFrameModem();
        frames::InstallFrameEditions();

        const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
        field->SetFile(mdlMain::GetInstallFolder() + QLatin1Char('/') +
                       QLatin1String(drivers::RadioField::kFileName));
        field->SetLatency(0);
        QString problem;
        if (!field->Load(problem)) {
            fail(errors, QStringLiteral("WriteDemoNetwork"), problem);
        } else if (WriteDevices(*field, errors) && errors.Count() == 0 && loadModel(errors)) {
            QString message;
            if (!mdlVyxCom::OpenCom(field->ModemPort(), message, 0, 2000, false, errors))
                fail(errors, QStringLiteral("WriteDemoNetwork"), message);
            else
                ok = StoreReadings(ReadingInstants(end), errors);
            mdlVyxCom::CloseCom();
        }
        mdlFunctions::ReleaseGlobalCollections();
    }
    platform::setPromptService(&previousPrompts);
    platform::setClock(&previousClock);
    return ok && errors.Count() == 0;
}

} // namespace demonetwork
