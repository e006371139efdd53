#pragma once
// The reader of a data logger: the states of its four inputs on channels "A" to "D", and the
// write of its four outputs. A data logger has no thresholds.
#include "radio/FamilyReader.h"

class clsDatrix : public FamilyReader
{
public:
    clsDatrix();

    // Sets the four outputs in one exchange, each state sent as its absolute value (True, -1, and 1
    // give 1; False gives 0). True when the driver reports success; otherwise its error text is in
    // strError.
    bool WriteOutputToEquipment(qint32 output1, qint32 output2, qint32 output3, qint32 output4,
                                QString& strError);
    // The request that sets the outputs to these states.
    static QString OutputRequest(qint32 output1, qint32 output2, qint32 output3, qint32 output4);
};
