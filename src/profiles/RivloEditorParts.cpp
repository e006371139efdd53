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
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(design::Id(modes[i]), frame);
        option->setObjectName(QStringLiteral("Option1"));
        option->setProperty("Index", i);
        twips::Move(option, 120, top + 300 * i, width, 255);
        options.append(option);
    }
    return options;
}

void BuildRivloStatusFlags(QWidget* page, int secondLeft, int width, const RivloStatusFlags& flags)
{
    // Row by row down the first column, then the second: the order the boxes take the focus in.
    const struct
    {
        TriStateCheckBox*& box;
        const char* name;
        int caption;
    } boxes[] = {{flags.batteryLife, "chkBatteryLife", 20551},
                 {flags.wireCutA, "chkWireCutA", 20809},
                 {flags.wireCutB, "chkWireCutB", 20810},
                 {flags.lowLeak, "chkLowLeak", 20654},
                 {flags.highLeak, "chkHighLeak", 20624},
                 {flags.reedFaultAORWireCutC, "chkReedFaultAORWireCutC", 20724},
                 {flags.reedFaultBORWireCutD, "chkReedFaultBORWireCutD", 20725},
                 {flags.reverseLeak, "chkReverseLeak", 20736}};
    for (int i = 0; i < 8; ++i)
        boxes[i].box = FlagBox(page, boxes[i].name, design::Id(boxes[i].caption), i < 4 ? 240 : secondLeft,
                               240 + 360 * (i % 4), width);
}

QList<std::pair<const char*, QString>> RivloStatusAttributes(const RivloStatusFlags& flags)
{
    const QList<std::pair<const char*, QString>> attributes = {
        {"BatteryLife", flags.batteryLife->Flag()},
        {"WireCutA", flags.wireCutA->Flag()},
        {"WireCutB", flags.wireCutB->Flag()},
        {"LowLeak", flags.lowLeak->Flag()},
        {"HighLeak", flags.highLeak->Flag()},
        {"ReedFaultAORWireCutC", flags.reedFaultAORWireCutC->Flag()},
        {"ReedFaultBORWireCutD", flags.reedFaultBORWireCutD->Flag()},
        {"ReverseLeak", flags.reverseLeak->Flag()}};
    for (const auto& attribute : attributes)
        if (attribute.second.isEmpty()) return {};
    return attributes;
}

} // namespace profiles
