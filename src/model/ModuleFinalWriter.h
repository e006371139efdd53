#pragma once
// What the profile needs of the database: storing an end-module record once a driver answer has
// changed its operating-mode or alarm-status text. The database layer implements it.
#include "platform/Seam.h"

#include "model/mdlFunctionsDeviceTypes.h"
#include <QString>

#include <QStringList>

#include <initializer_list>

class clsModuleFinal;
class colErreurs;

class ModuleFinalWriter
{
public:
    virtual ~ModuleFinalWriter();
    // Updates the record's rows and meters in one transaction; false with a record in errors.
    virtual bool ModuleFinalUpdate(clsModuleFinal& module, colErreurs& errors) = 0;
};
using ModuleFinalWriterSeam = platform::Seam<ModuleFinalWriter>;

namespace ModuleFinalStore {

// Stores through the installed writer, its failures left in errors. Without a writer the record is
// not stored: that is recorded in errors (module strModule, procedure strProcedure) and shown.
bool Update(clsModuleFinal& module, colErreurs& errors, const QString& strModule,
            const QString& strProcedure);

// The codec of a driver answer's XML into the frame text a record keeps, for the model family it
// serves (mdlFunctions::ModelFamilyOf).
struct AnswerCodec
{
    mdlFunctions::ModelFamily family;
    QString (*frameFromXml)(const QString& xml);
};

// The record's text (one of its members) from the answer's XML through the codec of the module's
// model (a model without one leaves the text as it is), then the record stored. The outcome reaches
// only the application log, through the records of its own list.
void UpdateFromAnswer(clsModuleFinal& module, QString& text, const QString& xml,
                      std::initializer_list<AnswerCodec> codecs, const QString& strModule,
                      const QString& strProcedure);

} // namespace ModuleFinalStore
