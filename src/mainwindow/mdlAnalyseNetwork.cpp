#include "mainwindow/mdlAnalyseNetwork.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QFontDatabase>
#include <QHash>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <limits>
#include <memory>
#include <vector>

namespace mdlAnalyseNetwork {

bool NetworkChanged = false;

namespace {

const QString kModule = QStringLiteral("mdlAnalyseNetwork");
constexpr qint32 kTextNetworkChanged = 20508;

// One row per hop of every path that has a parent, a path without relays giving one row with
// empty hop columns; paths in id order, hops in level order.
const QString kQuery = QStringLiteral(
    "SELECT chr.CHR_ID, chr.CHR_RSSI_MF, e1.EQP_ADRESSE_RADIO, e1.EQP_NOM, e2.EQP_ADRESSE_RADIO, "
    "e2.EQP_NOM, e3.EQP_ADRESSE_RADIO, e3.EQP_NOM, crp.CRP_RSSI, crp.CRP_NIVEAU FROM "
    "(((CHEMIN_RESEAU AS chr LEFT JOIN CHEMIN_REPETEUR AS crp ON crp.CRP_CHR_ID = chr.CHR_ID) "
    "LEFT JOIN EQUIPEMENTS AS e1 ON e1.EQP_ID = chr.CHR_CCR_EQP_ID) "
    "LEFT JOIN EQUIPEMENTS AS e2 ON e2.EQP_ID = chr.CHR_MFX_EQP_ID) "
    "LEFT JOIN EQUIPEMENTS AS e3 ON e3.EQP_ID = crp.CRP_EQP_ID "
    "WHERE Chr.CHR_CCR_EQP_ID IS NOT NULL ORDER BY chr.CHR_ID, e1.EQP_ADRESSE_RADIO, crp.CRP_NIVEAU");

// The query's columns by position; the last one (the hop level) only orders the rows.
enum Column : int {
    kPathId = 0,
    kEndLevel = 1,
    kParentAddress = 2,
    kParentName = 3,
    kEndAddress = 4,
    kEndName = 5,
    kRelayAddress = 6,
    kRelayName = 7,
    kHopLevel = 8,
};

// The report's columns: blanks per tree level, and the widths the address, the model name and
// the level are padded to.
constexpr int kIndentPerLevel = 6;
constexpr int kAddressWidth = 37;
constexpr int kModelWidth = 25;
constexpr int kLevelWidth = 7;
const QString kCrLf = QStringLiteral("\r\n");

// A node and its children by radio address, in the order they were added.
struct Node
{
    std::vector<std::unique_ptr<Node>> children;
    QStringList keys;
    QHash<QString, Node*> index;

    Node* find(const QString& key) const { return index.value(key, nullptr); }
    Node* add(const QString& key)
    {
        children.push_back(std::make_unique<Node>());
        keys.append(key);
        index.insert(key, children.back().get());
        return children.back().get();
    }
};

struct State
{
    Node tree;
    QHash<QString, QString> names;
    QHash<QString, QString> levels;
    qint16 nameWidth = 0;
};

State& state()
{
    static State s;
    return s;
}

// The fields of one row as text; null gives an empty text, addresses are upper-cased.
struct Row
{
    QString pathId, endLevel, parentAddress, parentName, endAddress, endName, relayAddress, relayName,
        hopLevel;
};

bool fieldText(const Recordset& rs, int position, QString& text, vb::Err* err)
{
    const QVariant value = rs.Fields(position, err);
    if (err->isSet()) return false;
    text = vb::IsNull(value) ? QString() : vb::CStr(value);
    return true;
}

bool readRow(const Recordset& rs, Row& row, vb::Err* err)
{
    const struct
    {
        Column column;
        QString Row::*field;
        bool address;
    } kFields[] = {
        {kPathId, &Row::pathId, false},
        {kEndLevel, &Row::endLevel, false},
        {kParentAddress, &Row::parentAddress, true},
        {kParentName, &Row::parentName, false},
        {kEndAddress, &Row::endAddress, true},
        {kEndName, &Row::endName, false},
        {kRelayAddress, &Row::relayAddress, true},
        {kRelayName, &Row::relayName, false},
        {kHopLevel, &Row::hopLevel, false},
    };
    for (const auto& f : kFields) {
        QString text;
        if (!fieldText(rs, f.column, text, err)) return false;
        row.*f.field = f.address ? text.toUpper() : text;
    }
    return true;
}

// The first dictionary below the node (depth first, children in order) that holds the key.
Node* findHolder(const Node& node, const QString& key)
{
    for (const auto& child : node.children) {
        if (child->find(key)) return child.get();
        if (Node* holder = findHolder(*child, key)) return holder;
    }
    return nullptr;
}

// The child of that key under the dictionary, created when missing; with searchAll a dictionary
// anywhere below that holds the key gives its child instead, so that the paths of a root hub that
// relays another parent's path hang below that relay. The address keeps the first name and level
// met; the name column widens to the longest name (16-bit: a longer one overflows).
Node* addNode(Node& dictionary, const QString& key, const QString& name, const QString& level, bool searchAll,
              vb::Err* err)
{
    State& s = state();
    Node* node = dictionary.find(key);
    if (!node && searchAll) {
        if (Node* holder = findHolder(dictionary, key)) node = holder->find(key);
    }
    if (!node) node = dictionary.add(key);
    if (!s.names.contains(key)) s.names.insert(key, name);
    if (!s.levels.contains(key)) s.levels.insert(key, level);
    if (name.size() > s.nameWidth) {
        if (name.size() > std::numeric_limits<qint16>::max()) {
            err->raise(vb::errOverflow);
            return nullptr;
        }
        s.nameWidth = qint16(name.size());
    }
    return node;
}

// One path from its first row on. The rows of its relays are consumed here; at the end the
// recordset stands on the next path's first row (or past the last), moved is true when the hop
// loop moved it.
bool addPath(Recordset& rs, const Row& first, bool& moved, vb::Err* err)
{
    State& s = state();
    moved = false;
    Node* current = addNode(s.tree, first.parentAddress, first.parentName, QString(), true, err);
    if (!current) return false;
    const bool hasEnd = !first.endAddress.isEmpty();
    Row row = first;
    while (!row.relayAddress.isEmpty()) {
        current = addNode(*current, row.relayAddress, row.relayName, row.hopLevel, false, err);
        if (!current) return false;
        if (!rs.MoveNext(err)) return false;
        moved = true;
        if (rs.Eof()) break;
        Row next;
        if (!readRow(rs, next, err)) return false;
        if (next.pathId != first.pathId || next.endAddress != first.endAddress) break;
        row = next;
    }
    if (hasEnd && !addNode(*current, first.endAddress, first.endName, first.endLevel, false, err))
        return false;
    return true;
}

bool buildTree(vb::Err* err)
{
    colErreurs queryErrors; // a failed query reaches only the log, through this list
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(kQuery, queryErrors, &rs) || rs.RecordCount() == 0)
        return true;
    if (!rs.MoveFirst(err)) return false;
    while (!rs.Eof()) {
        Row row;
        if (!readRow(rs, row, err)) return false;
        bool moved = false;
        if (!addPath(rs, row, moved, err)) return false;
        if (!moved && !rs.MoveNext(err)) return false;
    }
    return true;
}

// "xx.xx%" when the stored level is a number whose percentage is above 0, else empty. The report
// names no device to the scale: every level, the older line's too, is a share of the full scale
// (an older device without its internal level would show none).
QString levelText(const QString& stored)
{
    double level = 0;
    if (!vb::IsNumeric(QVariant(stored)) || !vb::CDbl(QVariant(stored), level, nullptr)) return QString();
    const float percent = mdlFunctions::RSSIToPercent(float(level), QStringLiteral("0"), 0);
    if (!(percent > 0)) return QString();
    QString fixed = QString::number(double(percent), 'f', 2);
    fixed.replace(QLatin1Char('.'), platform::decimalSeparator());
    return fixed + QLatin1Char('%');
}

QString nodeLine(const QString& key, int level, int below)
{
    const State& s = state();
    QString address = QString(level * kIndentPerLevel, QLatin1Char(' ')) + key;
    if (below > 0) address += QStringLiteral(" (") + QString::number(below) + QLatin1Char(')');
    QString line = address.leftJustified(kAddressWidth) + s.names.value(key).leftJustified(s.nameWidth) +
                   QLatin1Char(' ') + mdlFunctions::GetModuleTypeName(key).leftJustified(kModelWidth) +
                   QLatin1Char(' ');
    const QString percent = levelText(s.levels.value(key));
    if (!percent.isEmpty()) line += percent.rightJustified(kLevelWidth) + QLatin1Char(' ');
    return line + kCrLf;
}

// Each child's line followed by its children's lines; count receives the nodes below the node.
QString formatTree(const Node& node, int level, int& count)
{
    QString text;
    count = 0;
    for (int i = 0; i < int(node.children.size()); ++i) {
        int below = 0;
        const QString childText = formatTree(*node.children[size_t(i)], level + 1, below);
        text += nodeLine(node.keys.at(i), level, below) + childText;
        count += 1 + below;
    }
    return text;
}

// The report's columns line up only in a fixed-pitch face; the text carries it itself, since the
// window's font adaptation sets the box's own font.
void showReport(QTextEdit* box, const QString& report)
{
    box->setPlainText(report);
    QTextCharFormat fixedPitch;
    fixedPitch.setFontFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    fixedPitch.setFontFixedPitch(true);
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(fixedPitch);
}

} // namespace

bool ReadNetwork()
{
    State& s = state();
    s.tree = Node();
    s.names.clear();
    s.levels.clear();
    vb::Err err;
    if (buildTree(&err)) return true;
    core::ShowRuntimeError(err, kModule, QStringLiteral("ReadNetwork"));
    return false;
}

QString NetworkReport()
{
    int count = 0;
    return formatTree(state().tree, 0, count);
}

bool AnalyseNetwork(QTextEdit* box)
{
    if (!box) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("AnalyseNetwork"));
        return false;
    }
    if (!ReadNetwork()) return false;
    showReport(box, NetworkReport());
    NetworkChanged = false;
    return true;
}

void AnalyseIfChanged(QTextEdit* box)
{
    if (!box || box->toPlainText().isEmpty() || !NetworkChanged) return;
    const int answer = platform::prompts().MsgBox(mdlResources::GetResString(kTextNetworkChanged),
                                                  platform::vbYesNo, mdlMain::GetProductName());
    if (answer == platform::vbYes)
        AnalyseNetwork(box);
    else
        NetworkChanged = false;
}

qint16 NameWidth()
{
    return state().nameWidth;
}

void ResetState()
{
    State& s = state();
    s.tree = Node();
    s.names.clear();
    s.levels.clear();
    s.nameWidth = 0;
    NetworkChanged = false;
}

} // namespace mdlAnalyseNetwork
