#pragma once
// The module types of a poll, as both programs speak them on the channel: the main program
// registers a module under one, and the server chooses its radio request by it.
#include <QtGlobal>

enum asyncModuleType : qint32 {
    asyncModari = 0,
    asyncRivlo = 1,
    asyncRivlo2 = 2,
    asyncDatrix = 3,
    asyncPresko05 = 4,
    asyncPresko420 = 5,
    asyncCalden = 6,
    asyncVasko = 7,
};
