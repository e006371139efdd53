#pragma once
// The 0-5 V sensor module's profile editor: the module editor of one sensor on its family's row. The
// main window finds its module by the property "Presko05Module".
#include "profiles/ModuleProfileEditor.h"

class clsPresko05;

namespace profiles {

class frmPZQ05Profile : public ModuleProfileEditor
{
    Q_OBJECT
    Q_PROPERTY(QObject* Presko05Module READ ModuleObject)
public:
    explicit frmPZQ05Profile(QWidget* parent = nullptr);
    ~frmPZQ05Profile() override;

    std::shared_ptr<clsPresko05> Presko05Module();
    void setPresko05Module(const std::shared_ptr<clsPresko05>& module);

protected:
    std::shared_ptr<EndModuleReader> NewModule() const override;

private:
    QObject* ModuleObject();
};

} // namespace profiles
