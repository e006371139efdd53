#pragma once
// The frame engine as the pulse-meter reader below it reaches it (radio/FrameEngine.h): each
// operation is the mdlKEPL routine of the same name, the reader's windows taken as widgets;
// the internal RSSI requests are those of mdlInterrogationFunctions. The dictionaries of a
// description file are built once per profile and language while the file stays the same; each
// reader then gets its own copy of the fields.
#include "frames/FrameDescription.h"
#include "radio/FrameEngine.h"

#include <QHash>

class PulseMeterFrameEngine : public FrameEngine
{
public:
    bool Execute(FrameCommandObject& object, const QString& commandName,
                 std::shared_ptr<colFields>& workingFields, const platform::OrderedDictionary* parameters,
                 QString& errorText, quint8 setFlag, FrameValueList& values, QObject* window,
                 quint8 commandByteCount, const QString& overrideAddress,
                 const QString& overridePath) override;
    bool UpdateFieldsFromResponse(const QString& descriptionPath, const QString& commandName,
                                  const QString& answer, FrameCommandObject& reader,
                                  QString& errorText) override;
    bool GetFunctionFrame(const QString& descriptionPath, const QString& commandName,
                          const std::shared_ptr<colFields>& fields,
                          const platform::OrderedDictionary* parameters, QString& frame,
                          QString& errorText) override;
    bool LoadDictionaries(const QString& descriptionPath, const QString& profile,
                          std::shared_ptr<platform::OrderedDictionary>& descriptions,
                          std::shared_ptr<colModuleEnumerations>& enumerations,
                          std::shared_ptr<colFields>& fields, QString& errorText) override;
    std::shared_ptr<colFields> getFieldsValuesFromForm(QObject* window,
                                                       const std::shared_ptr<colFields>& fields,
                                                       const QString& profile) override;
    bool UpdateFormFromFieldsCollection(QObject* window, const std::shared_ptr<colFields>& fields,
                                        const QString& profile) override;
    bool SetInFormXMLValues(QObject* window, clsRivlo& reader) override;
    void SetMousePointer(QObject* window, qint32 pointer) override;
    bool GetFlowMeterInternalRSSI(QString& address, QString& path, QString& rssi, QString& error) override;
    bool GetNodarraInternalRSSI(QString& address, QString& path, QString& rssi, QString& error) override;

private:
    // What a build without a failure gave, and for which description and language.
    struct BuiltDictionaries
    {
        FrameDescriptionRef description;
        qint32 language = 0;
        std::shared_ptr<platform::OrderedDictionary> descriptions;
        std::shared_ptr<colModuleEnumerations> enumerations;
        std::shared_ptr<colFields> fields;
    };
    // By description path and profile.
    QHash<QPair<QString, QString>, BuiltDictionaries> m_built;
};

namespace frames {

// Installs the process's engine for the pulse-meter reader (src/app at start-up); gives it.
FrameEngine* InstallFrameEngine();

} // namespace frames
