#pragma once
// The creatable class of a language module: clsResourcesEnglish or clsResourcesFrench, the same
// code built once per language (ModuleConfig.h names the class).
#include "ModuleConfig.h"
#include "core/clsResources.h"

class ZRM_CLASS final : public clsResources
{
public:
    ZRM_CLASS();
    ~ZRM_CLASS() override;

    qint32 LanguageID() const override { return m_languageID; }
    void setLanguageID(qint32 languageID) override { m_languageID = languageID; }
    QString GetResString(qint32 Index) const override;
    QVariant GetResData(const QString& Index, const QString& Format) const override;

    // Objects alive in this module, for DllCanUnloadNow.
    static int liveObjects();

private:
    qint32 m_languageID = 0;
};
