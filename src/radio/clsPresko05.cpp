/*
 * Describes the 0-5 V sensor reader as one constant row and hands it to FamilyReader, which the
 * class adds no behaviour of its own to.
 */
#include "radio/clsPresko05.h"

namespace {

// Values bind by position and the inline names are only comments: two neighbouring flags or
// numbers swapped would still compile.
const FamilyReaderRow kPresko05Row = {"clsPresko05",
                                      mdlGlobalVars::PollFamily::Presko05,
                                      asyncPresko05,
                                      ReadSensorValue,
                                      "",
                                      ReaderAnswerParsers::ParseSensorAnswer,
                                      /*withThresholds*/ true,
                                      /*resetBeforeNameCheck*/ false,
                                      /*beforeNameCheck*/ 0,
                                      /*afterNameCheck*/ 5,
                                      /*afterExchange*/ 0,
                                      /*fillAfterParse*/ true,
                                      /*failureInMessageBox*/ false};

} // namespace

clsPresko05::clsPresko05() : FamilyReader(kPresko05Row) {}
