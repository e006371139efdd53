/*
 * Lays out the alarm route's frame and keeps its repeater boxes in step with the count. An editor
 * builds the frame first, which fills its control pointers, then passes the count box to
 * WatchRepeaterCount with a callback; ApplyRepeaterCount does the work on the boxes it is given
 * and can serve as that callback's body.
 */
#include "profiles/AlarmRoute.h"

#include "mainwindow/frmParametersDesign.h"
#include "profiles/EventWatch.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>

namespace profiles {

QString NoRepeaterAddress()
{
    return QStringLiteral("000000000000");
}

void ApplyRepeaterCount(const QString& countText, const QList<QLineEdit*>& repeaters, RouteRule rule,
                        vb::Err& err)
{
    double value = 0;
    // Text that is no number gives 0 without touching err. An err that is set, by the rounding or
    // already on entry, ends the call before a box changes.
    const qint16 count = ReadNumber(countText, value) ? RoundToInteger(value, err) : 0;
    if (err) return;
    if (rule == RouteRule::CountsUpToThree && (count < 0 || count > 3)) return;
    for (int k = 0; k < repeaters.size(); ++k) {
        // A count of 2 enables boxes 0 and 1 and disables box 2. A count of 5, which gets this far
        // under AnyCount, fails the range test and disables them all.
        repeaters.at(k)->setEnabled(count >= 1 && count <= 3 && k < count);
        // Disabled boxes are filled as well, while an address already present stays even when its
        // box is switched off.
        if (repeaters.at(k)->text().isEmpty()) repeaters.at(k)->setText(NoRepeaterAddress());
    }
}

void WatchRepeaterCount(QComboBox* count, QObject* context, const std::function<void()>& change)
{
    QObject::connect(count, &QComboBox::currentTextChanged, context, change);
    // Picking a different entry raises both this signal and the text change, so change can run
    // twice for one pick and must bear repetition.
    QObject::connect(count, qOverload<int>(&QComboBox::activated), context, change);
    QObject::connect(count->view()->verticalScrollBar(), &QScrollBar::valueChanged, context, change);
    // The box forwards the keys it has the focus for to its text field, which receives the keys
    // sent to it directly: both are watched.
    auto* keyUp = new EventWatch(context, QEvent::KeyRelease, change);
    keyUp->Watch(count);
    // The count box has to be editable, since lineEdit gives null for a plain list.
    keyUp->Watch(count->lineEdit());
}

QGroupBox* BuildAlarmRouteFrame(QWidget* page, const QString& frameName, const QString& countLabel, int left,
                                int top, const AlarmRouteControls& c)
{
    QGroupBox* frame = design::Frame(page, frameName, design::Id(20711), left, top, 3720, 2640);
    design::Label(frame, countLabel, design::Id(20685), 120, 330, 1440, design::kLabelHeight, false);
    c.count = EditableCombo(frame, QStringLiteral("cbo_Alarm_Alarm_Config_Nb_Rep"), 1680, 300, 900);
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
        // Assigning through the reference sets the editor's own pointer. The box tops run 780,
        // 1230, 1680 and 2130.
        b.box = design::TextBox(frame, name, 1680, 780 + 450 * row, 1860);
        ++row;
    }
    return frame;
}

} // namespace profiles
