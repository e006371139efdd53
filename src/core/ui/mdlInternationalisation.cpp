#include "core/ui/mdlInternationalisation.h"

#include "core/ui/mdlScreenFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/FontTable.h"

#include <QFont>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

namespace mdlInternationalisation {

namespace {

constexpr qint32 kLocaleUserDefault = 0x0400;
constexpr qint32 kLocaleSystemDefault = 0x0800;

struct LocaleId
{
    qint32 lcid;
    const char* name;
};

// The Windows locale ids of the locales whose code pages the system table knows.
const LocaleId kLocaleIds[] = {
    {1025, "ar_SA"}, {1028, "zh_TW"}, {1029, "cs_CZ"}, {1031, "de_DE"}, {1032, "el_GR"}, {1033, "en_US"},
    {1036, "fr_FR"}, {1037, "he_IL"}, {1038, "hu_HU"}, {1040, "it_IT"}, {1041, "ja_JP"}, {1042, "ko_KR"},
    {1043, "nl_NL"}, {1045, "pl_PL"}, {1046, "pt_BR"}, {1049, "ru_RU"}, {1054, "th_TH"}, {1055, "tr_TR"},
    {1058, "uk_UA"}, {1063, "lt_LT"}, {1066, "vi_VN"}, {2052, "zh_CN"}, {2057, "en_GB"}, {2070, "pt_PT"},
    {3076, "zh_HK"}, {3082, "es_ES"}, {3084, "fr_CA"},
};

struct FontRow
{
    qint32 codePage;
    qint16 charset;
    const char16_t* face; // null: the face is left to the font mapper
    bool nineOrMore;      // East-Asian glyphs are unreadable below 9 points
};

// U+FF2D U+FF33 U+0020 U+FF30 U+30B4 U+30B7 U+30C3 U+30AF; U+5B8B U+4F53; U+AD74 U+B9BC;
// U+65B0 U+7D30 U+660E U+9AD4.
const FontRow kFontRows[] = {
    {932, 128, u"\uFF2D\uFF33\u0020\uFF30\u30B4\u30B7\u30C3\u30AF", true},
    {936, 134, u"\u5B8B\u4F53", true},
    {949, 129, u"\uAD74\uB9BC", true},
    {950, 136, u"\u65B0\u7D30\u660E\u9AD4", true},
    {1250, 238, nullptr, false},
    {1251, 204, nullptr, false},
    {1252, 0, nullptr, false},
    {1253, 161, nullptr, false},
    {1254, 162, nullptr, false},
    {1255, 177, nullptr, false},
    {1256, 178, nullptr, false},
    {1257, 186, nullptr, false},
};
constexpr qint16 kDefaultCharset = 1;
constexpr double kEastAsianPoints = 9.0;

// The system's answer to the locale-information query of the default ANSI code page: the code page
// in decimal, or nothing for a locale it does not know.
QString localeAnsiCodePageInfo(qint32 lcid)
{
    if (lcid == kLocaleUserDefault || lcid == kLocaleSystemDefault)
        return QString::number(platform::ansiCodePage());
    for (const LocaleId& row : kLocaleIds)
        if (row.lcid == lcid)
            return QString::number(platform::ansiCodePageFor(QLocale(QLatin1String(row.name))));
    return QString();
}

// Controls that keep their font: the composite controls, menus and the kinds that show no text.
bool keepsFont(QObject* control)
{
    if (mdlScreenFunctions::IsCompositeControl(control)) return true;
    if (qobject_cast<QMenu*>(control) || qobject_cast<QMenuBar*>(control)) return true;
    return qobject_cast<QProgressBar*>(control) || qobject_cast<QSlider*>(control) ||
           qobject_cast<QScrollBar*>(control) || qobject_cast<QToolBar*>(control) ||
           qobject_cast<QSplitter*>(control);
}

// A font set on the widget itself in every attribute, so that a change of its parent's font
// does not reach it.
void freezeFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    widget->setFont(font);
}

} // namespace

QString StripAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

qint32 GetThreadLocale()
{
    const QString name = platform::systemLocale().name();
    for (const LocaleId& row : kLocaleIds)
        if (name == QLatin1String(row.name)) return row.lcid;
    return kLocaleUserDefault;
}

qint32 GetAnsiCodePage(qint32 lcid, vb::Err* err)
{
    // The answer arrives in a buffer of 16 characters, NUL after the digits.
    QString buffer(16, QChar(0));
    const QString answer = localeAnsiCodePageInfo(lcid).left(16);
    buffer.replace(0, answer.size(), answer);
    qint32 codePage = 0;
    if (!vb::CLng(QVariant(StripAtNull(buffer)), codePage, err)) return 0;
    return codePage;
}

void SetFontForCodePage(QFont& font, qint16& charset, qint32 codePage)
{
    const FontRow* row = nullptr;
    for (const FontRow& r : kFontRows)
        if (r.codePage == codePage) row = &r;
    charset = row ? row->charset : kDefaultCharset;
    if (row && row->face)
        font.setFamily(QString::fromUtf16(row->face));
    else
        platform::leaveFaceToMapper(font);
    if (row && row->nineOrMore && font.pointSizeF() < kEastAsianPoints) font.setPointSizeF(kEastAsianPoints);
}

bool SetFormFonts(QWidget* frm, vb::Err* err)
{
    if (!frm) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    vb::Err failure;
    const qint32 codePage = GetAnsiCodePage(GetThreadLocale(), &failure);
    if (failure) {
        if (err) *err = failure;
        return false;
    }

    const QList<QObject*> controls = mdlScreenFunctions::Controls(frm);
    // Qt hands a window's font down to its children; those that keep theirs must not get it.
    for (QObject* control : controls)
        if (auto* widget = qobject_cast<QWidget*>(control); widget && keepsFont(control)) freezeFont(widget);

    QFont windowFont = frm->font();
    platform::leaveFaceToMapper(windowFont);
    frm->setFont(windowFont);

    for (QObject* control : controls) {
        auto* widget = qobject_cast<QWidget*>(control);
        if (!widget || keepsFont(control)) continue; // menu entries and timers are no widgets
        QFont font = widget->font();
        qint16 charset = qint16(widget->property(kFontCharsetProperty).toInt());
        SetFontForCodePage(font, charset, codePage);
        widget->setFont(font);
        widget->setProperty(kFontCharsetProperty, int(charset));
    }
    return true;
}

} // namespace mdlInternationalisation
