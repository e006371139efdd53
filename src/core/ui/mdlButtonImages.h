#pragma once
// The button-image list: the pictures of the language module's icons under their names, filled
// once at start-up; mdlResources::GetResPicture and the dialogs' buttons read it.
#include "platform/Seam.h"

#include <QStringList>

class clsImageList;
class colErreurs;

// The progress window that the loading shows while it runs; nothing shows until one is installed.
class ButtonImagesProgress
{
public:
    virtual ~ButtonImagesProgress();
    virtual bool StartTreatment(const QString& name) = 0;
    virtual void InitPrgBar(qint32 steps, bool showStop) = 0;
    virtual void IncTreatment() = 0;
    virtual void EndTreatment() = 0;
};
using ButtonImagesProgressSeam = platform::Seam<ButtonImagesProgress>;

namespace mdlButtonImages {

// The icons the buttons use, in the order they are loaded.
const QStringList& ButtonImageNames();
// The program's one button-image list.
clsImageList& ButtonImageList();

// Refills the list from the language object: each icon's bytes go to the file "FicTempo.ico" in
// the installation folder and are loaded from there as a picture (icon or bitmap, told by its
// content); the file is deleted at the end. The list then serves GetResPicture. A failure adds a
// record (procedure "InitImagesList", module moduleName) and gives false.
bool InitImagesList(colErreurs& errors, const QString& moduleName);

} // namespace mdlButtonImages
