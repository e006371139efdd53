#pragma once
// The radio-address editor as a user fills it: the opening button clicked, the editor's text
// typed over with the address, then OK.
#include "support/FakePromptService.h"
#include "support/TestEnvironment.h"

#include "network/frmUpdateAdressRadio.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace testsupport {

inline void typeAddressThrough(QAbstractButton* opener, const QString& address)
{
    prompts().answerModal([address](QWidget* window) {
        auto& editor = static_cast<frmUpdateAdressRadio&>(*window);
        editor.txtAdressRadioHexa->clear();
        QTest::keyClicks(editor.txtAdressRadioHexa, address);
        QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(opener, Qt::LeftButton);
}

} // namespace testsupport
