#pragma once
// INI files read and written by the documented rules of the profile-string functions:
// section and key names without letter case, blanks around names and values dropped, one pair of
// enclosing quotes (single or double) removed from a value, ";" lines are comments, the first of
// duplicate sections or keys wins, the value copied is cut to the buffer size less one.
// The files are windows-1252 text. Writers of one file, in this process or others, take turns
// under a lock file beside it ("<file>.lock").
#include <QString>

namespace platform {

// The largest INI file read: a larger one, or one that is not a regular file (a FIFO, a
// device), reads as unreadable and is never written.
constexpr qint64 kMaxIniFileBytes = 1024 * 1024;

struct ProfileStringResult
{
    QString text;   // what the buffer holds (at most bufferSize - 1 characters)
    int length = 0; // the number of characters copied
    QString error;  // why an existing file could not be read (the default was copied); else empty
};

// The profile string of key in section of the file at path; defaultText, without its trailing
// blanks, when the file, the section or the key is missing or the file cannot be read.
ProfileStringResult GetPrivateProfileString(const QString& section, const QString& key,
                                            const QString& defaultText, int bufferSize, const QString& path);
// Writes key=value into the first section of that name, creating the file and section when
// missing; a null key removes the section, a null value removes the key. False when the file
// cannot be read or written or its lock cannot be taken, and for names or values that would break the file's
// lines: a line break anywhere, an empty section or key name, "]" in a section, "=" in a key or a key that
// would read as a comment or a section (";" or "[" first).
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);

} // namespace platform
