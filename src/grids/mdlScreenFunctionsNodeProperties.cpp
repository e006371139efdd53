/*
 * Lists the properties of one device in a grid as lines of caption and value. The device is
 * resolved to its stored object, whose class decides which builder runs. The builders write into a
 * Lines object, and the grid is cut back and filled once the whole list exists, so a device of a
 * known kind that fails midway leaves the previous list in place. A failure that stops the work
 * travels in err and becomes a runtime entry; an address that does not convert is remembered in
 * Lines and makes the call return false with the list shown.
 */
#include "core/SharedTexts.h"
#include "grids/GridRowImage.h"
#include "grids/core/GridDescriptor.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"

#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsFlexGrid.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/clsZentor.h"
#include "model/colMateriels.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "platform/ui/FlexGrid.h"

#include <QStringList>

namespace mdlScreenFunctions {

namespace {

const QString kMdlScreenFunctionsNodePropertiesModule = QStringLiteral("mdlScreenFunctions");
const QString kMdlScreenFunctionsNodePropertiesProcedure = QStringLiteral("DisplayActiveNodeProperties");

QString labelOf(const clsCommune& town)
{
    return town.strCommuneLibelle;
}
QString labelOf(const clsEmplacement& site)
{
    return site.strEmplacementLibelle;
}
// Takes every record but the town and the site, whose plain overloads win over a template on an
// exact match. A type without strFamilleLibelle does not compile here.
template <typename Family> QString labelOf(const Family& family)
{
    return family.strFamilleLibelle;
}

// The line list, built whole before the grid changes.
class Lines
{
public:
    explicit Lines(colErreurs& errors) : m_errors(errors) {}

    void add(qint32 caption, const QString& value) { addCaption(mdlResources::GetResString(caption), value); }
    // Tabs part the cells: the leading one leaves the first cell empty, and caption and value fall
    // into the next two. A tab inside a value would therefore shift the text after it into a
    // further cell.
    void addCaption(const QString& caption, const QString& value)
    {
        m_lines.append(QLatin1Char('\t') + caption + QLatin1Char('\t') + value);
    }
    // A line whose linked record is absent shows its caption alone.
    template <typename Record> void addLinked(qint32 caption, const std::shared_ptr<Record>& record)
    {
        if (record)
            add(caption, labelOf(*record));
        else
            m_lines.append(QLatin1Char('\t') + mdlResources::GetResString(caption));
    }
    // Dates are held in the system's forms and read in the language's.
    void addDate(qint32 caption, const QString& date) { add(caption, mdlLanguageForms::DateText(date)); }
    void addFlag(qint32 caption, bool flag)
    {
        add(caption, mdlResources::GetResString(flag ? sharedtexts::kYes : sharedtexts::kNo));
    }
    // The text is masked before it enters the list, so the lines carry the masked form on to the
    // grid.
    void addSecret(qint32 caption, const QString& secret) { add(caption, GridRowImage::MaskedText(secret)); }
    // The decimal form, when asked for, that does not convert leaves a blank line.
    void addAddress(qint32 caption, const QString& address)
    {
        // Starts as the stored form, which is what appears when decimal display is off; the
        // conversion is not even tried then. After a failed conversion the caption is dropped
        // along with the value.
        QString text = address;
        if (mdlFunctions::DisplayDecimalAdress() &&
            !mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, text, m_errors)) {
            m_converted = false;
            m_lines.append(QString());
            return;
        }
        add(caption, text);
    }
    // The caption of text 382 names the parents where a language gives it "%s%".
    void addUpdatedOnParent(bool flag)
    {
        // Only the first type name is put in lower case: texts "Alpha" and "Beta" give
        // "alpha/Beta".
        const QString parents = mdlResources::GetResString(sharedtexts::kConcentratorType).toLower() +
                                QLatin1Char('/') + mdlResources::GetResString(sharedtexts::kNodarraType);
        addCaption(
            mdlResources::GetResString(sharedtexts::kUpdatedOnParent, {QStringLiteral("%s%")}, {parents}),
            mdlResources::GetResString(flag ? sharedtexts::kYes : sharedtexts::kNo));
    }

    const QStringList& lines() const { return m_lines; }
    bool converted() const { return m_converted; }

private:
    // A reference to the caller's collection, which has to outlive this object; failed address
    // conversions report there.
    colErreurs& m_errors;
    QStringList m_lines;
    // Goes false at the first address that does not convert and stays so, whatever the later ones
    // do.
    bool m_converted = true;
};

// Unlike a town or a family, which may be absent, the status is required: without it the builder
// stops and none of the lines gathered so far reaches the grid.
bool status(const std::shared_ptr<clsStatut>& statut, QString& label, vb::Err* err)
{
    if (!statut) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    label = statut->strStatutLibelle;
    return true;
}

// The order of the calls is the order of the rows on screen, and the numbers pick the caption
// texts. Leaving early with true is a success without lines, so the grid ends up with its fixed
// rows alone.
bool concentratorLines(const clsConcentrateur& c, Lines& lines, vb::Err* err)
{
    // The PC radio modem and the unassigned group have no list.
    if (mdlAdressRadioFunctions::isModari(c.strAdresseRadio()) || c.lngEquipementId == 0) return true;
    lines.addAddress(310, c.strAdresseRadio());
    lines.add(311, c.strNom);
    lines.add(334, c.strCommentaire);
    lines.add(333, QString::number(c.intNumeroClient));
    lines.add(312, c.strDescription);
    lines.add(319, c.strNumeroVoie);
    lines.add(320, c.strAdresse);
    lines.add(321, c.strCodePostal);
    lines.addLinked(322, c.Commune);
    const QString* numbers[] = {&c.strNumeroTel1, &c.strNumeroTel2, &c.strNumeroTel3, &c.strNumeroTel4,
                                &c.strNumeroTel5, &c.strNumeroTel6, &c.strNumeroTel7, &c.strNumeroTel8};
    // The captions must stay consecutive and in the order of the array: i = 0 pairs caption 325
    // with the first number, i = 7 pairs 332 with the eighth.
    for (int i = 0; i < 8; ++i)
        lines.add(325 + i, *numbers[i]);
    lines.add(323, c.strNumeroGsm);
    lines.addSecret(324, c.strCodePin);
    lines.addDate(336, c.strDateCreation);
    lines.addDate(337, c.strDateModification);
    lines.addDate(338, c.strDateDerniereConfig);
    QString label;
    if (!status(c.Statut, label, err)) return false;
    lines.add(339, label);
    lines.add(20900, c.strAccessPointSS());
    lines.add(20901, c.strIPAddressSS());
    lines.add(20902, c.strIPPortSS());
    lines.add(20903, c.strUserIDSS);
    lines.addSecret(20904, c.strPasswordSS);
    lines.add(20905, c.strAccessPointSM());
    lines.add(20906, c.strIPAddressSM());
    lines.add(20907, c.strIPPortSM());
    lines.add(20908, c.strUserIDSM);
    lines.addSecret(20909, c.strPasswordSM);
    lines.add(20910, c.strIDTeloma());
    lines.add(20911, c.strMode());
    return true;
}

// Captions 384, 391 and 394 also serve the end modules, so changing one of those texts changes
// both lists.
bool repeaterLines(const clsRepeteur& r, Lines& lines, vb::Err* err)
{
    lines.addAddress(340, r.strAdresseRadio());
    lines.add(341, r.strNom);
    lines.add(353, r.strCommentaire);
    lines.add(344, r.strCodeEntree);
    lines.add(345, r.strCour);
    lines.add(346, r.strNiveau);
    lines.add(347, r.strPorte);
    lines.add(348, r.strPorteInterieure);
    lines.add(349, r.strNumeroVoie);
    lines.add(350, r.strAdresse);
    lines.add(351, r.strCodePostal);
    lines.addLinked(352, r.Commune);
    lines.addLinked(354, r.FamilleHardware);
    lines.addFlag(391, r.blnApere);
    lines.addDate(394, r.strDateApere);
    lines.add(384, r.strIdEquipement);
    lines.addDate(356, r.strDateCreation);
    lines.addDate(357, r.strDateModification);
    QString label;
    if (!status(r.Statut, label, err)) return false;
    lines.add(358, label);
    return true;
}

bool moduleLines(const clsModuleFinal& m, Lines& lines, vb::Err* err)
{
    lines.addAddress(360, m.strAdresseRadio());
    lines.add(361, m.strNom);
    lines.add(373, m.strCommentaire);
    lines.addLinked(363, m.emplacement);
    lines.add(364, m.strCodeEntree);
    lines.add(365, m.strCour);
    lines.add(366, m.strNiveau);
    lines.add(367, m.strPorte);
    lines.add(368, m.strPorteInterieure);
    lines.add(369, m.strNumeroVoie);
    lines.add(370, m.strAdresse);
    lines.addLinked(372, m.Commune);
    lines.addLinked(374, m.FamilleHardware);
    // A variable number of lines, none when the collection is absent. A meter with index 2 gets
    // the device word followed by "2" as caption, and its reference as value.
    if (m.Materiels)
        for (const auto& meter : m.Materiels->NewEnum())
            lines.addCaption(mdlResources::GetResString(sharedtexts::kDevice) + QLatin1Char(' ') +
                                 meter->Index,
                             meter->Reference);
    lines.addFlag(391, m.blnApere);
    lines.addDate(394, m.strDateApere);
    lines.addUpdatedOnParent(m.blnConfMaj);
    lines.add(384, m.strIdEquipement);
    lines.addDate(336, m.strDateCreation);
    lines.addDate(337, m.strDateModification);
    lines.addDate(338, m.strDateConfMaj);
    QString label;
    if (!status(m.Statut, label, err)) return false;
    lines.add(385, label);
    return true;
}

// A hub spreads its data over two objects: name, place, dates of creation and change, and status
// come from the equipment; address, description, family and configuration state from the hub
// itself. Hence the check before the first line.
bool hubLines(const clsNodarraDB& h, Lines& lines, vb::Err* err)
{
    const EquipementRef& e = h.Equipement();
    if (!e) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    lines.addAddress(360, h.strAdresseRadio());
    lines.add(361, e->strNom);
    lines.add(373, e->strCommentaire);
    lines.add(312, h.strDescription);
    lines.add(369, e->strNumeroVoie);
    lines.add(370, e->strAdresse);
    lines.add(371, e->strCodePostal);
    lines.addLinked(372, e->Commune);
    lines.addLinked(374, h.FamilleHardware);
    lines.addUpdatedOnParent(h.blnConfMaj);
    lines.addDate(336, e->strDateCreation);
    lines.addDate(337, e->strDateModification);
    lines.addDate(338, h.strDateConfMaj);
    QString label;
    if (!status(e->Statut, label, err)) return false;
    lines.add(385, label);
    return true;
}

// Takes no err because no linked record is required; a failed address conversion is still
// remembered in lines.
void viewerLines(const clsZentor& z, Lines& lines)
{
    lines.addAddress(360, z.strZentorRadioAddress);
    lines.add(361, z.strZentorReference);
}

// The lines of the device's kind; false with err for a failure, and for a kind without a list
// (known set then).
bool gather(const ObjectRef& device, Lines& lines, bool& known, vb::Err* err)
{
    known = true;
    // The casts test the stored object, not the device passed in, and the first that succeeds
    // decides. An empty pointer fails every cast and so ends as a kind without a list.
    const ObjectRef object = mdlLorvane::StoredObjectOf(device);
    if (const auto c = std::dynamic_pointer_cast<clsConcentrateur>(object))
        return concentratorLines(*c, lines, err);
    if (const auto r = std::dynamic_pointer_cast<clsRepeteur>(object)) return repeaterLines(*r, lines, err);
    if (const auto m = std::dynamic_pointer_cast<clsModuleFinal>(object)) return moduleLines(*m, lines, err);
    if (const auto h = std::dynamic_pointer_cast<clsNodarraDB>(object)) return hubLines(*h, lines, err);
    if (const auto z = std::dynamic_pointer_cast<clsZentor>(object)) {
        viewerLines(*z, lines);
        return true;
    }
    known = false;
    err->raise(vb::errObjectNotSet);
    return false;
}

// Cutting the row count is what empties the list. A grid with a filter row keeps 2 rows, so 30
// property lines bring it to 32; without one it keeps 1 and reaches 31.
bool fixedRows(platform::FlexGrid* grid, const clsFlexGrid& descriptor, vb::Err* err)
{
    return grid->SetRows(descriptor.HasFilterRow ? 2 : 1, err);
}

} // namespace

bool DisplayActiveNodeProperties(platform::FlexGrid* grid, const ObjectRef& device, colErreurs& errors)
{
    // A missing device is reported as a business error and leaves the grid untouched; the later
    // failures become runtime entries built from err.
    if (!device) {
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject),
                           kMdlScreenFunctionsNodePropertiesModule,
                           kMdlScreenFunctionsNodePropertiesProcedure);
        return false;
    }
    vb::Err err;
    Lines lines(errors);
    const auto descriptor = GridDescriptor::Of(grid, &err);
    // Stays false when there is no descriptor, so that case, a failed gathering and a failed cut
    // share the one runtime entry below.
    bool gathered = false;
    if (descriptor) {
        bool known = true;
        gathered = gather(device, lines, known, &err);
        // An object of another kind has no list: its grid is cut back before the failure.
        if (!known) fixedRows(grid, *descriptor, nullptr);
        // Done after the gathering, so the old rows survive a failure there. If the cut itself
        // fails, nothing is appended behind the old rows.
        if (gathered) gathered = fixedRows(grid, *descriptor, &err);
    }
    if (!gathered) {
        errors.AddRuntime(err, kMdlScreenFunctionsNodePropertiesModule,
                          kMdlScreenFunctionsNodePropertiesProcedure);
        return false;
    }
    for (const QString& line : lines.lines())
        grid->AddItem(line);
    // False at this point means that an address did not convert; the list is on screen all the
    // same.
    return lines.converted();
}

} // namespace mdlScreenFunctions
