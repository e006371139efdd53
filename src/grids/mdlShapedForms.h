#pragma once
// A window's picture, shown as its background, and with the shaped flag the window cut to the
// picture's outline: the colour of the picture's bottom-left pixel is transparent.
#include "platform/VbError.h"

#include <QString>

class QWidget;

namespace mdlShapedForms {

// False (err set) when the picture is missing (53) or cannot be read (481); the window is then
// left as it was. No caller yet: the about window lies below this folder and loads its unshaped
// picture itself; the routine stays as the shaped form's, with its tests.
bool LoadFormPicture(QWidget* frm, const QString& strPicturePath, bool blnShaped, vb::Err* err = nullptr);

} // namespace mdlShapedForms
