#pragma once
// The profile editors' tests: the readers' world (the demo network stored and loaded, the port
// open on the demo field through a scripted link) and the temperature editor opened on a demo
// module as its device view opens it, with helpers to act on it as a user does.
#include "ReaderFixture.h"

#include "model/clsModuleProfile.h"
#include "platform/SystemLocale.h"
#include "platform/XmlDom.h"
#include "profiles/frmCQZProfile.h"
#include "radio/clsCalden.h"
#include "support/TestArtifacts.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace profilestest {

using namespace radiotest;

const QString kColdRoom = QStringLiteral("00192A100002");     // type 0x19, on the modem
const QString kCellar = QStringLiteral("00282A10000B");       // type 0x28, one relay
const QString kOven = QStringLiteral("00292A10000C");         // type 0x29, two relays
const QString kBoiler = QStringLiteral("00062A100008");       // type 0x06, under a gateway
const QString kPressurePump = QStringLiteral("00222A100003"); // 0-5 V, one relay
const QString kFlowProbe = QStringLiteral("00232A100004");    // 4-20 mA, one relay
const QString kTankHill = QStringLiteral("003A2A100006");     // tank level, three relays
const QString kLevelProbe = QStringLiteral("00362A100011");   // 4-20 mA, low threshold 2 held
const QString kSpareInput = QStringLiteral("00372A100012");   // 0-5 V, no logged values
// The refusal of a value out of its bounds.
const QString kParameters = QStringLiteral("Please make sure that each parameter is specified correctly.");

class EditorTest : public ReaderTest
{
protected:
    std::shared_ptr<clsCalden> Reader(const QString& address)
    {
        return std::shared_ptr<clsCalden>(MakeReader<clsCalden>(address).release());
    }
    std::unique_ptr<profiles::frmCQZProfile> Open(const std::shared_ptr<clsCalden>& reader)
    {
        auto window = std::make_unique<profiles::frmCQZProfile>();
        window->setCaldenModule(reader);
        scripted->requests.clear();
        return window;
    }
    std::unique_ptr<profiles::frmCQZProfile> Open(const QString& address) { return Open(Reader(address)); }
    // Any editor on a reader of its class, bound as its device view binds it.
    template <typename Window, typename ReaderClass>
    std::unique_ptr<Window> OpenEditor(const std::shared_ptr<ReaderClass>& reader)
    {
        auto window = std::make_unique<Window>();
        window->setModule(reader);
        scripted->requests.clear();
        return window;
    }
    template <typename ReaderClass> std::shared_ptr<ReaderClass> ReaderOf(const QString& address)
    {
        return std::shared_ptr<ReaderClass>(MakeReader<ReaderClass>(address).release());
    }
    // The driver words the requests went to, one per exchange.
    QStringList Drivers() const
    {
        QStringList drivers;
        for (const auto& request : scripted->requests)
            drivers.append(request.driver);
        return drivers;
    }

    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The option taken with the Space key, as a user picks it from the keyboard (the editors are
    // not shown, where a mouse click would not reach it).
    static void Choose(const QList<QRadioButton*>& group, int index)
    {
        QRadioButton* option = group.at(index);
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Space);
    }
    static int Chosen(const QList<QRadioButton*>& group)
    {
        for (int i = 0; i < group.size(); ++i)
            if (group.at(i)->isChecked()) return i;
        return -1;
    }
    // Typed into the box (its text replaced key by key), then the focus leaves it.
    static void Type(QComboBox* box, const QString& text)
    {
        if (QLineEdit* edit = box->lineEdit())
            testsupport::retype(edit, text);
        else
            box->setEditText(text);
        Leave(box);
    }
    // Clicked into, its text replaced key by key, then Tab; outside an active window the focus
    // leaves it as the Tab would make it.
    static void Type(QLineEdit* box, const QString& text)
    {
        testsupport::retype(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        if (!box->window()->isActiveWindow()) Leave(box);
    }
    static void Leave(QWidget* widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &out);
    }
    static void Enter(QWidget* widget)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &in);
    }
    // The requests sent, as "operation request".
    QStringList Sent() const
    {
        QStringList sent;
        for (const auto& request : scripted->requests)
            sent.append(request.operation + QLatin1Char(' ') + request.request);
        return sent;
    }
    // The next exchange with the module answers this text, whatever it asks.
    void AnswerOnce(const QString& address, const QString& answer)
    {
        ASSERT_TRUE(field->AnswerOnce(address, answer));
    }
    // The module's stored row, column by column.
    QStringList StoredRow(const QString& address)
    {
        QStringList row;
        Recordset rs = Query(QStringLiteral("SELECT * FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                             {Param(adInteger, Module(address)->lngEquipementId)});
        for (int i = 0; i < rs.FieldCount(); ++i)
            row.append(rs.FieldName(i) + QLatin1Char('=') + rs.Fields(i).toString());
        return row;
    }
    // Each shown error as "procedure: number".
    QStringList ShownErrors() const
    {
        QStringList shown;
        for (const auto& record : display.records())
            shown.append(record.procedure + QStringLiteral(": ") + QString::number(record.number));
        return shown;
    }
    // What the window shows outside its results box, control by control.
    static QStringList ShownControls(const QWidget& window)
    {
        QStringList shown;
        for (const QLineEdit* box : window.findChildren<QLineEdit*>())
            if (!box->objectName().isEmpty())
                shown.append(box->objectName() + QLatin1Char('=') + box->text());
        for (const QComboBox* box : window.findChildren<QComboBox*>())
            shown.append(box->objectName() + QLatin1Char('=') + QString::number(box->currentIndex()) +
                         box->currentText());
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isCheckable()) continue;
            const auto* box = qobject_cast<const QCheckBox*>(button);
            shown.append(button->objectName() + QLatin1Char('=') +
                         QString::number(box ? int(box->checkState()) : int(button->isChecked())));
        }
        for (const QTextEdit* box : window.findChildren<QTextEdit*>())
            if (box->objectName() != QLatin1String("txt_DSP_RESULTS"))
                shown.append(box->objectName() + QLatin1Char('=') + box->toPlainText());
        for (const QDateTimeEdit* box : window.findChildren<QDateTimeEdit*>())
            shown.append(box->objectName() + QLatin1Char('=') + box->dateTime().toString(Qt::ISODate));
        return shown;
    }
    static QString Attribute(const QString& xml, const QString& name)
    {
        platform::XmlDocument document;
        if (!document.loadXML(xml)) return QStringLiteral("<no XML>");
        return document.documentElement().getAttribute(name);
    }
};

} // namespace profilestest
