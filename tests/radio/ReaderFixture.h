#pragma once
// The readers' tests: the demo network stored and loaded, the port open on the demo field, the
// database's path reader and module writer installed, and the readers made as the main window
// makes them (the stored record, then the repeater path text).
#include "RadioFixture.h"

#include "database/DatabaseCheminRepeteurs.h"
#include "database/DatabaseModuleFinalWriter.h"
#include "model/clsModuleFinal.h"
#include "model/colModulesFinaux.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "radio/EndModuleReader.h"
#include "radio/mdlVyxCom.h"
#include "support/InstalledSeam.h"
#include "support/ReaderSupport.h"

#include <memory>

namespace radiotest {

// The demo field's end modules the readers' tests use.
const QString kPresko05 = QStringLiteral("00222A100003");  // one relay
const QString kPresko420 = QStringLiteral("00232A100004"); // one relay
const QString kCalden = QStringLiteral("00192A100002");    // two probes
const QString kCaldenOne = QStringLiteral("00062A100008"); // Temp0 only
const QString kVasko = QStringLiteral("003A2A100006");     // three relays
const QString kDatrix = QStringLiteral("001E2A100005");    // two relays
const QString kUnderHub = QStringLiteral("00222A100015");  // a 0-5 V sensor under the root hub
const QString kRivlo2 = QStringLiteral("00162A100001");    // two inputs, no relay
const QString kRivlo4 = QStringLiteral("00302A100009");    // four inputs, one relay
const QString kRepeaterMill = QStringLiteral("00153C000301");
const QString kRepeaterBridge = QStringLiteral("00563C000302");
const QString kRepeaterTower = QStringLiteral("00613C000303");

// The recording link that also keeps each request sent, and fails the operations it is told to
// with the error text it is given (an empty one too), or succeeds with the answer it is given.
class ScriptedLink : public RecordingLink
{
public:
    using RecordingLink::RecordingLink;

    bool Exchange(const drivers::DeviceRequest& request, QString& answer, QString& error) override
    {
        requests.append(request);
        if (failing.contains(request.operation)) {
            exchanges.append(request.operation);
            error = failing.value(request.operation);
            return false;
        }
        if (answering.contains(request.operation)) {
            exchanges.append(request.operation);
            answer = answering.value(request.operation);
            return true;
        }
        return RecordingLink::Exchange(request, answer, error);
    }

    QList<drivers::DeviceRequest> requests;
    QHash<QString, QString> failing;   // operation -> error text
    QHash<QString, QString> answering; // operation -> the answer it succeeds with
};

class ReaderTest : public RadioTest, protected testsupport::ReaderSupport
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        scripted = std::make_shared<ScriptedLink>(field);
        link = scripted;
        CreateLorvane(link);
        OpenNetwork();
        OpenPort();
        scripted->exchanges.clear();
        scripted->requests.clear();
    }

    void OpenPort()
    {
        QString message;
        colErreurs errors;
        ASSERT_TRUE(mdlVyxCom::OpenCom(kDemoPort, message, 0, 2000, true, errors))
            << message.toStdString() << errors.GetString().toStdString();
    }

    static QString Text(qint32 id) { return mdlResources::GetResString(id); }

    std::shared_ptr<ScriptedLink> scripted;
    DatabaseCheminRepeteurs paths;
    DatabaseModuleFinalWriter writer;
    testsupport::InstalledSeam<CheminRepeteursSource> installedPaths{&paths};
    testsupport::InstalledSeam<ModuleFinalWriter> installedWriter{&writer};
};

} // namespace radiotest
