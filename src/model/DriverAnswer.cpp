/*
 * Parses one XML answer and judges its attributes against a list of rules. The Read that takes
 * rules runs the whole chain: length, parsing, root name, content, then values, and the first step
 * that fails fills err and ends it. Check walks every element below the root, while Attribute,
 * Number and Whole look a single value up in the root the last Read kept, so a Read comes before
 * them.
 */
#include "model/DriverAnswer.h"

#include "core/SharedTexts.h"
#include "core/mdlResources.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

// The detail is joined directly to the resource text, so callers begin it with a space.
vb::Err invalidXml(const QString& detail = QString())
{
    return vb::makeErr(sharedtexts::kInvalidXml,
                       mdlResources::GetResString(sharedtexts::kInvalidXml) + detail);
}

// An element's own attributes come before its children. An empty result from a child counts as
// nothing found and the walk goes on: <a><b x=""/><c x="5"/></a> gives "5" for x, whereas an empty
// x on the starting element ends the search there.
QString found(const platform::XmlNode& node, const QString& name)
{
    for (const platform::XmlNode& attribute : node.attributes())
        if (attribute.nodeName().compare(name, Qt::CaseInsensitive) == 0) return attribute.nodeValue();
    for (const platform::XmlNode& child : node.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const QString value = found(child, name);
        if (!value.isEmpty()) return value;
    }
    return QString();
}

bool refuseValue(const QString& name, const QString& value, vb::Err& err)
{
    err = DriverAnswer::ValueRefusal(name, value);
    return false;
}

// A rule with the attribute's own name wins wherever "*" stands in the list. The pointer leads
// into rules, so it lives no longer than that list; null means the attribute goes unchecked.
const AnswerRule* ruleFor(const QList<AnswerRule>& rules, const QString& name)
{
    const AnswerRule* any = nullptr;
    for (const AnswerRule& rule : rules) {
        if (rule.name == QLatin1String("*")) any = &rule;
        if (rule.name.compare(name, Qt::CaseInsensitive) == 0) return &rule;
    }
    return any;
}

bool numberIn(const QString& text, double low, double high, bool whole)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = number.toDouble(&ok);
    return ok && !number.isEmpty() && std::isfinite(read) && read >= low && read <= high &&
           (!whole || read == std::trunc(read));
}

// The drivers write their dates day first whatever the PC's settings; an editor's request, which
// reaches the profile too, in the PC's short form, month or day first. The year in two or four
// digits, the time to the minute or the second, or none.
bool isDriverDate(const QString& text)
{
    static const QRegularExpression kDate(QStringLiteral(
        R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?: (\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    const QRegularExpressionMatch match = kDate.match(text.trimmed());
    if (!match.hasMatch()) return false;
    // A two-digit year falls in this century: "24" becomes 2024.
    const int year = match.captured(3).toInt() + (match.captured(3).size() == 2 ? 2000 : 0);
    const int first = match.captured(1).toInt(), second = match.captured(2).toInt();
    // One valid reading is enough: 13/02/24 passes day first, 02/13/24 month first, and 31/02/24
    // fails both ways.
    if (!QDate(year, second, first).isValid() && !QDate(year, first, second).isValid()) return false;
    // Without seconds the sixth capture is empty and toInt makes it 0, so "12:30" is tested as
    // 12:30:00.
    return match.captured(4).isEmpty() ||
           QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()).isValid();
}

// Numbers and dates are trimmed before they are tested; flags, words, choices and addresses must
// match without surrounding spaces.
bool passes(const AnswerRule& rule, const QString& value)
{
    static const QStringList kFlags = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("0"),
                                       QStringLiteral("1")};
    switch (rule.kind) {
    case AnswerRule::Whole:
        return numberIn(value, rule.low, rule.high, true);
    case AnswerRule::Number:
        return numberIn(value, rule.low, rule.high, false);
    case AnswerRule::Flag:
        return kFlags.contains(value.toLower());
    case AnswerRule::WholeOrFlag:
        // The flag test comes first, so "0" and "1" pass even where low..high leaves them out.
        return kFlags.contains(value.toLower()) || numberIn(value, rule.low, rule.high, true);
    case AnswerRule::Date:
        return isDriverDate(value);
    case AnswerRule::DateOrEmpty:
        return value.isEmpty() || isDriverDate(value);
    case AnswerRule::NumberOrEmpty:
        return value.isEmpty() || numberIn(value, rule.low, rule.high, false);
    case AnswerRule::Text:
        return !value.trimmed().isEmpty();
    case AnswerRule::Word: {
        static const QRegularExpression kWord(QStringLiteral("^\\p{L}+$"));
        // "NaN" is three letters and would pass the pattern, hence the separate test.
        return kWord.match(value).hasMatch() && value.compare(QLatin1String("NaN"), Qt::CaseInsensitive) != 0;
    }
    case AnswerRule::Choice:
        return rule.choices.contains(value, Qt::CaseInsensitive);
    case AnswerRule::Address:
    case AnswerRule::AddressOrEmpty: {
        static const QRegularExpression kAddress(QStringLiteral("^[0-9A-Fa-f]{12}$"));
        return kAddress.match(value).hasMatch() ||
               (rule.kind == AnswerRule::AddressOrEmpty && value.isEmpty());
    }
    }
    return false;
}

// The first attribute of the element or its descendants that breaks its rule; the names met
// gathered on the way.
bool checkElement(const platform::XmlNode& node, const QList<AnswerRule>& rules, QStringList& met,
                  vb::Err& err)
{
    for (const platform::XmlNode& attribute : node.attributes()) {
        const AnswerRule* rule = ruleFor(rules, attribute.nodeName());
        if (!rule) continue;
        // Noted in lower case under the rule's name, not the attribute's, for Check to compare
        // with its required rules.
        met.append(rule->name.toLower());
        if (!passes(*rule, attribute.nodeValue()))
            return refuseValue(attribute.nodeName(), attribute.nodeValue(), err);
    }
    for (const platform::XmlNode& child : node.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element && !checkElement(child, rules, met, err))
            return false;
    return true;
}

} // namespace

bool DriverAnswer::WithinBound(const QString& text, vb::Err& err)
{
    // Counts UTF-16 units: 16384 pass, 16385 are refused with " (16385 > 16384)".
    if (text.size() <= kMaxChars) return true;
    err = invalidXml(QStringLiteral(" (%1 > %2)").arg(text.size()).arg(kMaxChars));
    return false;
}

vb::Err DriverAnswer::Refusal(const QString& detail)
{
    return vb::makeErr(sharedtexts::kInvalidAnswer,
                       mdlResources::GetResString(sharedtexts::kInvalidAnswer) + detail);
}

vb::Err DriverAnswer::ValueRefusal(const QString& name, const QString& value)
{
    // Both places are filled by a single arg call, so a "%1" inside the value is not itself
    // replaced.
    return Refusal(QStringLiteral(" %1='%2'").arg(name, value.left(40)));
}

bool DriverAnswer::Read(const QString& text, const QStringList& roots, vb::Err& err)
{
    m_text = text;
    // The old root is dropped before anything can fail, so a text over the bound or unreadable
    // leaves no earlier answer behind. A root refused for its name does stay in m_root.
    m_root = platform::XmlNode();
    if (!WithinBound(text, err)) return false;
    if (text.isEmpty() || !m_document.loadXML(text)) {
        err = invalidXml();
        return false;
    }
    m_root = m_document.documentElement();
    if (m_root.isNull()) {
        err = invalidXml();
        return false;
    }
    if (roots.isEmpty() || roots.contains(m_root.baseName(), Qt::CaseInsensitive)) return true;
    err = Refusal(QStringLiteral(" <%1>").arg(m_root.nodeName()));
    return false;
}

bool DriverAnswer::Read(const QString& text, const QStringList& roots, const QList<AnswerRule>& rules,
                        vb::Err& err)
{
    // The order matters: Check walks m_root, which the first two steps have shown to be present. A
    // root with children but no attributes goes on to Check.
    return Read(text, roots, err) && RequireContent(true, err) && Check(rules, err);
}

bool DriverAnswer::Check(const QList<AnswerRule>& rules, vb::Err& err) const
{
    QStringList met;
    // Broken values are reported before absent ones.
    if (!checkElement(m_root, rules, met, err)) return false;
    for (const AnswerRule& rule : rules) {
        // A required attribute may sit on any element of the answer, not just the root. "*" names
        // no attribute, so it cannot be missing.
        if (!rule.required || rule.name == QLatin1String("*") || met.contains(rule.name.toLower())) continue;
        err = Refusal(QStringLiteral(" <%1 %2>").arg(m_root.nodeName(), rule.name));
        return false;
    }
    return true;
}

// Looks at the root's own attributes alone, unlike Check and Attribute; one that is present but
// empty satisfies it.
bool DriverAnswer::Require(const QStringList& names, vb::Err& err) const
{
    for (const QString& name : names) {
        bool present = false;
        for (const platform::XmlNode& attribute : m_root.attributes())
            present = present || attribute.nodeName().compare(name, Qt::CaseInsensitive) == 0;
        if (present) continue;
        err = Refusal(QStringLiteral(" <%1 %2>").arg(m_root.nodeName(), name));
        return false;
    }
    return true;
}

bool DriverAnswer::RequireContent(bool childrenCount, vb::Err& err) const
{
    if (m_root.isNull()) {
        err = invalidXml();
        return false;
    }
    // With childrenCount false, <Root><a/></Root> is refused as well.
    if (!m_root.attributes().isEmpty() || (childrenCount && m_root.hasChildNodes())) return true;
    err = Refusal(QStringLiteral(" <%1 />").arg(m_root.baseName()));
    return false;
}

QString DriverAnswer::Attribute(const QString& name) const
{
    return m_root.isNull() ? QString() : found(m_root, name);
}

bool DriverAnswer::Number(const QString& name, double low, double high, double& value, vb::Err& err) const
{
    const QString text = Attribute(name);
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = number.toDouble(&ok);
    // An absent attribute arrives here as empty text and is refused too. The refusal quotes the
    // text as it was before trimming, and value keeps what the caller had.
    if (!ok || number.isEmpty() || !std::isfinite(read) || read < low || read > high)
        return refuseValue(name, text, err);
    value = read;
    return true;
}

bool DriverAnswer::Whole(const QString& name, qint64 low, qint64 high, qint64& value, vb::Err& err) const
{
    double number = 0;
    if (!Number(name, double(low), double(high), number, err)) return false;
    // The text is looked up again because Number hands back only the double: "3.5" is refused as
    // written, "3.0" gives 3.
    if (number != std::trunc(number)) return refuseValue(name, Attribute(name), err);
    value = qint64(number);
    return true;
}
