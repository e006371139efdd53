#pragma once
// Stands in for the grids' slice of the main window's operations: a double click and the
// device-list fillers keep their "nothing installed" defaults unless a test's own slice answers
// them; the grid core below the main window runs as it is.
#include "FakeOperationsLog.h"

#include "mainwindow/GridOperations.h"

namespace testsupport {

class FakeGridOperations : public GridOperations
{
public:
    explicit FakeGridOperations(FakeOperationsLog& log) : m_log(log) {}

protected:
    FakeOperationsLog& m_log;
};

} // namespace testsupport
