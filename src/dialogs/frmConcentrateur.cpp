// frmConcentrateur: the window's controls, built once; their captions are text ids that each
// opening translates.
#include "dialogs/frmConcentrateur.h"

#include "network/PropertyWindow.h"

#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsConcentrateur.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kFrmConcentrateurWindow = QStringLiteral("frmConcentrateur");

// The layout, in twips: a label on the left of each entry, the entries on the right.
constexpr float kPageLeft = 120;
// The pages start below the heading and the tab strip, which is placed at 540.
constexpr float kPageTop = 900;
constexpr float kPageWidth = 7860;
constexpr float kPageHeight = 4920;
constexpr float kLabelLeft = 120;
constexpr float kLabelWidth = 2400;
constexpr float kEntryLeft = 2640;
constexpr float kFrmConcentrateurEntryWidth = 5040;
constexpr float kRowHeight = propertywindow::kRowHeight;

const propertywindow::Columns kColumns{kLabelLeft, kEntryLeft, kFrmConcentrateurEntryWidth};
const propertywindow::Area kPage{kPageLeft, kPageTop, kPageWidth, kPageHeight};

// Shorthand for a caption in this window's layout. The frame may be a page or the window itself,
// as for the dates below the pages.
QLabel* label(QWidget* frame, const char* name, int captionId, float left, float top, float width)
{
    return propertywindow::Caption(frame, name, captionId, left, top, width);
}

// Takes no caption id: the label is made for a value that is filled in later.
QLabel* valueLabel(QWidget* container, const char* name, float left, float top, float width)
{
    return propertywindow::ValueLabel(container, name, left, top, width);
}

// Qt makes radio buttons with the same parent exclude one another, so each group needs a container
// of its own. The tag is stored as text in a dynamic property; a null tag leaves that property
// unset, as for the two mode buttons.
QRadioButton* option(QWidget* container, const char* name, int captionId, const char* tag, float left,
                     float top, float width)
{
    auto* button = new QRadioButton(design::Id(captionId), container);
    button->setObjectName(QString::fromLatin1(name));
    if (tag) button->setProperty(mdlScreenFunctions::kTagProperty, QString::fromLatin1(tag));
    twips::Move(button, int(left), int(top), int(width), int(design::kTextBoxHeight));
    return button;
}

// A box whose characters never show.
void hideCharacters(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
}

} // namespace

frmConcentrateur::frmConcentrateur(QWidget* parent)
    : PropertyWindowBase(kFrmConcentrateurWindow, parent, kColumns)
{
    build();
}

frmConcentrateur::~frmConcentrateur() = default;

// Creates the controls from top to bottom: heading, tabs, the five pages, the dates, then OK and
// Cancel. The member pointers are null until their builder has run, so code that uses a control
// must come after the builder that makes it.
void frmConcentrateur::build()
{
    lblConcentrateur = Heading("lblConcentrateur", 304, kPageWidth);
    // Each entry pairs a page's object name with the text id of its tab. The names must stay the
    // same as those given to Page in the builders below.
    Tabs(540, kPageWidth,
         {{"fraInfoEquipement", 500},
          {"fraAdresseEquipement", 501},
          {"fraTelephones", 502},
          {"fraValeurs", 505},
          {"fraGPRS", 20877}});
    buildInformation();
    buildAddress();
    buildPhones();
    buildValues();
    buildGprs();

    // 900 + 4920 + 120 puts the first date row at 5940, just under the pages.
    const float datesTop = kPageTop + kPageHeight + 120;
    label(this, "lblDateCreation", 336, kLabelLeft, datesTop, kLabelWidth);
    lblDateCreationVal = valueLabel(this, "lblDateCreationVal", kEntryLeft, datesTop, 2400);
    label(this, "lblDateModification", 337, kLabelLeft, datesTop + kRowHeight, kLabelWidth);
    lblDateModificationVal =
        valueLabel(this, "lblDateModificationVal", kEntryLeft, datesTop + kRowHeight, 2400);
    label(this, "lblDateDerniereConfig", 338, kLabelLeft, datesTop + 2 * kRowHeight, kLabelWidth);
    lblDateDerniereConfigVal =
        valueLabel(this, "lblDateDerniereConfigVal", kEntryLeft, datesTop + 2 * kRowHeight, 2400);

    // The date values end at 2640 + 2400 = 5040, so buttons starting at 5880 stand clear to their
    // right.
    OkCancel(5880, datesTop + 60);

    // Comes after the builders, because the boxes whose keys are filtered must exist first.
    InstallKeyFilters();
    // The width is 2 * 120 + 7860 = 8100, an equal margin on both sides; the height leaves room
    // for the three date rows. The size is set before centring, since the centred position depends
    // on it.
    twips::SetClientSize(this, int(kPageLeft * 2 + kPageWidth), int(datesTop + 3 * kRowHeight + 120));
    twips::CentreOnScreen(this);
}

// The radio address and the history check box take the top of the page, so the ordinary entries
// begin at row 4.
void frmConcentrateur::buildInformation()
{
    QGroupBox* frame = fraInfoEquipement = Page("fraInfoEquipement", kPage);
    RadioAddress(frame, 120, kPageWidth - 240, {1400, 1640, 4160, 5120});

    chkUpdateHisto = propertywindow::CheckBox(frame, "chkUpdateHisto", 10103, kLabelLeft, 1380, 3000);
    txtNom = Entry(frame, "lblNom", 311, "txtNom", 4);
    txtCommentaire = Entry(frame, "lblCommentaire", 334, "txtCommentaire", 5);
    ImgcboStatut = Choice(frame, "lblStatut", 339, "ImgcboStatut", 6);
    // activated is sent when the user picks an entry, not when code changes the current index, so
    // filling the window does not run the status handler.
    connect(ImgcboStatut, &QComboBox::activated, this, &frmConcentrateur::ImgcboStatut_Click);
    imgcboNumClient = Choice(frame, "lblNumClient", 333, "imgcboNumClient", 7);
}

void frmConcentrateur::buildAddress()
{
    QGroupBox* frame = fraAdresseEquipement = Page("fraAdresseEquipement", kPage);
    txtDescription = Entry(frame, "lblDescription", 312, "txtDescription", 0);
    txtNumVoie = Entry(frame, "lblNumVoie", 319, "txtNumVoie", 1);
    txtAdresse = Entry(frame, "lblAdresse", 320, "txtAdresse", 2);
    txtCodePostal = Entry(frame, "lblCodePostal", 321, "txtCodePostal", 3);
    imgcboCommune = Choice(frame, "lblCommune", 322, "imgcboCommune", 4);
}

void frmConcentrateur::buildPhones()
{
    QGroupBox* frame = fraTelephones = Page("fraTelephones", kPage);
    txtNumGsm = Entry(frame, "lblNumGsm", 323, "txtNumGsm", 0);
    lblCodePin = label(frame, "lblCodePin", 324, kLabelLeft, propertywindow::RowTop(1), kLabelWidth);
    // Built directly instead of through Entry because this box is 900 wide, not the usual 5040.
    txtCodePin =
        design::TextBox(frame, QStringLiteral("txtCodePin"), kEntryLeft, propertywindow::RowTop(1), 900);
    hideCharacters(txtCodePin);
    // Index i holds allowed number i + 1, with caption 325 + i at row 2 + i: the last, i = 7, has
    // caption 332 at row 9. The eight boxes share one object name, so their place in txtNumTel is
    // what tells them apart.
    for (int i = 0; i < 8; ++i) {
        label(frame, "lblNumTel", 325 + i, kLabelLeft, propertywindow::RowTop(2 + i), kLabelWidth);
        txtNumTel.append(design::TextBox(frame, QStringLiteral("txtNumTel"), kEntryLeft,
                                         propertywindow::RowTop(2 + i), kFrmConcentrateurEntryWidth));
    }
    // Row 10 is the first one free after the eight numbers. The text wraps within 7620 by 700
    // twips.
    lblFormatSaisie = design::Label(frame, QStringLiteral("lblFormatSaisie"), design::Id(309), kLabelLeft,
                                    propertywindow::RowTop(10) + 60, kPageWidth - 240, 700, false);
    lblFormatSaisie->setWordWrap(true);
}

void frmConcentrateur::buildValues()
{
    QGroupBox* frame = fraValeurs = Page("fraValeurs", kPage);
    imgcboFamilleHardware = Choice(frame, "lblFamilleHardware", 510, "imgcboFamilleHardware", 0);
    // The frame is the parent of both options, which makes them a pair of their own, independent
    // of other radio buttons in the window.
    QGroupBox* alarm = design::Frame(frame, QStringLiteral("fraRemonteeAutomatiqueAlarme"), design::Id(511),
                                     kLabelLeft, propertywindow::RowTop(1), kPageWidth - 240, 640);
    // The order of the two appends matters: index 0 carries tag "-1" and index 1 carries "0".
    optRemonteeAutomatiqueAlarme.append(
        option(alarm, "optRemonteeAutomatiqueAlarme", 517, "-1", 240, 300, 2400));
    optRemonteeAutomatiqueAlarme.append(
        option(alarm, "optRemonteeAutomatiqueAlarme", 518, "0", 2880, 300, 2400));
    ValueRows(frame, 3, 0, 519);
}

void frmConcentrateur::buildGprs()
{
    QGroupBox* frame = fraGPRS = Page("fraGPRS", kPage);
    QGroupBox* modes = design::Frame(frame, QStringLiteral("fraMode"), QString(), kLabelLeft, 120, 6840, 560);
    // These options have no tag; their index tells the mode, 0 for GPRS and 1 for SMS, and the
    // connections below rely on that order.
    optMode.append(option(modes, "optMode", 20875, nullptr, 120, 180, 2600));
    optMode.append(option(modes, "optMode", 20876, nullptr, 2880, 180, 3800));
    // clicked is sent for a user's click but not for setChecked, so checking an option from code
    // does not call DisplayMode through these connections.
    connect(optMode.at(0), &QRadioButton::clicked, this, [this] { DisplayMode(true); });
    connect(optMode.at(1), &QRadioButton::clicked, this, [this] { DisplayMode(false); });

    // The window is the parent and so owns the list. The keys given to Add are the names by which
    // a toolbar button refers to its picture.
    imglstMode = new platform::ImageList(this);
    imglstMode->setObjectName(QStringLiteral("imglstMode"));
    // The main toolbar's pictures of the two modes.
    imglstMode->Add(QStringLiteral("MODEGPRS"),
                    QPixmap(QStringLiteral(":/mainwindow/toolbar/CHANGEMODEGPRS.png")));
    imglstMode->Add(QStringLiteral("MODESMS"),
                    QPixmap(QStringLiteral(":/mainwindow/toolbar/CHANGEMODESMS.png")));
    imglstMode->setImageSize(QSize(24, 24));
    tlbMode = design::Toolbar(frame, QStringLiteral("tlbMode"), 7080, 120, 600, 560);
    tlbMode->setImageList(imglstMode);
    // The button starts with the SMS picture, in step with m_gprsMode, which starts False.
    tlbMode->AddButton(0, QStringLiteral("MODE"), QString(), platform::ButtonStyle::tbrDefault,
                       QStringLiteral("MODESMS"));
    connect(tlbMode, &platform::Toolbar::ButtonClick, this, &frmConcentrateur::tlbMode_ButtonClick);

    const float serversTop = 780;
    // (7860 - 360) / 2 = 3750. The first frame starts at 120 and the second at 120 + 3750 + 120 =
    // 3990, ending at 7740, so 120 twips remain at the left, between the frames and at the right.
    const float serverWidth = (kPageWidth - 360) / 2;
    // Builds one server frame with its five entries and hands the boxes back through boxes. Both
    // arrays must have five elements in the order of captions: access point, address, port, user,
    // password. The entries are 3750 - 2020 = 1730 wide from 1900, ending 120 short of the frame's
    // edge.
    const auto server = [&](const char* name, int captionId, float left, QLineEdit** boxes,
                            const char* const* names) {
        QGroupBox* box = design::Frame(frame, QString::fromLatin1(name), design::Id(captionId), left,
                                       serversTop, serverWidth, 2220);
        const int captions[] = {20855, 20870, 20871, 20872, 20873};
        for (int i = 0; i < 5; ++i)
            boxes[i] = propertywindow::Entry(box, {120, 1900, serverWidth - 2020}, "lblServer", captions[i],
                                             names[i], i);
    };
    // Holds the pointers just until they are copied to the members; the array has no values before
    // server fills it.
    QLineEdit* service[5];
    const char* const serviceNames[] = {"txtAccessPointSS", "txtIPAddressSS", "txtIPPortSS", "txtUserIDSS",
                                        "txtPasswordSS"};
    server("fraServeurService", 20867, kLabelLeft, service, serviceNames);
    // The indexes follow serviceNames, so reordering that array means reordering these assignments
    // too.
    txtAccessPointSS = service[0];
    txtIPAddressSS = service[1];
    txtIPPortSS = service[2];
    txtUserIDSS = service[3];
    txtPasswordSS = service[4];
    QLineEdit* maintenance[5];
    const char* const maintenanceNames[] = {"txtAccessPointSM", "txtIPAddressSM", "txtIPPortSM",
                                            "txtUserIDSM", "txtPasswordSM"};
    // Same captions and layout as the service server; the frame's title, its place and the box
    // names differ.
    server("fraServeurMaintenance", 20868, kLabelLeft + serverWidth + 120, maintenance, maintenanceNames);
    txtAccessPointSM = maintenance[0];
    txtIPAddressSM = maintenance[1];
    txtIPPortSM = maintenance[2];
    txtUserIDSM = maintenance[3];
    txtPasswordSM = maintenance[4];
    // The shared builder makes plain entries, so the password boxes are masked here, once both
    // servers exist.
    hideCharacters(txtPasswordSS);
    hideCharacters(txtPasswordSM);
    // The builder does not return its frame, so both are looked up by object name. The strings
    // must match those passed to server, or findChild gives null.
    fraServeurService = frame->findChild<QGroupBox*>(QStringLiteral("fraServeurService"));
    fraServeurMaintenance = frame->findChild<QGroupBox*>(QStringLiteral("fraServeurMaintenance"));
    // Placed at row 8 of the page, beneath the server frames, which end at 780 + 2220 = 3000.
    txtIDTeloma = Entry(frame, "lblIDTeloma", 20874, "txtIDTeloma", 8);
}
