#pragma once
// mdlKEPL: the request frame of a described command (see mdlKEPLDictionaries.h for the parts).
//
// A request is the command's prefix, its argument part (the "args" of "receive": "arg" values of
// the call parameters, "param" fields with their mask) and its parameter part (the "params" of
// "receive": the count, then for each its offset and size, and for a set command its value).
//
// Business failures (command missing or duplicated, missing values, undefined parameter) come back
// as a text in errorText with an empty frame. A run-time failure (a parameter offset that names no
// field, a size that is no number, a command without "receive") is shown at once in the error
// window; the frame is then empty too, errorText stays as it was and *failed is set, so that
// nothing is sent.
#include <QString>

#include <memory>

class colFields;

namespace platform {
class XmlNode;
class OrderedDictionary;
} // namespace platform

namespace mdlKEPL {

QString getFrameForFunction(const platform::XmlNode& root, const QString& commandName, QString& errorText,
                            const std::shared_ptr<colFields>& fields, quint8 setFlag,
                            const platform::OrderedDictionary* parameters, const QString& address,
                            bool* failed = nullptr);
// The one command element of that id under "properties"; text 30072 when there is none, 30073
// when there are several.
bool getFunctionXMLNode(const platform::XmlNode& root, const QString& commandName, platform::XmlNode& command,
                        QString& errorText);
// The command's "receive/@prefix"; empty without one.
QString GetReceivePrefix(const platform::XmlNode& command);
QString getFunctionParamsTrame(const platform::XmlNode& command, const std::shared_ptr<colFields>& fields,
                               QString& errorText, qint16 setFlag,
                               const platform::OrderedDictionary* parameters, const QString& address,
                               bool* failed = nullptr);
QString GetFrameForArgs(const platform::XmlNode& receive, const std::shared_ptr<colFields>& fields,
                        const platform::OrderedDictionary* parameters, QString& errorText,
                        bool* failed = nullptr);
QString GetFrameForParams(const platform::XmlNode& receive, const std::shared_ptr<colFields>& fields,
                          qint16 setFlag, QString& errorText, const QString& address, bool* failed = nullptr);
// The command's "timeOut" in milliseconds; 16000 for none or "default"; 0 with the text of
// getFunctionXMLNode when the command is not found once.
qint32 GetCommandTimeout(const platform::XmlNode& root, const QString& commandName, QString& errorText,
                         bool* failed = nullptr);

} // namespace mdlKEPL
