#pragma once
// The 4-20 mA sensor module's profile editor: the module editor of one sensor on its family's row. The
// main window finds its module by the property "Presko420Module".
#include "profiles/ModuleProfileEditor.h"

class clsPresko420;

namespace profiles {

class frmPZQ420Profile : public ModuleProfileEditor
{
    Q_OBJECT
    Q_PROPERTY(QObject* Presko420Module READ ModuleObject)
public:
    explicit frmPZQ420Profile(QWidget* parent = nullptr);
    ~frmPZQ420Profile() override;

    std::shared_ptr<clsPresko420> Presko420Module();
    void setPresko420Module(const std::shared_ptr<clsPresko420>& module);

protected:
    std::shared_ptr<EndModuleReader> NewModule() const override;

private:
    QObject* ModuleObject();
};

} // namespace profiles
