/*
 * Checks the wording of driver error numbers by running a table of number and text pairs through
 * DriverErrorText. The rows mix numbers with a fixed text, kinds that name a parameter, and
 * numbers that match no kind.
 */
#include "drivers/DriverErrorText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct ErrorCase
{
    quint32 number;
    const char* text;
};

TEST(DriverErrorText, WordsStandardNumbersAndKindsWithTheirArgument)
{
    // A small number holds its kind in bits 8 to 15 and the parameter in the low byte: 0x302 is
    // kind 3 for parameter 2. With a low byte of 0 the Param prefix is left out, as 0xE00 shows.
    const ErrorCase cases[] = {
        {0x0, "Ok"},
        {0x8000FFFF, "unexpected error E_UNEXPECTED"},
        {0x80000002, "unsufficient memory E_OUTOFMEMORY"},
        {0x80004001, "function not implemented E_NOTIMPL"},
        {0x80070057, "invalid argument E_INVALIDARG"},
        {0x302, "Param 2: invalid hexadecimal value"},
        {0xB05, "Param 5: lorvane sensor not defined"},
        {0xE00, "unknown error"},
        {0x100, "null parameter"},
        {0x201, "Param 1: invalid parameter length"},
        {0x4FF, "Param 255: dimensions of the array are not correct"},
        {0x503, "Param 3: mismatched rows and cols in the array"},
        {0x601, "Param 1: sulvan communication error "},
        {0x800, "sulvan parameter not defined"},
        {0xC04, "Param 4: RS232 communication error with the plakon"},
        {0xD00, "date not initialized"},
        {0x700, "unknown error"},
        // any of bits 16 to 23 set matches no kind
        {0x10302, "Param 2: unknown error"},
        {0x80070056, "Param 86: unknown error"},
    };
    for (const ErrorCase& c : cases)
        EXPECT_EQ(mdlVyxCom::DriverErrorText(c.number), QString::fromLatin1(c.text)) << std::hex << c.number;
}

} // namespace
