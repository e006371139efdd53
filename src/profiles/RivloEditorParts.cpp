/*
 * Creates the data-log mode buttons and the status check boxes, and turns the boxes' states into
 * request attributes. BuildRivloStatusFlags fills the caller's RivloStatusBoxes, which must be
 * complete before RivloStatusAttributes reads it, as that dereferences all eight pointers. FlagBox
 * leaves a new box greyed, so the attribute list stays empty until each box is ticked or unticked.
 */
#include "profiles/RivloEditorParts.h"

#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/Twips.h"
#include "profiles/TriStateCheckBox.h"

#include <QGroupBox>
#include <QRadioButton>

namespace profiles {

QList<QRadioButton*> DataLogModeOptions(QGroupBox* frame, int top, int width)
{
    const int modes[] = {20585, 20631, 20693, 20692};
    QList<QRadioButton*> options;
    // The shared parent frame makes the four buttons exclude one another; as they also share an
    // object name, Index tells them apart.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(design::Id(modes[i]), frame);
        option->setObjectName(QStringLiteral("Option1"));
        option->setProperty("Index", i);
        twips::Move(option, 120, top + 300 * i, width, 255);
        options.append(option);
    }
    return options;
}

void BuildRivloStatusFlags(QWidget* page, int secondLeft, int width, RivloStatusBoxes& boxes)
{
    // Row by row down the first column, then the second: the order the boxes take the focus in.
    const struct
    {
        // A reference to the caller's pointer, so the loop's assignment lands in boxes.
        TriStateCheckBox*& box;
        const char* name;
        int caption;
    } rows[] = {{boxes.chkBatteryLife, "chkBatteryLife", 20551},
                {boxes.chkWireCutA, "chkWireCutA", 20809},
                {boxes.chkWireCutB, "chkWireCutB", 20810},
                {boxes.chkLowLeak, "chkLowLeak", 20654},
                {boxes.chkHighLeak, "chkHighLeak", 20624},
                {boxes.chkReedFaultAORWireCutC, "chkReedFaultAORWireCutC", 20724},
                {boxes.chkReedFaultBORWireCutD, "chkReedFaultBORWireCutD", 20725},
                {boxes.chkReverseLeak, "chkReverseLeak", 20736}};
    // Index 5, for example, goes to secondLeft at 240 + 360 * 1 = 600 twips.
    for (int i = 0; i < 8; ++i)
        rows[i].box = FlagBox(page, rows[i].name, design::Id(rows[i].caption), i < 4 ? 240 : secondLeft,
                              240 + 360 * (i % 4), width);
}

QList<std::pair<const char*, QString>> RivloStatusAttributes(const RivloStatusBoxes& boxes)
{
    const QList<std::pair<const char*, QString>> attributes = {
        {"BatteryLife", boxes.chkBatteryLife->Flag()},
        {"WireCutA", boxes.chkWireCutA->Flag()},
        {"WireCutB", boxes.chkWireCutB->Flag()},
        {"LowLeak", boxes.chkLowLeak->Flag()},
        {"HighLeak", boxes.chkHighLeak->Flag()},
        {"ReedFaultAORWireCutC", boxes.chkReedFaultAORWireCutC->Flag()},
        {"ReedFaultBORWireCutD", boxes.chkReedFaultBORWireCutD->Flag()},
        {"ReverseLeak", boxes.chkReverseLeak->Flag()}};
    // One greyed box drops the whole list, so a caller gets eight attributes or none.
    for (const auto& attribute : attributes)
        if (attribute.second.isEmpty()) return {};
    return attributes;
}

} // namespace profiles
