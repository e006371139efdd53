#pragma once
// A small network in the global collections and the grid rows that show it: the PC radio modem
// and two gateways; repeaters and end modules of several type codes (0x52 and 0x70 take no part
// in a synchronization, 011699 is a temporary address); a root hub and a relaying hub.
#include "GridsFixture.h"

namespace gridtest {

class NetworkGridsTest : public GridsTest
{
protected:
    void SetUp() override;

    // One row per id, with its radio address and name when the model holds the device.
    void showRows(platform::FlexGrid* grid, const QList<qint32>& ids);
    // The user clicks the row's name cell.
    void clickRow(platform::FlexGrid* grid, int row);
    // Only the rows whose name begins with the text stay shown (a pattern in the name's filter cell).
    void filterRowsByName(platform::FlexGrid* grid, const QString& text);

    static constexpr qint32 kModem = 1, kGatewayA = 2, kGatewayB = 3;
    static constexpr qint32 kRepeater50 = 11, kRepeater52 = 12, kRepeaterTemporary = 13, kRepeater61 = 14,
                            kRepeater66 = 15;
    static constexpr qint32 kModule50 = 21, kModule70 = 22, kModule60 = 23;
    static constexpr qint32 kRootHub = 31, kRelayHub = 32;
};

} // namespace gridtest
