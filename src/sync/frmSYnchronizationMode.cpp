/*
 * Asks for one of two power modes and hands back the answer as a code plus a flag. Display first
 * sets both to cancelled and then blocks; a button overwrites them through choose(), and hiding
 * the window lets Display return what is left.
 */
#include "sync/frmSYnchronizationMode.h"

#include "core/SharedTexts.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr qint16 kChosen = 1;
// Has to equal the 2 that m_result starts with in the header, so that Result() reads as cancelled
// before the first Display.
constexpr qint16 kCancelled = 2;

} // namespace

frmSYnchronizationMode::frmSYnchronizationMode(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmSYnchronizationMode"));
    setWindowTitle(design::Id(30239));
    lblMsg = design::Label(this, QStringLiteral("lblMsg"), design::Id(2), 120, 180, 1200,
                           design::kLabelHeight, false);
    txtAddress = design::TextBox(this, QStringLiteral("txtAddress"), 1380, 150, 2700);
    txtAddress->setReadOnly(true);
    btn25 = design::Button(this, QStringLiteral("btn25"), QStringLiteral("Mode 25mW"), 120, 660, 1380, 375);
    btn500 =
        design::Button(this, QStringLiteral("btn500"), QStringLiteral("Mode 500mW"), 1620, 660, 1380, 375);
    btnCancel = design::Button(this, QStringLiteral("btnCancel"), design::Id(sharedtexts::kCancel), 3120, 660,
                               960, 375);
    connect(btn25, &QPushButton::clicked, this, [this] { choose(false, kChosen); });
    connect(btn500, &QPushButton::clicked, this, [this] { choose(true, kChosen); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { choose(false, kCancelled); });
    twips::SetClientSize(this, 4200, 1200);
    platform::OrderedDictionary captions, toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
}

frmSYnchronizationMode::~frmSYnchronizationMode() = default;

qint16 frmSYnchronizationMode::Display(const QString& address, bool default500mW, QWidget* owner)
{
    m_mode = false;
    m_result = kCancelled;
    txtAddress->setText(address);
    // Both buttons are set on each call, since an earlier one may have made the other button the
    // default. The focus goes along, because a focused auto-default button in a QDialog takes over
    // Enter.
    btn25->setDefault(!default500mW);
    btn500->setDefault(default500mW);
    (default500mW ? btn500 : btn25)->setFocus();
    // The flags are passed again because setParent without them would turn the dialog into a plain
    // child widget inside the owner. A null owner leaves the present parent.
    if (owner && owner != parentWidget()) setParent(owner, windowFlags());
    platform::prompts().ShowModal(this);
    return m_result;
}

// Esc and the close box leave the loading values (cancelled); a button sets both and hides.
void frmSYnchronizationMode::choose(bool mode500mW, qint16 result)
{
    m_mode = mode500mW;
    m_result = result;
    hide();
}
