#pragma once
// The simulated radio field in tests: the demo field (or a field text of the test's own) laid in
// this test's installation folder and handed to the process's field, with no latency, so a test
// can open the port, change the field while it runs and read what its devices hold.
#include "drivers/RadioField.h"

#include <QByteArray>

#include <functional>
#include <memory>

class colErreurs;

namespace testsupport {

// The demo field of data/field as the installation folder's field file; the field reads it
// when the port next opens. Returns the process's field.
std::shared_ptr<drivers::RadioField> installDemoField();
// A field file of the test's own (possibly broken) in the installation folder.
std::shared_ptr<drivers::RadioField> installField(const QByteArray& content);
// The field file's path in this test's installation folder.
QString fieldFilePath();
// The demo field's text as data/ ships it.
QByteArray demoFieldText();

// The demo field's devices and paths as rows of the open database, written by the demo network's
// writer without meters, measured levels or gateway numbers (the PC modem unless left out). True when every
// row was written.
bool writeDemoFieldToDatabase(colErreurs& errors, bool withModem = true);
// The same for a field file of the test's own.
bool writeFieldToDatabase(const QString& fieldFile, colErreurs& errors, bool withModem = true);
// The demo network of an open database as the start-up loads it: the demo field's rows written in
// one transaction, with what more adds (rows of the test's own) in the same one, then the program's
// collections created and filled from them. True when every step went (errors says what did not).
bool loadDemoNetwork(colErreurs& errors, const std::function<void()>& more = {});

// The family drivers' configuration files as the build installs them, in the installation folder,
// so that the holder's port opening sets every driver up.
bool installDriverConfigurations();

// The pulse-meter editions' frame-description files of data/frames in the program folder.
bool installEditionFiles();

} // namespace testsupport
