#pragma once
#include <QString>

namespace vb {

// Run-time error numbers the program traps and records.
enum ErrNumber : int {
    errNone = 0,
    errInvalidCall = 5,
    errOverflow = 6,
    errSubscript = 9,
    errTypeMismatch = 13,
    errDiskFull = 61,
    errFileNotFound = 53,
    errPathFileAccess = 75,
    errObjectNotSet = 91,
    errInvalidUseOfNull = 94,
    errInvalidPropertyValue = 380,
    errInvalidPropertyIndex = 381, // a row, column or other index outside a control
    errDuplicateKey = 457,
    errCannotCreateObject = 429,
    errNoSuchMember = 438,
    errDialogCancelled = 32755,
    errElementNotFound = 32811,
    // The common controls' own numbers: a key or index their collections do not hold, a key
    // already used.
    errIndexOutOfBounds = 35600,
    errControlElementNotFound = 35601,
    errKeyNotUnique = 35602,
};
constexpr int vbObjectError = -2147221504;

// A run-time error as a value: number 0 means none.
struct Err
{
    int number = 0;
    QString description;
    // The database engine's own result code behind the error (its extended code); 0 for none.
    int engineCode = 0;

    bool isSet() const { return number != 0; }
    explicit operator bool() const { return isSet(); }
    void clear()
    {
        number = 0;
        description.clear();
        engineCode = 0;
    }
    // Sets the number with the run time's own description for it.
    void raise(int n);
    // Sets the number with a description of the caller's.
    void raise(int n, const QString& text);
};

// The run time's text for a standard error number ("Overflow" for 6).
QString errorDescription(int number);

Err makeErr(int number);
Err makeErr(int number, const QString& text);

} // namespace vb
