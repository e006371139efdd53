// A gateway's error table read from the demo field and laid out line by line, for tables of the
// right size, longer and shorter ones, and a gateway that does not answer.
#include "ConcentratorFixture.h"

#include "radio/mdlVyxComErrorTable.h"

namespace radiotest {
namespace {

class ErrorTable : public ConcentratorTest
{
protected:
    bool Read(const QString& table, QString& text, colErreurs& errors)
    {
        // A null QString means that the field keeps the table it has. An empty but non-null text
        // would be stored as a table.
        if (!table.isNull()) {
            EXPECT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("ErrorTable"), table));
        }
        return mdlVyxCom::ReadErrorTable(Concentrator(kGatewayNorth), text, errors);
    }
};

// The 29 labels as the gateway's table is laid out, each name padded to 22 and a colon.
const char* const kLabels[] = {
    "CPTERR_IWM_STORE      : ", "TYPE_ERR_IWM_STORE    : ", "CPTERR_IWM_PROC       : ",
    "TYPE_ERR_IWM_PROC     : ", "CPTERR_ACTION_PROC    : ", "TYPE_ERR_ACTION_PROC  : ",
    "CPTERR_OWM_PROC       : ", "TYPE_ERR_OWM_PROC     : ", "CPTERR_XMIT_PROC      : ",
    "TYPE_ERR_XMIT_PROC    : ", "CPTERR_INIT_PROC      : ", "TYPE_ERR_INIT_PROC    : ",
    "CPTERR_WRITE_LRVN     : ", "TYPE_ERR_WRITE_LRVN   : ", "CPTERR_READ_LRVN      : ",
    "TYPE_ERR_READ_LRVN    : ", "CPTERR_SMS_IN         : ", "CPTERR_SMS_OUT        : ",
    "CPTERR_TAB_ERRORS     : ", "SYSTEM_STATUTS_E2P    : ", "SYSTEM_RESET_COUNTER  : ",
    "COUNTER_IT_FRAME      : ", "LAST_PROCESSED_OPCOUNT: ", "LAST_PROCESSED_ID     : ",
    "CTR_MDLS_NOT_REACHED  : ", "CTR_ALARMS_GENERATED  : ", "RST_TAB_DEBUG_WORD    : ",
    "CPT_MOD_INT_TRIES     : ", "CPT_MOD_INTERROGATED  : ",
};

// Joins count copies without a trailing separator, so values(3, "0") is "0;0;0" and the number of
// fields equals count.
QString values(int count, const QString& value)
{
    return QStringList(count, value).join(QLatin1Char(';'));
}

TEST_F(ErrorTable, TwentyNineValuesGiveThirtyOneLabelledLines)
{
    struct Case
    {
        const char* what;
        QString table;
        // Counted from 0 within the table. The heading and the empty line come first, so the value
        // at position 21 stands in lines[23].
        qint32 position;
        const char* line;
    };
    // The values run from 100 to 129. Position 28 therefore shows 128, and 129 is the one that
    // must not appear.
    QStringList thirty;
    for (int i = 0; i < 30; ++i)
        thirty.append(QString::number(100 + i));
    // The rows with a null table must stay first: they read what the field holds from the start,
    // and a later row replaces that table for the rest of the test.
    const Case cases[] = {
        {"the demo's table", QString(), 21, "COUNTER_IT_FRAME      : 4810"},
        {"the demo's table", QString(), 22, "LAST_PROCESSED_OPCOUNT: 96"},
        {"the demo's table", QString(), 28, "CPT_MOD_INTERROGATED  : 55"},
        {"29 zeros", values(29, QStringLiteral("0")), 16, "CPTERR_SMS_IN         : 0"},
        {"29 zeros", values(29, QStringLiteral("0")), 0, "CPTERR_IWM_STORE      : 0"},
        {"30 values: the last is left out", thirty.join(QLatin1Char(';')), 28, "CPT_MOD_INTERROGATED  : 128"},
        {"values as they come", values(29, QStringLiteral(" x ")), 15, "TYPE_ERR_READ_LRVN    :  x "},
    };
    for (const Case& c : cases) {
        QString text;
        colErreurs errors;
        ASSERT_TRUE(Read(c.table, text, errors)) << c.what;
        EXPECT_EQ(errors.Count(), 0);
        ASSERT_TRUE(text.endsWith(kCrLf)) << c.what;
        // The last line break is cut off first, otherwise split would give an empty 32nd item.
        // What remains is the heading, the empty line and 29 values.
        const QStringList lines = text.chopped(2).split(kCrLf);
        ASSERT_EQ(lines.size(), 31) << c.what;
        EXPECT_EQ(lines[0], QStringLiteral("Device error value: "));
        EXPECT_EQ(lines[1], QString());
        EXPECT_EQ(lines[2 + c.position], QString::fromLatin1(c.line)) << c.what;
        // 24 characters are the name padded to 22, the colon and the space, so this compares the
        // label without its value.
        for (int position = 0; position < 29; ++position)
            EXPECT_EQ(lines[2 + position].left(24), QLatin1String(kLabels[position])) << position;
    }
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ErrorTable, EveryLabelIsItsNamePaddedTo22AndAColon)
{
    // The order matters: pair n covers positions 2n and 2n + 1, the counter first and the type
    // after it. IWM_PROC is pair 1 and so stands at positions 2 and 3.
    const QStringList pairs = {QStringLiteral("IWM_STORE"),   QStringLiteral("IWM_PROC"),
                               QStringLiteral("ACTION_PROC"), QStringLiteral("OWM_PROC"),
                               QStringLiteral("XMIT_PROC"),   QStringLiteral("INIT_PROC"),
                               QStringLiteral("WRITE_LRVN"),  QStringLiteral("READ_LRVN")};
    // Takes the text before the first colon and strips the padding, which leaves the bare name.
    const auto name = [](int position) {
        return mdlVyxCom::ErrorTableLabel(position).section(':', 0, 0).trimmed();
    };
    for (int pair = 0; pair < 8; ++pair) {
        EXPECT_EQ(name(2 * pair), QStringLiteral("CPTERR_") + pairs[pair]);
        EXPECT_EQ(name(2 * pair + 1), QStringLiteral("TYPE_ERR_") + pairs[pair]);
    }
    EXPECT_EQ(mdlVyxCom::ErrorTableLabel(0), QStringLiteral("CPTERR_IWM_STORE      : "));
    for (int position = 0; position < 29; ++position) {
        EXPECT_EQ(mdlVyxCom::ErrorTableLabel(position), QLatin1String(kLabels[position])) << position;
        EXPECT_EQ(mdlVyxCom::ErrorTableLabel(position).size(), 24) << position;
        EXPECT_TRUE(mdlVyxCom::ErrorTableLabel(position).endsWith(QLatin1String(": "))) << position;
    }
    // The first position after the table gives an empty string and not an error.
    EXPECT_EQ(mdlVyxCom::ErrorTableLabel(29), QString());
}

TEST_F(ErrorTable, TwentyEightValuesAreARunTimeErrorAndFalse)
{
    QString text;
    colErreurs errors;
    // The values fill positions 0 to 27. The missing one at position 28 raises the subscript error
    // that the read turns into a record and a false result.
    EXPECT_FALSE(Read(values(28, QStringLiteral("1")), text, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errSubscript);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Subscript out of range"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ReadErrorTable"));
    // The lines built so far stay in the caller's text on this failure, so a caller must go by the
    // result and not by whether the text is empty.
    EXPECT_EQ(text.count(kCrLf), 30) << "the heading, the empty line and 28 lines built before it";
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);
}

TEST_F(ErrorTable, AGatewayThatDoesNotAnswerIsRecord666AndNoText)
{
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));
    QString text;
    colErreurs errors;
    EXPECT_FALSE(Read(QString(), text, errors));
    ASSERT_EQ(errors.Count(), 1);
    // Number 666 comes with a description here, the radio error in the wording shown to the user.
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 666);
    EXPECT_EQ(errors.Item(1)->szDescription(), kShownRadioError);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ReadErrorTable"));
    EXPECT_EQ(text, QString());
    // The whole list is compared, so this also says that a silent gateway is asked once and not
    // again.
    EXPECT_EQ(link->exchanges, QStringList{QStringLiteral("GetErrorTable")});
    // The default pointer must be back after a failure too, or the main window would keep its
    // hourglass.
    EXPECT_EQ(mainWindow.pointers, (QList<qint32>{mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
}

} // namespace
} // namespace radiotest
