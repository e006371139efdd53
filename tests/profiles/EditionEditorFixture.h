#pragma once
// The edition editors' tests: the pulse-meter editor's world (meters paired, the meter writer) with the frame
// engine, the PC modem over the modem driver and the editions' mappings and readers installed as the program
// installs them, the edition files in the program folder, and the NBX2 editor opened on a demo module as the
// opener opens it (published as the editor the pulse-weight section reads).
#include "PulseMeterFixture.h"

#include "frames/FrameDescription.h"
#include "model/colFields.h"
#include "model/mdlPulseWeight.h"
#include "profiles/TriStateCheckBox.h"
#include "profiles/frmRZQProfileNBX2.h"
#include "radio/clsRivlo.h"
#include "support/InstalledProgramFrames.h"
#include "support/InstalledSeam.h"
#include "support/RadioFieldSupport.h"

#include <QTextEdit>

namespace profilestest {

const QString kHarbour = QStringLiteral("00602A100013"); // four inputs, profile byte never held: "00"
const QString kDune = QStringLiteral("00602A100019");    // two inputs, profile byte "0B"
const QString kLagoon = QStringLiteral("00602A10001A");  // three inputs, profile byte "08"
const QString kReef = QStringLiteral("00602A10001B");    // two inputs, profile byte "20"

class EditionEditorTest : public PulseMeterTest
{
protected:
    void SetUp() override
    {
        PulseMeterTest::SetUp();
        frames::ForgetFrameDescriptions();
        ASSERT_TRUE(testsupport::installEditionFiles());
    }

    // A reader as the panel makes it: the stored record, its fields from the description file and
    // the stored values, its repeater path.
    std::shared_ptr<clsRivlo> Nbx2(const QString& address)
    {
        auto reader = std::make_shared<clsRivlo>();
        reader->setModuleFinal(Module(address));
        EXPECT_TRUE(reader->InitFields()) << address.toStdString();
        EXPECT_TRUE(reader->InitializeCheminsRepeteur()) << address.toStdString();
        return reader;
    }
    std::unique_ptr<profiles::frmRZQProfileNBX2> OpenNbx2(const std::shared_ptr<clsRivlo>& reader)
    {
        auto window = std::make_unique<profiles::frmRZQProfileNBX2>();
        mdlPulseWeight::objActiveProfileForm = window.get();
        window->setRivloModule(reader);
        return window;
    }
    std::unique_ptr<profiles::frmRZQProfileNBX2> OpenNbx2(const QString& address)
    {
        return OpenNbx2(Nbx2(address));
    }

    // What the module holds under the field file's name.
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QString::fromLatin1(name));
    }
    void Hold(const QString& address, const char* name, const QString& value)
    {
        ASSERT_TRUE(field->SetHeld(address, QString::fromLatin1(name), value));
    }
    // The command names of the exchanges logged in the results box, oldest first.
    static QStringList LoggedCommands(const profiles::frmRZQProfileNBX2& window)
    {
        QStringList commands;
        for (const QString& line : window.txt_DSP_RESULTS->toPlainText().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("  F()  : ")))
                commands.prepend(line.mid(9).remove(QLatin1Char('"')).trimmed());
        return commands;
    }
    static QString Raw(const clsRivlo& reader, const QString& id)
    {
        const FieldRef item = reader.Fields()->Item(id);
        return item ? item->Value() : QStringLiteral("<none>");
    }

    testsupport::InstalledProgramFrames programFrames;
};

} // namespace profilestest
