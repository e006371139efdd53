#include "core/ui/mdlScreenFunctions.h"

#include "core/mdlResources.h"
#include "core/ui/mdlInternationalisation.h"
#include "platform/OrderedDictionary.h"
#include "platform/Vb.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace mdlScreenFunctions {

namespace {

const char kCompositeProperty[] = "orvalisCompositeControl";

// The control kinds the translator tells apart, in the order it tests them.
enum class Kind { TabStrip, TabbedDialog, Picture, CommandButton, StatusBar, NoText, Other };

Kind kindOf(QObject* control)
{
    if (qobject_cast<QTabBar*>(control)) return Kind::TabStrip;
    if (qobject_cast<QTabWidget*>(control)) return Kind::TabbedDialog;
    if (auto* label = qobject_cast<QLabel*>(control))
        if (!label->pixmap().isNull()) return Kind::Picture;
    if (qobject_cast<QPushButton*>(control) || qobject_cast<QToolButton*>(control))
        return Kind::CommandButton;
    if (qobject_cast<QStatusBar*>(control)) return Kind::StatusBar;
    // Text boxes, lines and image combo boxes show what their owners put in them.
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) ||
        qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QComboBox*>(control))
        return Kind::NoText;
    if (auto* frame = qobject_cast<QFrame*>(control))
        if (!qobject_cast<QLabel*>(control) &&
            (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine))
            return Kind::NoText;
    return Kind::Other;
}

// The caption of a labelled control: a label's or button's text, a frame's or menu's title, a
// menu entry's text. False for a control that has none.
bool caption(QObject* control, QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        text = box->title();
    else if (auto* menu = qobject_cast<QMenu*>(control))
        text = menu->title();
    else if (auto* action = qobject_cast<QAction*>(control))
        text = action->text();
    else
        return false;
    return true;
}

void setCaption(QObject* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
}

bool isDesigned(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void collect(const QObject* parent, QList<QObject*>& controls)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue; // a window of its own
        if (isDesigned(child)) controls.append(child);
        if (IsCompositeControl(child)) continue;
        collect(child, controls);
    }
}

struct KeyedControl
{
    QObject* control;
    QString key;
};

QList<KeyedControl> keyedControls(const QObject* container)
{
    QList<KeyedControl> out;
    QHash<QString, int> met;
    for (QObject* control : Controls(container)) {
        const QString name = control->objectName();
        const int k = met.value(name, 0);
        met.insert(name, k + 1);
        out.append(
            {control, k == 0 ? name : name + QLatin1Char('(') + QString::number(k) + QLatin1Char(')')});
    }
    return out;
}

// One translated property: when its designed value is a number, keep it in the store (a key held
// already keeps its first value) and show the text of that id. Each of the two is a step of its own.
template <typename Setter>
void translateValue(const QString& designed, const QString& key, platform::OrderedDictionary& store,
                    Setter set)
{
    if (!vb::IsNumeric(QVariant(designed))) return;
    store.Add(key, designed);
    qint32 id = 0;
    if (!vb::CLng(QVariant(designed), id, nullptr)) return;
    set(mdlResources::GetResString(id));
}

void translateControl(QObject* control, const QString& key, bool statusBars,
                      platform::OrderedDictionary& captions, platform::OrderedDictionary& toolTips)
{
    Kind kind = kindOf(control);
    if (kind == Kind::StatusBar && !statusBars) kind = Kind::Other;
    switch (kind) {
    case Kind::TabStrip: {
        auto* strip = static_cast<QTabBar*>(control);
        captions.Add(key, QString());
        toolTips.Add(key, QString());
        for (int i = 1; i <= strip->count(); ++i) {
            const QString tabKey = key + QString::number(i);
            translateValue(strip->tabText(i - 1), tabKey, captions,
                           [&](const QString& text) { strip->setTabText(i - 1, text); });
            translateValue(strip->tabToolTip(i - 1), tabKey, toolTips,
                           [&](const QString& text) { strip->setTabToolTip(i - 1, text); });
        }
        break;
    }
    case Kind::TabbedDialog: {
        auto* dialog = static_cast<QTabWidget*>(control);
        captions.Add(key, QString());
        for (int i = 0; i < dialog->count(); ++i)
            translateValue(dialog->tabText(i), key + QString::number(i), captions,
                           [&](const QString& text) { dialog->setTabText(i, text); });
        break;
    }
    case Kind::Picture: {
        auto* picture = static_cast<QWidget*>(control);
        translateValue(picture->toolTip(), key, toolTips,
                       [&](const QString& text) { picture->setToolTip(text); });
        break;
    }
    case Kind::CommandButton: {
        auto* button = static_cast<QAbstractButton*>(control);
        translateValue(button->text(), key, captions, [&](const QString& text) { button->setText(text); });
        translateValue(button->toolTip(), key, toolTips,
                       [&](const QString& text) { button->setToolTip(text); });
        break;
    }
    case Kind::StatusBar: {
        auto* bar = static_cast<QStatusBar*>(control);
        translateValue(bar->currentMessage(), key, captions,
                       [&](const QString& text) { bar->showMessage(text); });
        translateValue(bar->toolTip(), key, toolTips, [&](const QString& text) { bar->setToolTip(text); });
        break;
    }
    case Kind::NoText:
        break;
    case Kind::Other: {
        QString designed;
        if (caption(control, designed))
            translateValue(designed, key, captions, [&](const QString& text) { setCaption(control, text); });
        break;
    }
    }
}

void translateControls(QObject* container, bool statusBars, platform::OrderedDictionary& captions,
                       platform::OrderedDictionary& toolTips)
{
    for (const KeyedControl& entry : keyedControls(container))
        translateControl(entry.control, entry.key, statusBars, captions, toolTips);
}

} // namespace

void SetCompositeControl(QWidget* ctl, bool composite)
{
    if (ctl) ctl->setProperty(kCompositeProperty, composite);
}

bool IsCompositeControl(const QObject* object)
{
    return object && object->property(kCompositeProperty).toBool();
}

QList<QObject*> Controls(const QObject* container)
{
    QList<QObject*> controls;
    if (container) collect(container, controls);
    return controls;
}

QStringList ControlKeys(const QObject* container)
{
    QStringList keys;
    for (const KeyedControl& entry : keyedControls(container))
        keys.append(entry.key);
    return keys;
}

bool TranslateForm(QWidget* frm, platform::OrderedDictionary& dicCaptions,
                   platform::OrderedDictionary& dicToolTips, vb::Err* err)
{
    dicCaptions = platform::OrderedDictionary();
    dicToolTips = platform::OrderedDictionary();
    if (!frm) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    if (!mdlInternationalisation::SetFormFonts(frm, err)) return false;

    const QString designed = frm->windowTitle();
    dicCaptions.Add(QStringLiteral("Form"), designed);
    qint32 id = 0;
    if (!vb::CLng(QVariant(vb::Val(designed)), id, err)) return false;
    frm->setWindowTitle(mdlResources::GetResString(id));

    translateControls(frm, false, dicCaptions, dicToolTips);
    return true;
}

void TranslateControls(QWidget* ctl, platform::OrderedDictionary& dicCaptions,
                       platform::OrderedDictionary& dicToolTips)
{
    dicCaptions = platform::OrderedDictionary();
    dicToolTips = platform::OrderedDictionary();
    if (ctl) translateControls(ctl, true, dicCaptions, dicToolTips);
}

void RetranslateForm(QWidget* obj, const platform::OrderedDictionary& dicCaptions,
                     const platform::OrderedDictionary& dicToolTips)
{
    if (!obj) return;
    if (!IsCompositeControl(obj) && dicCaptions.Exists(QStringLiteral("Form")))
        obj->setWindowTitle(dicCaptions.value(QStringLiteral("Form")).toString());

    QHash<QString, QObject*> byKey;
    for (const KeyedControl& entry : keyedControls(obj))
        byKey.insert(entry.key, entry.control);

    for (const QString& key : dicCaptions.Keys()) {
        QObject* control = byKey.value(key);
        if (!control) continue; // "Form" and the keys of single tabs
        const QString stored = dicCaptions.value(key).toString();
        switch (kindOf(control)) {
        case Kind::TabStrip: {
            auto* strip = static_cast<QTabBar*>(control);
            for (int i = 1; i <= strip->count(); ++i) {
                const QString tabKey = key + QString::number(i);
                if (dicCaptions.Exists(tabKey))
                    strip->setTabText(i - 1, dicCaptions.value(tabKey).toString());
            }
            break;
        }
        case Kind::TabbedDialog: {
            auto* dialog = static_cast<QTabWidget*>(control);
            for (int i = 0; i < dialog->count(); ++i) {
                const QString tabKey = key + QString::number(i);
                if (dicCaptions.Exists(tabKey)) dialog->setTabText(i, dicCaptions.value(tabKey).toString());
            }
            break;
        }
        case Kind::Picture:
        case Kind::NoText:
            break;
        case Kind::CommandButton:
            static_cast<QAbstractButton*>(control)->setText(stored);
            break;
        case Kind::StatusBar:
            static_cast<QStatusBar*>(control)->showMessage(stored);
            break;
        case Kind::Other:
            setCaption(control, stored);
            break;
        }
    }

    for (const QString& key : dicToolTips.Keys()) {
        QObject* control = byKey.value(key);
        if (!control) continue;
        switch (kindOf(control)) {
        case Kind::Picture:
        case Kind::CommandButton:
        case Kind::StatusBar:
            static_cast<QWidget*>(control)->setToolTip(dicToolTips.value(key).toString());
            break;
        case Kind::TabStrip: {
            auto* strip = static_cast<QTabBar*>(control);
            for (int i = 1; i <= strip->count(); ++i) {
                const QString tabKey = key + QString::number(i);
                if (dicToolTips.Exists(tabKey))
                    strip->setTabToolTip(i - 1, dicToolTips.value(tabKey).toString());
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace mdlScreenFunctions
