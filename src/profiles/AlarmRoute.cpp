#include "profiles/AlarmRoute.h"

#include "mainwindow/frmParametersDesign.h"
#include "profiles/ProfileText.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>

namespace profiles {

QString NoRepeaterAddress()
{
    return QStringLiteral("000000000000");
}

void ApplyRepeaterCount(const QString& countText, const QList<QLineEdit*>& repeaters, RouteRule rule,
                        vb::Err& err)
{
    double value = 0;
    const qint16 count = ReadNumber(countText, value) ? RoundToInteger(value, err) : 0;
    if (err) return;
    if (rule == RouteRule::CountsUpToThree && (count < 0 || count > 3)) return;
    for (int k = 0; k < repeaters.size(); ++k) {
        repeaters.at(k)->setEnabled(count >= 1 && count <= 3 && k < count);
        if (repeaters.at(k)->text().isEmpty()) repeaters.at(k)->setText(NoRepeaterAddress());
    }
}

QGroupBox* BuildAlarmRouteFrame(QWidget* page, const QString& frameName, const QString& countLabel, int left,
                                int top, const AlarmRouteControls& c)
{
    QGroupBox* frame = design::Frame(page, frameName, design::Id(20711), left, top, 3720, 2640);
    design::Label(frame, countLabel, design::Id(20685), 120, 330, 1440, design::kLabelHeight, false);
    c.count = design::Combo(frame, QStringLiteral("cbo_Alarm_Alarm_Config_Nb_Rep"), 1680, 300, 900);
    c.count->setEditable(true);
    c.count->completer()->setCaseSensitivity(Qt::CaseSensitive);
    const struct
    {
        QLineEdit*& box;
        const char* name;
        int caption;
    } boxes[] = {{c.firstHop, "txt_Alarm_Alarm_Config_REP1", 20728},
                 {c.secondHop, "txt_Alarm_Alarm_Config_REP2", 20729},
                 {c.thirdHop, "txt_Alarm_Alarm_Config_REP3", 20730},
                 {c.target, "txt_Alarm_Alarm_Config_TARGET", 20772}};
    int row = 0;
    for (const auto& b : boxes) {
        const QString name = QString::fromLatin1(b.name);
        design::Label(frame, QStringLiteral("lbl") + name, design::Id(b.caption), 120, 810 + 450 * row, 1440,
                      design::kLabelHeight, false);
        b.box = design::TextBox(frame, name, 1680, 780 + 450 * row, 1860);
        ++row;
    }
    return frame;
}

} // namespace profiles
