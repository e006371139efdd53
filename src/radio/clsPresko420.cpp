/*
 * Describes the 4-20 mA sensor reader as a constant row given to the FamilyReader base, with no
 * reading code here.
 */
#include "radio/clsPresko420.h"

namespace {

// Besides its name, family and module type, this row differs from the 0-5 V one in three entries:
// the answer parser, fillAfterParse and failureInMessageBox.
const FamilyReaderRow kPresko420Row = {"clsPresko420",
                                       mdlGlobalVars::PollFamily::Presko420,
                                       asyncPresko420,
                                       ReadSensorValue,
                                       "",
                                       ReaderAnswerParsers::ParseCurrentAnswer,
                                       /*withThresholds*/ true,
                                       /*resetBeforeNameCheck*/ false,
                                       /*beforeNameCheck*/ 0,
                                       /*afterNameCheck*/ 5,
                                       /*afterExchange*/ 0,
                                       /*fillAfterParse*/ false,
                                       /*failureInMessageBox*/ true};

} // namespace

clsPresko420::clsPresko420() : FamilyReader(kPresko420Row) {}
