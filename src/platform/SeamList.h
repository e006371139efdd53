#pragma once
// The seams a program declares (platform/Seam.h), each by the name of its interface, and whether
// something answers it now.
#include <QList>
#include <QString>

namespace platform {

struct DeclaredSeam
{
    QString name;
    bool installed;
};

// Every seam declared in this program, sorted by name.
QList<DeclaredSeam> declaredSeams();

} // namespace platform
