/*
 * Turns SQL in the Access (Jet) dialect into text for SQLite, and finds the column that each "?"
 * is compared with or stored into. Translate cuts the text into tokens, lets Statement resolve the
 * markers on them, then applies the rewrites and joins the token texts again. Nothing is parsed
 * fully: a form that no rule recognises passes through as it stands. Each marker carries its
 * number from the caller's text, so the bind order can still be told after a rewrite has moved it.
 */
#include "database/JetSql.h"

#include <QHash>
#include <QSet>

namespace JetSql {

namespace {

// Ident is a name in [..] or `..`; DoubleQuoted stays apart because Jet also writes plain texts
// that way, and only the schema can tell the two apart.
enum class Tok { Space, Comment, Word, Ident, DoubleQuoted, String, Number, Marker, Punct };

struct Token
{
    Tok kind = Tok::Space;
    QString text;
    int ordinal = -1; // a marker's position in the caller's text
    int depth = 0;    // parenthesis depth at the token
};

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads a quoted run that ends with close, a doubled close standing for one.
int QuotedEnd(const QString& s, int from, QChar close)
{
    int i = from + 1;
    while (i < s.size()) {
        if (s.at(i) == close) {
            // In 'it''s' the doubled quote is stepped over and the run goes on. A "]" is never
            // taken as doubled, so a bracketed name ends at the first one.
            if (i + 1 < s.size() && s.at(i + 1) == close && close != QLatin1Char(']')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // A run that is never closed takes the rest of the text.
    return int(s.size());
}

// Every character ends up in exactly one token, spaces and comments included, so joining the texts
// gives the input back unchanged.
QList<Token> Tokenize(const QString& s)
{
    QList<Token> tokens;
    int depth = 0;
    int markers = 0;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        Token t;
        int end = i + 1;
        if (c.isSpace()) {
            t.kind = Tok::Space;
            while (end < n && s.at(end).isSpace())
                ++end;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            t.kind = Tok::Comment;
            while (end < n && s.at(end) != QLatin1Char('\n'))
                ++end;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            t.kind = Tok::Comment;
            const int close = int(s.indexOf(QLatin1String("*/"), i + 2));
            end = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('\'')) {
            t.kind = Tok::String;
            end = QuotedEnd(s, i, c);
        } else if (c == QLatin1Char('"')) {
            t.kind = Tok::DoubleQuoted;
            end = QuotedEnd(s, i, c);
        } else if (c == QLatin1Char('[')) {
            t.kind = Tok::Ident;
            end = QuotedEnd(s, i, QLatin1Char(']'));
        } else if (c == QLatin1Char('`')) {
            t.kind = Tok::Ident;
            end = QuotedEnd(s, i, c);
        } else if (IsWordStart(c)) {
            t.kind = Tok::Word;
            while (end < n && IsWordChar(s.at(end)))
                ++end;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            // Deliberately loose: 1e-5 becomes the three tokens 1e, - and 5, which still join back
            // to the same text.
            t.kind = Tok::Number;
            while (end < n && (IsWordChar(s.at(end)) || s.at(end) == QLatin1Char('.')))
                ++end;
        } else if (c == QLatin1Char('?')) {
            t.kind = Tok::Marker;
            t.ordinal = markers++;
        } else {
            t.kind = Tok::Punct;
            // Operators of two characters must be one token: in "A <= ?" the name is looked for
            // two tokens before the marker, where a split operator would leave "<".
            if (i + 1 < n) {
                const QString two = s.mid(i, 2);
                if (two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("<>") ||
                    two == QLatin1String("!=") || two == QLatin1String("==") || two == QLatin1String("||"))
                    end = i + 2;
            }
        }
        t.text = s.mid(i, end - i);
        // Lowered before a ")" is stamped and raised after a "(", so both parentheses carry the
        // outer depth: in "IN (?)" the parentheses have 0 and the marker 1. The searches for the
        // end or start of a list rely on this.
        if (t.kind == Tok::Punct && t.text == QLatin1String(")")) --depth;
        t.depth = depth;
        if (t.kind == Tok::Punct && t.text == QLatin1String("(")) ++depth;
        tokens.append(t);
        i = end;
    }
    return tokens;
}

bool Significant(const Token& t)
{
    return t.kind != Tok::Space && t.kind != Tok::Comment;
}

bool IsKeyword(const Token& t, const char* word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsPunct(const Token& t, const char* text)
{
    return t.kind == Tok::Punct && t.text == QLatin1String(text);
}

// Bare words that cannot be names. They keep WHERE in "FROM T WHERE" from being read as an alias
// of T; a column with such a name is recognised only when it is quoted or bracketed.
const QSet<QString>& Keywords()
{
    static const QSet<QString> words = {
        QStringLiteral("ON"),       QStringLiteral("INNER"),  QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),    QStringLiteral("OUTER"),  QStringLiteral("FULL"),
        QStringLiteral("CROSS"),    QStringLiteral("JOIN"),   QStringLiteral("WHERE"),
        QStringLiteral("GROUP"),    QStringLiteral("ORDER"),  QStringLiteral("HAVING"),
        QStringLiteral("UNION"),    QStringLiteral("SET"),    QStringLiteral("VALUES"),
        QStringLiteral("SELECT"),   QStringLiteral("FROM"),   QStringLiteral("AND"),
        QStringLiteral("OR"),       QStringLiteral("NOT"),    QStringLiteral("AS"),
        QStringLiteral("LIMIT"),    QStringLiteral("IN"),     QStringLiteral("IS"),
        QStringLiteral("NULL"),     QStringLiteral("BY"),     QStringLiteral("INTO"),
        QStringLiteral("BETWEEN"),  QStringLiteral("LIKE"),   QStringLiteral("EXISTS"),
        QStringLiteral("DISTINCT"), QStringLiteral("ALL"),    QStringLiteral("TRUE"),
        QStringLiteral("FALSE"),    QStringLiteral("CASE"),   QStringLiteral("WHEN"),
        QStringLiteral("THEN"),     QStringLiteral("ELSE"),   QStringLiteral("END"),
        QStringLiteral("UPDATE"),   QStringLiteral("DELETE"), QStringLiteral("INSERT"),
    };
    return words;
}

bool IsName(const Token& t)
{
    if (t.kind == Tok::Ident || t.kind == Tok::DoubleQuoted) return true;
    return t.kind == Tok::Word && !Keywords().contains(t.text.toUpper());
}

// The name inside [..], `..` or "..", or the word itself.
QString NameOf(const Token& t)
{
    if (t.kind == Tok::Ident || t.kind == Tok::DoubleQuoted) {
        QString inner = t.text.mid(1, t.text.size() - 2);
        // A doubled quote inside the name stands for one, as QuotedEnd read it.
        if (t.kind == Tok::DoubleQuoted) inner.replace(QLatin1String("\"\""), QLatin1String("\""));
        if (t.text.startsWith(QLatin1Char('`'))) inner.replace(QLatin1String("``"), QLatin1String("`"));
        return inner;
    }
    return t.text;
}

bool IsComparison(const Token& t)
{
    if (t.kind == Tok::Punct) {
        static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("==")};
        return ops.contains(t.text);
    }
    return IsKeyword(t, "LIKE");
}

// The tokens of one statement with an index of those that matter. A "sig position" counts in
// m_sig, which skips spaces and comments, and the value found there is the index in m_t. A rewrite
// may therefore change a token's text or kind in place, but must not add or remove tokens, or
// m_sig would point at the wrong ones. The schema is held by reference and must outlive the
// object.
class Statement
{
public:
    Statement(QList<Token> tokens, const SchemaKinds& schema) : m_t(std::move(tokens)), m_schema(schema)
    {
        for (int i = 0; i < m_t.size(); ++i)
            if (Significant(m_t[i])) m_sig.append(i);
        CollectTables();
    }

    const QList<Token>& tokens() const { return m_t; }
    QList<Token>& tokens() { return m_t; }
    const QList<int>& sig() const { return m_sig; }

    // Null outside the statement, so the rules can look several tokens back or ahead near either
    // end without range tests of their own.
    const Token* SigAt(int pos) const { return pos >= 0 && pos < m_sig.size() ? &m_t[m_sig[pos]] : nullptr; }

    QString FirstWord() const
    {
        // Opening parentheses are stepped over, so "(SELECT ..." gives SELECT; anything else
        // before the first word gives an empty text.
        for (int idx : m_sig) {
            if (m_t[idx].kind == Tok::Word) return m_t[idx].text.toUpper();
            if (!IsPunct(m_t[idx], "(")) break;
        }
        return QString();
    }

    // The column that the marker at sig position pos meets, and its kind.
    void ResolveMarker(int pos, QString& column, ColumnKind& kind) const
    {
        QString qualifier;
        // Both helpers write their results only when they succeed, so an unresolved marker leaves
        // the caller's empty column and its kind untouched.
        if (!ResolveInsert(pos, column) && !ResolveComparison(pos, column, qualifier)) return;
        if (!qualifier.isEmpty()) {
            // With "FROM T AS E", the qualifier of E.COL leads to T; one that is no alias is tried
            // as a table name itself. If neither is a known table, the column is looked up in all
            // tables of the statement.
            const QString table = m_aliases.value(qualifier.toUpper(), qualifier);
            if (m_schema.IsTable(table)) {
                kind = m_schema.Kind(table, column);
                return;
            }
        }
        kind = m_schema.KindInTables(m_tables, column);
    }

private:
    void CollectTables()
    {
        // Any name that the schema knows as a table counts, wherever it stands. In "T.COL" the
        // token after T is a dot, so no alias is recorded; a table joined to itself is listed once
        // but keeps both aliases.
        for (int p = 0; p < m_sig.size(); ++p) {
            const Token& t = m_t[m_sig[p]];
            if (!IsName(t) || !m_schema.IsTable(NameOf(t))) continue;
            const QString table = NameOf(t);
            if (!m_tables.contains(table, Qt::CaseInsensitive)) m_tables.append(table);
            // "TABLE AS alias" or "TABLE alias"
            const Token* next = SigAt(p + 1);
            if (next && IsKeyword(*next, "AS")) next = SigAt(p + 2);
            if (next && IsName(*next)) m_aliases.insert(NameOf(*next).toUpper(), table);
        }
    }

    // INSERT INTO t (c1, c2 ...) VALUES (v1, v2 ...): the k-th value is stored into ck.
    bool ResolveInsert(int pos, QString& column) const
    {
        if (FirstWord() != QLatin1String("INSERT")) return false;
        int p = 0;
        while (p < m_sig.size() && !IsKeyword(*SigAt(p), "INTO"))
            ++p;
        // Steps over INTO and a table name of one token. Without a column list VALUES stands here
        // instead of "(", and the marker stays unresolved.
        p += 2; // the table
        if (p >= m_sig.size() || !IsPunct(*SigAt(p), "(")) return false;
        const int listDepth = SigAt(p)->depth + 1;
        QStringList columns;
        for (++p; p < m_sig.size() && !(IsPunct(*SigAt(p), ")") && SigAt(p)->depth == listDepth - 1); ++p)
            if (IsName(*SigAt(p)) || SigAt(p)->kind == Tok::DoubleQuoted) columns.append(NameOf(*SigAt(p)));
        ++p;
        if (p >= m_sig.size() || !IsKeyword(*SigAt(p), "VALUES")) return false;
        ++p;
        if (p >= m_sig.size() || !IsPunct(*SigAt(p), "(") || pos <= p) return false;
        int item = 0;
        // The commas at the list's own depth give the position. In VALUES (?, Max(?, 2), ?) the
        // last marker has two of them before it and meets the third column; the comma inside Max
        // lies deeper and is not counted. A token shallower than the list means that the marker
        // stands after its end.
        for (int q = p + 1; q < m_sig.size() && q <= pos; ++q) {
            const Token& t = *SigAt(q);
            if (t.depth < listDepth) return false;
            if (t.depth == listDepth && IsPunct(t, ",")) ++item;
        }
        if (item >= columns.size()) return false;
        column = columns.at(item);
        return true;
    }

    // The name chain that ends at sig position end: "col" or "qualifier.col".
    bool NameBefore(int end, QString& column, QString& qualifier) const
    {
        const Token* t = SigAt(end);
        if (!t || !IsName(*t)) return false;
        column = NameOf(*t);
        const Token* dot = SigAt(end - 1);
        const Token* q = SigAt(end - 2);
        if (dot && q && IsPunct(*dot, ".") && IsName(*q)) qualifier = NameOf(*q);
        return true;
    }

    bool NameAfter(int start, QString& column, QString& qualifier) const
    {
        // Reading forward, the first name may turn out to be the qualifier, so the dot must be
        // looked for before the name is taken as the column.
        const Token* t = SigAt(start);
        if (!t || !IsName(*t)) return false;
        const Token* dot = SigAt(start + 1);
        const Token* c = SigAt(start + 2);
        if (dot && c && IsPunct(*dot, ".") && IsName(*c)) {
            qualifier = NameOf(*t);
            column = NameOf(*c);
        } else {
            column = NameOf(*t);
        }
        return true;
    }

    bool ResolveComparison(int pos, QString& column, QString& qualifier) const
    {
        const Token* prev = SigAt(pos - 1);
        const Token* next = SigAt(pos + 1);
        // The side before the marker is tried first, then the side after it. Both come before the
        // AND rule, so "AND ? = B" is already resolved here and is not examined as the upper bound
        // of a range.
        if (prev && IsComparison(*prev)) return NameBefore(pos - 2, column, qualifier);
        if (next && IsComparison(*next)) return NameAfter(pos + 2, column, qualifier);
        if (prev && IsKeyword(*prev, "BETWEEN")) return NameBefore(pos - 2, column, qualifier);
        if (prev && IsKeyword(*prev, "AND")) {
            // In "A BETWEEN ? AND ?" the second marker finds AND, the low bound, BETWEEN and A at
            // one to four tokens back. This holds only for a low bound of one token, hence the
            // test of its kind.
            const Token* low = SigAt(pos - 2);
            const Token* between = SigAt(pos - 3);
            if (low && between && IsKeyword(*between, "BETWEEN") &&
                (low->kind == Tok::Marker || low->kind == Tok::Number || low->kind == Tok::String))
                return NameBefore(pos - 4, column, qualifier);
            return false;
        }
        if (prev && (IsPunct(*prev, "(") || IsPunct(*prev, ","))) {
            // col IN (?, ?, ...)
            const int depth = SigAt(pos)->depth;
            // Walks back to the parenthesis that opens the marker's list. In "A NOT IN (?, ?)" the
            // second marker reaches "(", finds IN before it, steps over NOT and takes A; for a
            // function call such as F(?) there is no IN and no column.
            int p = pos - 1;
            while (p >= 0 && !(IsPunct(*SigAt(p), "(") && SigAt(p)->depth == depth - 1)) {
                if (SigAt(p)->depth < depth) return false;
                --p;
            }
            const Token* in = SigAt(p - 1);
            if (!in || !IsKeyword(*in, "IN")) return false;
            int nameEnd = p - 2;
            if (SigAt(nameEnd) && IsKeyword(*SigAt(nameEnd), "NOT")) --nameEnd;
            return NameBefore(nameEnd, column, qualifier);
        }
        return false;
    }

    QList<Token> m_t;
    QList<int> m_sig;
    const SchemaKinds& m_schema;
    QStringList m_tables;
    QHash<QString, QString> m_aliases; // upper-cased alias -> table
};

// "DELETE * FROM t" and "DELETE t.* FROM t" lose what stands between DELETE and FROM.
void RewriteDelete(Statement& st)
{
    const QList<int>& sig = st.sig();
    if (sig.size() < 3 || !IsKeyword(st.tokens()[sig[0]], "DELETE")) return;
    int fromPos = 1;
    while (fromPos < sig.size() && !IsKeyword(st.tokens()[sig[fromPos]], "FROM"))
        ++fromPos;
    // A FROM directly after DELETE is already the form wanted.
    if (fromPos >= sig.size() || fromPos == 1) return;
    const Token& last = st.tokens()[sig[fromPos - 1]];
    if (!IsPunct(last, "*")) return;
    // Texts are emptied and the tokens kept, so that m_sig stays valid. The single space put back
    // keeps "DELETE*FROM T" from becoming "DELETEFROM T".
    for (int i = sig[1]; i < sig[fromPos]; ++i)
        st.tokens()[i].text.clear();
    st.tokens()[sig[1]].text = QStringLiteral(" ");
}

// A double-quoted text is an identifier only when it names a table or a column or follows AS.
void RewriteDoubleQuotes(Statement& st, const SchemaKinds& schema)
{
    QList<Token>& t = st.tokens();
    for (int p = 0; p < st.sig().size(); ++p) {
        Token& tok = t[st.sig()[p]];
        if (tok.kind != Tok::DoubleQuoted) continue;
        const QString inner = NameOf(tok);
        const Token* prev = st.SigAt(p - 1);
        // SQLite reads double quotes as a name, so only texts that are names may keep them.
        // "d'eau" becomes 'd''eau', its inner quote doubled for the new delimiter.
        if ((prev && IsKeyword(*prev, "AS")) || schema.IsTable(inner) || schema.IsColumn(inner)) continue;
        QString literal = inner;
        literal.replace(QLatin1String("'"), QLatin1String("''"));
        tok.text = QLatin1Char('\'') + literal + QLatin1Char('\'');
        // From here on IsName no longer takes the token for a name.
        tok.kind = Tok::String;
    }
}

// UPDATE <table expression with joins> SET <assignments> [WHERE <condition>] becomes
// UPDATE <first table> SET <assignments> WHERE rowid IN (SELECT <first>.rowid FROM <table
// expression> [WHERE <condition>]). Returns the new token list, or nothing when the statement
// is not of that form.
bool RewriteUpdateJoin(const Statement& st, QList<Token>& out)
{
    const QList<Token>& t = st.tokens();
    const QList<int>& sig = st.sig();
    if (sig.isEmpty() || !IsKeyword(t[sig[0]], "UPDATE")) return false;
    int setPos = -1, wherePos = -1;
    bool join = false;
    for (int p = 1; p < sig.size(); ++p) {
        const Token& tok = t[sig[p]];
        // JOIN counts at any depth, since Jet nests its joins in parentheses, but only before SET.
        // SET and WHERE count only at depth 0, so the WHERE of a subquery is not taken for the
        // statement's own.
        if (setPos < 0) {
            if (IsKeyword(tok, "JOIN")) join = true;
            if (tok.depth == 0 && IsKeyword(tok, "SET")) setPos = p;
        } else if (tok.depth == 0 && IsKeyword(tok, "WHERE")) {
            wherePos = p;
            break;
        }
    }
    if (!join || setPos < 0) return false;

    // The first table of the expression is the one updated.
    int targetPos = 1;
    // In "UPDATE (A INNER JOIN B ON ...) INNER JOIN C" the target is A.
    while (targetPos < setPos && IsPunct(t[sig[targetPos]], "("))
        ++targetPos;
    if (targetPos >= setPos || !IsName(t[sig[targetPos]])) return false;
    const QString target = t[sig[targetPos]].text;
    // An alias replaces the table name as qualifier, because the subquery's FROM makes the table
    // known only under its alias. With no alias the next word is INNER or the like, which IsName
    // rejects.
    QString qualifier = NameOf(t[sig[targetPos]]);
    int aliasPos = targetPos + 1;
    if (aliasPos < setPos && IsKeyword(t[sig[aliasPos]], "AS")) ++aliasPos;
    if (aliasPos < setPos && IsName(t[sig[aliasPos]])) qualifier = NameOf(t[sig[aliasPos]]);

    auto text = [](const QString& s) {
        Token tok;
        tok.kind = Tok::Word;
        tok.text = s;
        return tok;
    };
    out.clear();
    out.append(text(QStringLiteral("UPDATE ") + target + QStringLiteral(" SET")));
    const int setEnd = wherePos < 0 ? int(t.size()) : sig[wherePos];
    for (int i = sig[setPos] + 1; i < setEnd; ++i) {
        // Assignments name the target's columns without a qualifier.
        if (IsPunct(t[i], ".") && i > 0) {
            // The qualifier has already been copied when its dot is met. For target A, "A.X = ?"
            // has put A in out; it is taken back, the dot is skipped and X follows.
            int q = int(out.size()) - 1;
            if (q >= 0 && (NameOf(out[q]).compare(qualifier, Qt::CaseInsensitive) == 0 ||
                           NameOf(out[q]).compare(NameOf(t[sig[targetPos]]), Qt::CaseInsensitive) == 0)) {
                out.removeLast();
                continue;
            }
        }
        if (t[i].kind == Tok::Space && !out.isEmpty() && out.last().kind == Tok::Space) continue;
        out.append(t[i]);
    }
    // A closing ";" must go, because the WHERE added next would otherwise stand after the end of
    // the statement.
    while (!out.isEmpty() && (out.last().kind == Tok::Space || IsPunct(out.last(), ";")))
        out.removeLast();
    // The join and the caller's condition move into a subquery that only picks rows. A target row
    // that the join matches several times is still updated once.
    out.append(text(QStringLiteral(" WHERE rowid IN (SELECT ") + qualifier + QStringLiteral(".rowid FROM ")));
    for (int i = sig[1]; i < sig[setPos]; ++i)
        out.append(t[i]);
    while (!out.isEmpty() && out.last().kind == Tok::Space)
        out.removeLast();
    if (wherePos >= 0) {
        out.append(text(QStringLiteral(" ")));
        for (int i = sig[wherePos]; i < t.size(); ++i)
            out.append(t[i]);
        while (!out.isEmpty() && (out.last().kind == Tok::Space || IsPunct(out.last(), ";")))
            out.removeLast();
    }
    out.append(text(QStringLiteral(")")));
    return true;
}

} // namespace

QString LeadingKeyword(const QString& sql)
{
    // Unlike FirstWord, this does not look past an opening parenthesis: "(SELECT 1)" gives an
    // empty text.
    for (const Token& token : Tokenize(sql)) {
        if (!Significant(token)) continue;
        return token.kind == Tok::Word ? token.text.toUpper() : QString();
    }
    return QString();
}

Translation Translate(const QString& jetSql, const SchemaKinds& schema)
{
    Translation tr;
    Statement st(Tokenize(jetSql), schema);

    const QString first = st.FirstWord();
    tr.changesSchema =
        first == QLatin1String("CREATE") || first == QLatin1String("ALTER") || first == QLatin1String("DROP");

    // The columns of the markers, read on the caller's text.
    for (int p = 0; p < st.sig().size(); ++p) {
        // Each marker gets an entry even when no column is found, so the index in both lists
        // equals the marker's ordinal.
        const Token* tok = st.SigAt(p);
        if (tok->kind != Tok::Marker) continue;
        QString column;
        ColumnKind kind = ColumnKind::Unknown;
        st.ResolveMarker(p, column, kind);
        tr.markerColumn.append(column);
        tr.markerKind.append(kind);
    }
    tr.markerCount = int(tr.markerColumn.size());

    // One statement per text: what follows a ";" would run unseen, or not at all.
    bool ended = false;
    // Further ";" and comments after the end are accepted; any other token sets the flag. The text
    // is still translated whole, so the flag is the only sign of it.
    for (int p = 0; p < st.sig().size() && !tr.trailingText; ++p) {
        const Token* tok = st.SigAt(p);
        if (ended)
            tr.trailingText = !IsPunct(*tok, ";");
        else
            ended = IsPunct(*tok, ";");
    }

    // The first two work on the tokens in place and must precede the join rewrite, which copies
    // them into a new list. When that one declines, it has not touched out, and the tokens are
    // taken as they are.
    RewriteDelete(st);
    RewriteDoubleQuotes(st, schema);
    QList<Token> out;
    if (!RewriteUpdateJoin(st, out)) out = st.tokens();

    // The join rewrite moves the ON markers behind those of SET. With one "?" each in ON, SET and
    // WHERE, numbered 0, 1 and 2 by the caller, bindOrder becomes 1, 0, 2.
    for (const Token& tok : out) {
        tr.sql += tok.text;
        if (tok.kind == Tok::Marker) tr.bindOrder.append(tok.ordinal);
    }
    return tr;
}

} // namespace JetSql
