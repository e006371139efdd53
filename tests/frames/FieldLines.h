#pragma once
// A reader's field model as lines of text, to compare two of them: every field and sub-field with
// its place, size, description, kind, filter, stored and raw values, an array's item (its own or
// another's) and its enumeration (its size, and whether it is one of the given enumerations).
#include <QStringList>

#include <memory>

class colFields;
class colModuleEnumerations;

namespace frametest {

QStringList FieldLines(const std::shared_ptr<colFields>& fields,
                       const std::shared_ptr<colModuleEnumerations>& enumerations);

} // namespace frametest
