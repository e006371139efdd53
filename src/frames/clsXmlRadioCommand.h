#pragma once
// The command object through which windows run the described commands against one device of the
// KEPL or NBX2 edition (a pulse-meter module, or a repeater whose type is in the NBX2 set): it
// picks the description file of the device's address, builds its dictionaries and runs named
// commands through mdlKEPL::Execute. Callers set ModuleFinal (the device record), then call
// InitFields and InitializeCheminsRepeteur, then Execute as often as needed.
#include "platform/OrderedDictionary.h"
#include "radio/FrameEngine.h"

#include <QString>

#include <memory>

class clsDevice;

class clsXmlRadioCommand : public FrameCommandObject
{
public:
    clsXmlRadioCommand() = default;
    ~clsXmlRadioCommand() override;

    // The module record's radio address; empty without a record.
    QString address() const override;
    void setAddress(const QString& value);
    QString CheminRepeteurs() const override { return m_cheminRepeteurs; }
    void setCheminRepeteurs(const QString& value) { m_cheminRepeteurs = value; }
    std::shared_ptr<colFields> Fields() const override { return m_fields; }
    void setFields(const std::shared_ptr<colFields>& fields) override { m_fields = fields; }
    std::shared_ptr<colModuleEnumerations> Enumerations() const { return m_enumerations; }
    std::shared_ptr<platform::OrderedDictionary> Descriptions() const { return m_descriptions; }
    QString ConfigXML_Path() const override { return m_configXmlPath; }
    bool SupportsTraming() const { return isKEPL() || isNBX2(); }
    std::shared_ptr<clsDevice> ModuleFinal() const { return m_moduleFinal; }
    void setModuleFinal(const std::shared_ptr<clsDevice>& device) { m_moduleFinal = device; }

    bool InitializeCheminsRepeteur();
    bool isKEPL() const;
    bool isNBX2() const override;
    // Chooses the description file of the module's edition and builds the three dictionaries; a
    // file that does not load is shown (text 30003) and leaves them as they were. True unless a
    // run-time failure was shown.
    bool InitFields();
    // Runs one command; values is created when it is null. A name beginning with "set" (any case) is
    // a set command: with a form its values come from the form's bound controls. "SetSyncDate" and
    // "ZentorSynchronize" name their answer by one request byte, every other command by two; only
    // "ZentorSynchronize" uses the override address and path.
    [[nodiscard]] bool Execute(const QString& commandName, QString& errorText, QWidget* form,
                               const platform::OrderedDictionary* parameters,
                               std::shared_ptr<FrameValueList>& values, const QString& overrideAddress,
                               const QString& overridePath);

private:
    std::shared_ptr<clsDevice> m_moduleFinal;
    QString m_cheminRepeteurs;
    QString m_configXmlPath;
    std::shared_ptr<colFields> m_fields;
    std::shared_ptr<colModuleEnumerations> m_enumerations;
    std::shared_ptr<platform::OrderedDictionary> m_descriptions;
};
