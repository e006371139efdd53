// frmModuleFinal: the window's controls, built once; their captions are text ids that each
// opening translates.
#include "dialogs/frmModuleFinal.h"

#include "core/mdlLanguageForms.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleFinal.h"
#include "network/PropertyWindow.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Handed to PropertyWindowBase by the constructor as the name of this window.
const QString kFrmModuleFinalWindow = QStringLiteral("frmModuleFinal");

// The layout, in twips.
constexpr float kFrmModuleFinalPageLeft = 120;
// The pages cover 900 to 5880 twips from the top (900 + 4980). build() starts the date rows 120
// twips below that, so a change here moves the dates, the buttons and the window's height along
// with it.
constexpr float kFrmModuleFinalPageTop = 900;
constexpr float kFrmModuleFinalPageWidth = 8760;
constexpr float kFrmModuleFinalPageHeight = 4980;
constexpr float kFrmModuleFinalLabelLeft = 120;
constexpr float kFrmModuleFinalLabelWidth = 2500;
constexpr float kFrmModuleFinalEntryLeft = 2740;
constexpr float kEntryWidth = 5160;
constexpr float kMeterHeight = 1170;
// The base class gets these columns in the constructor, and the controls placed by hand below use
// the same constants. A caption runs from 120 to 2620 and a box from 2740 to 7900, which leaves a
// gap of 120 between them.
const propertywindow::Columns kFrmModuleFinalColumns{kFrmModuleFinalLabelLeft, kFrmModuleFinalEntryLeft,
                                                     kEntryWidth};
// The four pages are given this one rectangle, so they lie on top of each other and the tab strip
// decides which one is seen.
const propertywindow::Area kFrmModuleFinalPage{kFrmModuleFinalPageLeft, kFrmModuleFinalPageTop,
                                               kFrmModuleFinalPageWidth, kFrmModuleFinalPageHeight};

// Makes a drop-down list that takes no typed text, so its value can come only from the items added
// to it.
QComboBox* list(QWidget* container, const char* name, float left, float top, float width)
{
    QComboBox* combo = design::Combo(container, QString::fromLatin1(name), left, top, width);
    combo->setEditable(false);
    return combo;
}

} // namespace

frmModuleFinal::frmModuleFinal(QWidget* parent)
    : PropertyWindowBase(kFrmModuleFinalWindow, parent, kFrmModuleFinalColumns)
{
    // The controls must exist before Form_Load runs: it walks txtOrder, which is empty until
    // buildMeters has appended the eight boxes.
    build();
    Form_Load();
}

frmModuleFinal::~frmModuleFinal() = default;

void frmModuleFinal::build()
{
    lblFlowMeter = Heading("lblFlowMeter", 306, kFrmModuleFinalPageWidth);
    // Each key is the name its page is created under below, and TabStripActiveTab receives the
    // same keys. The order counts too: the devices tab is the fourth, which is the position
    // CheckMandatoryFields selects to show the meters.
    Tabs(540, kFrmModuleFinalPageWidth,
         {{"fraInfoEquipement", 503},
          {"fraAdresseEquipement", 504},
          {"fraFlowMeterValues", 505},
          {"fraMateriels", 509}});
    buildInformation();
    buildAddress();
    buildValues();
    buildMeters();

    // 900 + 4980 + 120 puts the first date row at 6000 twips.
    const float datesTop = kFrmModuleFinalPageTop + kFrmModuleFinalPageHeight + 120;
    // The three arrays run in parallel: entry i of each belongs to the same row, and its caption
    // is text 336 + i, so 336, 337 and 338. A new date needs an entry in each array, the loop's
    // limit raised and the window height below adapted.
    const char* const labels[] = {"lblDateCreation", "lblDateModification", "lblDateDerniereConfig"};
    const char* const values[] = {"lblDateCreationVal", "lblDateModificationVal", "lblDateDerniereConfigVal"};
    // Holds the addresses of the members, so that the loop can store each new label in the member
    // InitFormContain later fills.
    QLabel** shown[] = {&lblDateCreationVal, &lblDateModificationVal, &lblDateDerniereConfigVal};
    for (int i = 0; i < 3; ++i) {
        const float top = datesTop + i * propertywindow::kRowHeight;
        propertywindow::Caption(this, labels[i], 336 + i, kFrmModuleFinalLabelLeft, top,
                                kFrmModuleFinalLabelWidth);
        *shown[i] = propertywindow::ValueLabel(this, values[i], kFrmModuleFinalEntryLeft, top, 2400);
    }
    OkCancel(6180, datesTop + 60);

    // The width is 2 * 120 + 8760 = 9000 twips, the page with the same margin on both sides. The
    // height ends 120 twips below the third date row.
    twips::SetClientSize(this, int(kFrmModuleFinalPageLeft * 2 + kFrmModuleFinalPageWidth),
                         int(datesTop + 3 * propertywindow::kRowHeight + 120));
    twips::CentreOnScreen(this);
}

// The radio address and the history box take the top of the page, so the named rows start at row
// 4. Rows 7, 9 and 10 are placed by hand because they hold two controls side by side or a check
// box.
void frmModuleFinal::buildInformation()
{
    QGroupBox* frame = fraInfoEquipement = Page("fraInfoEquipement", kFrmModuleFinalPage);
    RadioAddress(frame, 120, kFrmModuleFinalPageWidth - 240, {1400, 1640, 4160, 5120});
    // InitControls ticks this box at each opening, and OK passes its state to WriteAddressHistory.
    chkUpdateHisto =
        propertywindow::CheckBox(frame, "chkUpdateHisto", 10103, kFrmModuleFinalLabelLeft, 1380, 3000);

    txtNom = Entry(frame, "lblNom", 361, "txtNom", 4, 50);
    txtCommentaire = Entry(frame, "lblCommentaire", 373, "txtCommentaire", 5, 100);
    ImgcboStatut = Choice(frame, "lblStatut", 385, "ImgcboStatut", 6);
    // Kept in a member, unlike most captions here, because InitFormContain sets its text again.
    lblModuleType = propertywindow::Caption(frame, "lblModuleType", 354, kFrmModuleFinalLabelLeft,
                                            propertywindow::RowTop(7), kFrmModuleFinalLabelWidth);
    // The box gives up 720 twips of the usual width to the family id beside it: it ends at 7180,
    // and the id runs from 7300 to 7900, the right edge of the other boxes.
    tbxModuleType = design::TextBox(frame, QStringLiteral("tbxModuleType"), kFrmModuleFinalEntryLeft,
                                    propertywindow::RowTop(7), kEntryWidth - 720);
    // More than a display: on OK, UpdateClassValues looks the family up by the text of this label.
    lblFamiID = propertywindow::ValueLabel(frame, "lblFamiID", kFrmModuleFinalEntryLeft + kEntryWidth - 600,
                                           propertywindow::RowTop(7), 600);
    txtModeReleve = Entry(frame, "lblModeReleve", 386, "txtModeReleve", 8, 0);
    chbx_Apere = propertywindow::CheckBox(frame, "chbx_Apere", 391, kFrmModuleFinalLabelLeft,
                                          propertywindow::RowTop(9), 2500);
    propertywindow::Caption(frame, "lblDateAperage", 394, 2740, propertywindow::RowTop(9), 2500);
    // 5300 + 2600 = 7900, so the date ends on the same right edge as the full-width boxes.
    txtDateAperage =
        design::TextBox(frame, QStringLiteral("txtDateAperage"), 5300, propertywindow::RowTop(9), 2600);
    chbx_SDPUpdated = propertywindow::CheckBox(frame, "chbx_SDPUpdated", 2129, kFrmModuleFinalLabelLeft,
                                               propertywindow::RowTop(10), 4000);
    // These controls are filled from the module or its family, and UpdateClassValues reads none of
    // them back, so typing in them would be lost. The list names its element type because it mixes
    // line edits with check boxes.
    for (QWidget* shownOnly : std::initializer_list<QWidget*>{tbxModuleType, txtModeReleve, chbx_Apere,
                                                              txtDateAperage, chbx_SDPUpdated})
        shownOnly->setEnabled(false);
}

// The boxes are copied into the module as typed. Of the three lists, CheckMandatoryFields requires
// the town and the site, but not the access level.
void frmModuleFinal::buildAddress()
{
    QGroupBox* frame = fraAdresseEquipement = Page("fraAdresseEquipement", kFrmModuleFinalPage);
    txtNumVoie = Entry(frame, "lblNumVoie", 369, "txtNumVoie", 0, 10);
    txtAdresse = Entry(frame, "lblAdresse", 370, "txtAdresse", 1, 100);
    txtCodePostal = Entry(frame, "lblCodePostal", 371, "txtCodePostal", 2, 10);
    imgcboCommune = Choice(frame, "lblCommune", 372, "imgcboCommune", 3);
    imgcboEmplacement = Choice(frame, "lblEmplacement", 363, "imgcboEmplacement", 4);
    txtCodeEntree = Entry(frame, "lblCodeEntree", 364, "txtCodeEntree", 5, 12);
    txtCour = Entry(frame, "lblCour", 365, "txtCour", 6, 12);
    txtNiveau = Entry(frame, "lblNiveau", 366, "txtNiveau", 7, 12);
    txtPorte = Entry(frame, "lblPorte", 367, "txtPorte", 8, 12);
    txtPorteInterieure = Entry(frame, "lblPorteInterieure", 368, "txtPorteInterieure", 9, 12);
    imgcboAccessibility = Choice(frame, "lblAccessibility", 30178, "imgcboAccessibility", 10);
}

void frmModuleFinal::buildValues()
{
    QGroupBox* frame = fraFlowMeterValues = Page("fraFlowMeterValues", kFrmModuleFinalPage);
    ValueRows(frame, 0, 14, 515);
    // The long caption wraps over two rows; the device id comes after it.
    QLabel* upToDate = propertywindow::Caption(frame, "lblEquipementAJour", 382, kFrmModuleFinalLabelLeft,
                                               propertywindow::RowTop(5), kFrmModuleFinalLabelWidth);
    upToDate->setWordWrap(true);
    upToDate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the height changes: position and width are given again as they were, and the height
    // becomes one row plus one label, enough for the second line.
    twips::Move(upToDate, twips::Left(upToDate), twips::Top(upToDate), int(kFrmModuleFinalLabelWidth),
                int(propertywindow::kRowHeight + design::kLabelHeight));
    // Shows a flag as text: InitFormContain writes it with BooleanText, and UpdateClassValues
    // reads it back with ReadBoolean.
    txtEquipementAJour = design::TextBox(frame, QStringLiteral("txtEquipementAJour"),
                                         kFrmModuleFinalEntryLeft, propertywindow::RowTop(5), kEntryWidth);
    txtEquipementAJour->setMaxLength(10);
    txtIdEquipement = Entry(frame, "lblIdEquipement", 384, "txtIdEquipement", 7, 4);
    // Shown only; OK copies them back as they are.
    for (QLineEdit* box : {txtEquipementAJour, txtIdEquipement})
        box->setEnabled(false);
}

// Each pass appends one control to each list, so one index, 0 to 7 for A to H, finds the controls
// of a row in all of them. A pass that skipped an append would shift the later rows of that list.
void frmModuleFinal::buildMeters()
{
    QGroupBox* frame = fraMateriels = Page("fraMateriels", kFrmModuleFinalPage);
    for (int i = 0; i < 8; ++i) {
        // i % 4 puts rows E to H over A to D: row 5 (F) gets 120 + 1 * 1200 = 1320, as row 1 (B)
        // does. The fourth place ends at 3720 + 1170 = 4890, still inside the page height of 4980.
        const float top = 120 + (i % 4) * (kMeterHeight + 30);
        QGroupBox* row = design::Frame(frame, QStringLiteral("fraMateriel"), QString(), 120, top,
                                       kFrmModuleFinalPageWidth - 240, kMeterHeight);
        fraMateriel.append(row);
        // The output rows stand where the input rows do; the devices tab opens on the inputs.
        row->setVisible(i < 4);
        const float line1 = 300, line2 = 720;
        propertywindow::Caption(row, "lblReference", 397, 120, line1, 700);
        txtReference.append(design::TextBox(row, QStringLiteral("txtReference"), 840, line1, 2300));
        propertywindow::Caption(row, "lblLibelle", 398, 3240, line1, 700);
        txtLibelle.append(design::TextBox(row, QStringLiteral("txtLibelle"), 3960, line1, 2000));
        propertywindow::Caption(row, "lblOrder", 30179, 6060, line1, 1240);
        txtOrder.append(design::TextBox(row, QStringLiteral("txtOrder"), 7320, line1, 480));
        propertywindow::Caption(row, "lblStatus", 358, 120, line2, 700);
        cbxStatus.append(list(row, "cbxStatus", 840, line2, 1300));
        propertywindow::Caption(row, "lblAppaire", 399, 2220, line2, 1680);
        cbxAppaire.append(list(row, "cbxAppaire", 3920, line2, 800));
        propertywindow::Caption(row, "lblDateAppairage", 400, 4800, line2, 1440);
        txtDateAppairage.append(design::TextBox(row, QStringLiteral("txtDateAppairage"), 6260, line2, 2140));
        // The button fills the strip above the first line, from 60 to 300 twips, and ends at 7800
        // like the order box below it.
        btnMateriel.append(
            design::Button(row, QStringLiteral("btnMateriel"), design::Id(20983), 6600, 60, 1200, 240));
        // The text for True is item 0 and the text for False is item 1; code that works with the
        // list's index depends on this order.
        cbxAppaire.last()->addItems(
            {mdlLanguageForms::BooleanText(true), mdlLanguageForms::BooleanText(false)});
        // The output rows take as many characters as the input rows: the columns are the same.
        txtReference.last()->setMaxLength(50);
        txtLibelle.last()->setMaxLength(50);
        // The index is captured by value because the click comes long after the loop variable is
        // gone.
        connect(btnMateriel.last(), &QPushButton::clicked, this, [this, i] { btnMateriel_Click(i); });
    }
}

// The order numbers are shown only.
void frmModuleFinal::Form_Load()
{
    // Needs the list that buildMeters fills, so it must run after build().
    for (QLineEdit* box : txtOrder)
        box->setEnabled(false);
}
