#pragma once
// The tank-level module's profile editor: the module editor of one sensor on its family's row. The
// main window finds its module by the property "VaskoModule".
#include "profiles/ModuleProfileEditor.h"

class clsVasko;

namespace profiles {

class frmVQKProfile : public ModuleProfileEditor
{
    Q_OBJECT
    Q_PROPERTY(QObject* VaskoModule READ ModuleObject)
public:
    explicit frmVQKProfile(QWidget* parent = nullptr);
    ~frmVQKProfile() override;

    std::shared_ptr<clsVasko> VaskoModule();
    void setVaskoModule(const std::shared_ptr<clsVasko>& module);

protected:
    std::shared_ptr<EndModuleReader> NewModule() const override;

private:
    QObject* ModuleObject();
};

} // namespace profiles
