/*
 * Makes a label showing the application style's information icon with a tool tip; the frame is its
 * parent and deletes it.
 */
#include "profiles/HintPicture.h"

#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace profiles {

QLabel* HintPicture(QWidget* frame, const QString& name, int toolTip, int left, int top)
{
    auto* picture = new QLabel(frame);
    picture->setObjectName(name);
    picture->setPixmap(
        QApplication::style()->standardPixmap(QStyle::SP_MessageBoxInformation).scaled(16, 16));
    picture->setToolTip(design::Id(toolTip));
    // At 96 dpi, 255 twips is 17 pixels, enough for the 16-pixel icon.
    twips::Move(picture, left, top, 255, 255);
    return picture;
}

} // namespace profiles
