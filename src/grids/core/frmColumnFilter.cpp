/*
 * A modal dialog with one text field for editing a filter pattern. The constructor builds the
 * controls without texts; OpenWindow fills them at each call, runs the dialog, then reads
 * m_confirmed and m_value, which cmdOK_Click stores before it closes the window.
 */
#include "grids/core/frmColumnFilter.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr qint32 kTextCaption = 117;
constexpr qint32 kTextApplyOn = 118;

} // namespace

frmColumnFilter::frmColumnFilter(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmColumnFilter"));

    lblColumnName = new QLabel(this);
    lblColumnName->setObjectName(QStringLiteral("lblColumnName"));
    twips::Move(lblColumnName, 120, 120, 4440, 255);

    txtColumnValue = new QLineEdit(this);
    txtColumnValue->setObjectName(QStringLiteral("txtColumnValue"));
    twips::Move(txtColumnValue, 120, 450, 4440, 315);

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    twips::Move(cmdOK, 1920, 960, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmColumnFilter::cmdOK_Click);

    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A dialog's button is auto-default unless told otherwise: with the focus on Cancel, Enter
    // would press it. This way Enter stays with OK.
    cmdCancel->setAutoDefault(false);
    twips::Move(cmdCancel, 3345, 960, 1215, 375);
    connect(cmdCancel, &QPushButton::clicked, this, &frmColumnFilter::cmdCancel_Click);

    // Leaves a margin of 120 on the right and at the bottom: 120 + 4440 + 120 = 4680, and 960 +
    // 375 + 120 = 1455.
    twips::SetClientSize(this, 4680, 1455);
    twips::CentreOnScreen(this);
}

frmColumnFilter::~frmColumnFilter() = default;

bool frmColumnFilter::OpenWindow(const QString& strColumnName, QString& strFilterValue, bool& blnConfirmed,
                                 colErreurs&)
{
    // Reset at each call, or an OK from an earlier opening of the same object would count for a
    // cancelled one.
    m_confirmed = false;
    setWindowTitle(mdlResources::GetResString(kTextCaption));
    lblColumnName->setText(mdlResources::GetResString(kTextApplyOn) + QLatin1Char(' ') + strColumnName);
    cmdOK->setText(mdlResources::GetResString(sharedtexts::kOk));
    cmdCancel->setText(mdlResources::GetResString(sharedtexts::kCancel));
    txtColumnValue->setText(strFilterValue);
    // With the old pattern selected, the first key typed replaces it.
    txtColumnValue->selectAll();
    platform::prompts().ShowModal(this);
    blnConfirmed = m_confirmed;
    if (m_confirmed) strFilterValue = m_value;
    return true;
}

void frmColumnFilter::cmdOK_Click()
{
    m_confirmed = true;
    m_value = txtColumnValue->text();
    accept();
}

void frmColumnFilter::cmdCancel_Click()
{
    reject();
}
