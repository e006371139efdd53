#pragma once
// The device operations of the simulated field, one table row per driver operation: what the
// request must be and how the device answers it. A later operation is one more row.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {
class XmlNode;
}

namespace drivers {

class FieldDevice;
// The end modules' settings, each a record of attributes (FieldProfileOperations.h).
enum class FieldSetting : int;

// The text of a device that refuses a value; callers compare it exactly.
extern const QString kRefusedValue; // "invalid parameter value : "
// The text of a request whose root the operation does not take.
extern const QString kBadRequest; // "invalid XML request"

// What a concentrator's operation may ask of the field around it.
class FieldNeighbours
{
public:
    virtual ~FieldNeighbours();
    // The device of that address when it belongs to the concentrator and answers along the relays
    // given (the one next to the concentrator first), else nullptr.
    virtual FieldDevice* Reached(const QString& concentrator, const QString& address,
                                 const QStringList& relays) const = 0;
};

// What a row of a module's setting does (FieldProfileOperations.h): a Get answers the record, a
// Set replaces it whole; the leak thresholds and the pulse weights are read or written for the
// row's number of inputs.
enum class FieldRecordKind {
    Own,
    Get,
    Set,
    GetLowLeaks,
    SetLowLeaks,
    GetHighLeaks,
    SetHighLeaks,
    SetPulseWeights
};

struct FieldOperation
{
    using Run = bool (*)(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                         QString& answer, QString& error);
    using RunAround = bool (*)(const FieldNeighbours& field, FieldDevice& device,
                               const platform::XmlNode& request, const QDateTime& now, QString& answer,
                               QString& error);

    // An operation of its own.
    constexpr FieldOperation(const char* driverName, const char* operationName, const char* root, Run own,
                             RunAround around = nullptr, bool hubsToo = false)
        : driver(driverName), operation(operationName), requestRoot(root), run(own), runAround(around),
          rootHubsToo(hubsToo)
    {
    }
    // A Get or a Set of a setting's record; a Set's request has the record's root.
    constexpr FieldOperation(const char* driverName, const char* operationName, FieldSetting of,
                             FieldRecordKind what)
        : driver(driverName), operation(operationName), setting(of), kind(what)
    {
    }
    // The leak thresholds or the pulse weights of that many inputs, the request's root given.
    constexpr FieldOperation(const char* driverName, const char* operationName, const char* root,
                             FieldRecordKind what, int count)
        : driver(driverName), operation(operationName), requestRoot(root), kind(what), inputs(count)
    {
    }

    const char* driver;
    const char* operation;
    // The request's root element, or nullptr when any request (or none) will do; see RequestRoot.
    const char* requestRoot = nullptr;
    // Answers the request (its root element, null for an empty request); false with the error.
    Run run = nullptr;
    // The same for an operation that reaches the devices behind the concentrator; used when run is
    // nullptr.
    RunAround runAround = nullptr;
    // A root hub takes the operation as well, though it is not of the row's driver.
    bool rootHubsToo = false;
    // A setting's row: its record, what it does, and its number of inputs.
    FieldSetting setting{};
    FieldRecordKind kind = FieldRecordKind::Own;
    int inputs = 0;
};

// The row of the driver's operation, nullptr when the driver has none of that name.
const FieldOperation* FindFieldOperation(const QString& driver, const QString& operation);
// The root the row's request must have, nullptr when any request (or none) will do.
const char* RequestRoot(const FieldOperation& row);
// Answers the request as the row says.
bool RunFieldOperation(const FieldOperation& row, const FieldNeighbours& field, FieldDevice& device,
                       const platform::XmlNode& request, const QDateTime& now, QString& answer,
                       QString& error);

// The modem's own operations, one row each: a raw-frame exchange with a device, or a setting the
// modem keeps under an item of its own.
struct ModemOperation
{
    // A setting is kept by the modem under its item; the SDP parameters are kept by the modem or
    // the device addressed; a route search queues its result as an event.
    enum Kind { FrameExchange, Setting, SDPParameters, SDPSearch };
    const char* operation;
    // The arguments' kinds in order: 's' text, 'i' integer, 'b' Boolean. An exchange takes the
    // address, the frame, the repeater path and the time-out first.
    const char* arguments;
    Kind kind;
    const char* item; // what a setting keeps its value under
};

const ModemOperation* FindModemOperation(const QString& operation);

// The raw frames a device answers by itself, one row each: the driver word of the devices that
// understand it, the frame's first bytes (empty: the row takes every frame), and the answer.
// False when the device does not take the frame: it then stays as quiet as an absent one. A row
// whose devices also refuse frames they know answers through refusing instead, which gives the
// device's error text for such a frame (and none for one it stays quiet to).
struct FrameOperation
{
    const char* driver;
    const char* prefix; // hexadecimal, upper case
    bool (*run)(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
    bool (*refusing)(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer,
                     QString& error) = nullptr;
    // Taken only when sent directly, with an empty repeater path, whatever relays lie before the
    // device; sent along a path it goes unheard.
    bool direct = false;
};

// The row for the frame (compared without letter case), nullptr when the driver's devices have none.
const FrameOperation* FindFrameOperation(const QString& driver, const QString& frame);

} // namespace drivers
