// Opening and closing the modem port for the whole program, and the modem-link settings.
#include "RadioFixture.h"

#include "core/mdlRegistryFunctions.h"
#include "drivers/Modari.h"
#include "drivers/Teloma.h"
#include "model/mdlFunctions.h"
#include "radio/MainWindowPort.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"

#include <QFile>

namespace radiotest {
namespace {

using mainWindowPort::vbDefault;
using mainWindowPort::vbHourglass;

// The text names COM1, so it matches an opening on kDemoPort only while that is port 1.
const QString kConnected = QStringLiteral("Modari connected on COM1");
const QString kNotConnected =
    QStringLiteral("Modari is not connected. Try unplugging the Modari, then plugging it back in...");

// The network is opened before each test, but the modem port is not: a test that needs it open
// calls OpenCom itself, which lets the tests compare both starting states.
class ModemPort : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        OpenNetwork();
    }

    // Passes 3 retries, an interval of 2500 and logging on. These differ from the stored defaults
    // of 4, 2000 and off, so reading them back shows that the arguments were handed on.
    bool OpenCom(qint32 port, QString& message, colErreurs& errors)
    {
        return mdlVyxCom::OpenCom(port, message, 3, 2500, true, errors);
    }
};

TEST_F(ModemPort, PortZeroReturnsFalseAndLeavesEverythingAsItWas)
{
    // The closed state has to come first, because nothing closes the port between the passes. The
    // second pass shows that a refused port neither closes an open one nor clears the flag.
    for (const bool openBefore : {false, true}) {
        QString message;
        colErreurs errors;
        if (openBefore) {
            ASSERT_TRUE(OpenCom(kDemoPort, message, errors));
        }
        // Cleared after the optional opening, so that whatever is recorded from here on comes from
        // the refused calls.
        link->bauds.clear();
        testsupport::prompts().clear();
        display.shown.clear();

        message = QStringLiteral("as the caller passed it");
        EXPECT_FALSE(OpenCom(0, message, errors)) << openBefore;
        // A negative port is refused in the same way as 0, whatever the other settings are.
        EXPECT_FALSE(mdlVyxCom::OpenCom(-3, message, 0, 2000, true, errors));
        EXPECT_EQ(message, QStringLiteral("as the caller passed it"));
        EXPECT_EQ(mdlVyxCom::IsComOpen(), openBefore);
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
        EXPECT_TRUE(link->bauds.isEmpty()) << "no search";
        EXPECT_EQ(mainWindow.pointer, vbDefault);
    }
}

TEST_F(ModemPort, OpeningPassesTheLinkSettingsRegistersTheModemAndSetsTheFlag)
{
    const QStringList before = FullSnapshot();
    QString message;
    colErreurs errors;
    EXPECT_TRUE(OpenCom(kDemoPort, message, errors));
    EXPECT_EQ(message, kConnected);
    EXPECT_TRUE(mdlVyxCom::IsComOpen());
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(mainWindow.pointers, QList<qint32>({vbHourglass, vbDefault}));

    // The settings are read back from the global object that the drivers work with, not from the
    // arguments of the call.
    const auto cell = gLorvane().Cell();
    EXPECT_EQ(cell->NbRetry(), 3);
    EXPECT_EQ(cell->CallInterval(), 2500);
    EXPECT_TRUE(cell->Log());

    // The demo modem is stored already and of type 27: nothing stored, nothing written to it.
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_TRUE(link->writes.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// IsComOpen does not tell whether the latest attempt worked: after a good opening, a failed one on
// port 2 returns false and the flag stays true. A caller has to look at the return value. The
// failure is told only through the message, with no error record.
TEST_F(ModemPort, APortThatDoesNotOpenKeepsTheFlagAndAddsNoRecord)
{
    for (const bool openBefore : {false, true}) {
        QString message;
        colErreurs errors;
        if (openBefore) {
            ASSERT_TRUE(OpenCom(kDemoPort, message, errors));
        }
        EXPECT_FALSE(OpenCom(2, message, errors)) << openBefore;
        EXPECT_EQ(message, kNotConnected);
        EXPECT_EQ(mdlVyxCom::IsComOpen(), openBefore) << "the flag keeps its value";
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_EQ(mainWindow.pointer, vbDefault);
    }
}

TEST_F(ModemPort, AMissingGatewayConfigurationShowsItsMessageOnEveryAccess)
{
    // Without this file the gateway driver cannot be set up, yet the modem port still opens and
    // the call returns true.
    QFile::remove(ConfigurationPath(QStringLiteral("teloma.xml")));
    // A default answer and not a single queued one, since the box comes up several times during
    // one opening.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    QString message;
    colErreurs errors;
    EXPECT_TRUE(OpenCom(kDemoPort, message, errors));
    // The set-up of all drivers, then one access for each of the three link settings.
    const QStringList shown = testsupport::prompts().messages();
    // Fatal, because first() is called on the list below and must not meet an empty one.
    ASSERT_EQ(shown.size(), 4);
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith(QLatin1String("Teloma is not connected!"))) << text.toStdString();
    EXPECT_TRUE(shown.first().endsWith(QLatin1String("teloma.xml'...")));
}

TEST_F(ModemPort, ARegistrationThatClosesThePortLeavesItClosed)
{
    // The address is read after the port has opened, so this failure comes late: OpenCom has to
    // return false and leave the port closed again, both in its own flag and on the field.
    link->failingReads.insert(QStringLiteral("RadioAddress"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QString message;
    colErreurs errors;
    EXPECT_FALSE(OpenCom(kDemoPort, message, errors));
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Unable to read Modari address!")});
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(field->IsPortOpen());
}

TEST_F(ModemPort, ClosingClosesTheDriversAndClearsTheFlag)
{
    QString message;
    colErreurs errors;
    ASSERT_TRUE(OpenCom(kDemoPort, message, errors));
    // Drops the hourglass and default pointers of the opening, so the list below holds only what
    // CloseCom sets.
    mainWindow.pointers.clear();
    mdlVyxCom::CloseCom();
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(field->IsPortOpen());
    EXPECT_EQ(mainWindow.pointers, QList<qint32>{vbDefault});
    // A second close does no harm.
    mdlVyxCom::CloseCom();
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
}

TEST_F(ModemPort, WithNoMainWindowTheCallsSaySoAndThePortStillOpens)
{
    // With no port installed, the helpers return false or an empty string, and opening goes on
    // without a pointer or a tool tip.
    MainWindowPortSeam::install(nullptr);
    QString message;
    colErreurs errors;
    EXPECT_TRUE(OpenCom(kDemoPort, message, errors));
    EXPECT_FALSE(mainWindowPort::SetOpenComToolTip(message));
    EXPECT_FALSE(mainWindowPort::SetOpenComImage(QStringLiteral("COMOK")));
    EXPECT_EQ(mainWindowPort::OpenComToolTip(), QString());
    EXPECT_TRUE(mainWindow.pointers.isEmpty());
    // Put back by hand, as no scoped holder is used here. The checks above are all non-fatal, so
    // this line is reached even when one of them fails.
    MainWindowPortSeam::install(&mainWindow);
}

TEST_F(ModemPort, TheLinkSettingsKeepTheirDefaultsAndTheLogFlagAsMinusOne)
{
    const QString section = QStringLiteral("Settings");
    // The marker cannot be taken for a stored number, so a setting that was not written back makes
    // its check fail.
    auto stored = [&](const char* name) {
        return mdlRegistryFunctions::GetSetting(QLatin1String(name), section, QStringLiteral("<missing>"));
    };
    mdlVyxCom::ReadLinkSettings();
    EXPECT_EQ(mdlFunctions::VyxComCOMPort(), 1);
    EXPECT_EQ(mdlFunctions::VyxComNbRetry(), 4);
    EXPECT_FALSE(mdlFunctions::VyxComLog());
    EXPECT_EQ(mdlFunctions::VyxComCallInterval(), 2000);
    EXPECT_EQ(stored("VyxComCOMPort"), QStringLiteral("1")) << "a missing value is written back";
    EXPECT_EQ(stored("VyxComNbRetry"), QStringLiteral("4"));
    EXPECT_EQ(stored("VyxComLog"), QStringLiteral("0"));
    EXPECT_EQ(stored("VyxComCallInterval"), QStringLiteral("2000"));

    mdlFunctions::VyxComCOMPort = 7;
    mdlFunctions::VyxComNbRetry = 2;
    mdlFunctions::VyxComLog = true;
    mdlFunctions::VyxComCallInterval = 1500;
    EXPECT_TRUE(mdlVyxCom::SaveLinkSettings());
    // True is stored as -1 and False as 0, so code that reads this setting must not test for 1.
    EXPECT_EQ(stored("VyxComLog"), QStringLiteral("-1"));
    // The log flag and the port are changed in memory after saving, so getting True and 7 back
    // shows that ReadLinkSettings took them from the store.
    mdlFunctions::VyxComLog = false;
    mdlFunctions::VyxComCOMPort = 1;
    mdlVyxCom::ReadLinkSettings();
    EXPECT_TRUE(mdlFunctions::VyxComLog()) << "-1 reads back as True";
    EXPECT_EQ(mdlFunctions::VyxComCOMPort(), 7);
    EXPECT_EQ(mdlFunctions::VyxComNbRetry(), 2);
    EXPECT_EQ(mdlFunctions::VyxComCallInterval(), 1500);
}

} // namespace
} // namespace radiotest
