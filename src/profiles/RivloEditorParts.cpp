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
