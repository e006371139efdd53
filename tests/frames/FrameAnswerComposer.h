#pragma once
// The module's side of a described command, written apart from the engine: the request a command's
// description gives, and the answer a module whose memory holds the given fields sends to it.
// The tests compare the engine against it; the benchmark uses it for its answers.
#include <QList>
#include <QString>

#include <memory>

class colFields;

namespace platform {
class XmlNode;
class OrderedDictionary;
} // namespace platform

namespace frametest {

// A module memory for every field of the fields: values that fit their type, the same for the
// same seed; the module has four inputs and three back-flow events.
void FillModuleMemory(colFields& memory, const platform::XmlNode& root, unsigned seed);

// The request of the command: prefix, the args ("arg" from the parameters by ID when there is a
// value, "param" from the fields with the default mask), the params (count, offsets, sizes and,
// for a set command, values). Empty when the command is not described once.
QString ExpectedRequest(const platform::XmlNode& root, const QString& commandName, const colFields& fields,
                        const platform::OrderedDictionary* parameters, bool setCommand,
                        const QString& address);

// Where a field's bytes stand in an answer: characters from position on.
struct AnswerPiece
{
    QString field;
    int position = 0;
    int length = 0;
};

// The answer of a module holding memory to a request whose command key is its first keyBytes
// bytes: the acknowledgement, then every element of the response description, the write
// statuses "written" and the final status "done". Empty when no response describes the key.
// pieces, when given, receives where each field's bytes were put.
QString ComposeAnswer(const platform::XmlNode& root, const QString& request, int keyBytes,
                      const colFields& memory, const QString& address, QList<AnswerPiece>* pieces = nullptr);

// The ids of the fields an answer to the command sets: the rByte fields of the response (and of
// its structures) and the fields at the offsets of its params.
QStringList AnsweredFields(const platform::XmlNode& root, const QString& commandName, int keyBytes,
                           const colFields& fields);

} // namespace frametest
