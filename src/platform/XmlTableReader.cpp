#include "platform/XmlTableReader.h"

#include "platform/AnsiText.h"
#include "platform/LibxmlSupport.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform {

using libxml::CapturedError;
using libxml::ErrorScope;
using libxml::ErrorSink;

namespace {

void keep(const CapturedError& e, XmlParseError& error)
{
    error.errorCode = e.code != 0 ? e.code : XML_ERR_INTERNAL_ERROR;
    error.reason = e.message;
    error.line = e.line;
    error.linepos = e.column;
    error.node = e.node;
}

} // namespace

// The bytes the parser reads: head, rest and tail in turn.
struct XmlByteSource
{
    QByteArray head;
    qsizetype headAt = 0;
    const char* rest = nullptr;
    qsizetype restLeft = 0;
    QByteArray tail;
    qsizetype tailAt = 0;
    bool decode1252 = false; // decoded here, the parser reading UTF-8

    // Set up to read head, bytes[restFrom, restTo) and tail; the encoding the parser is told
    // (null: the declaration's).
    const char* prepare(const QByteArray& headBytes, const QByteArray& bytes, qsizetype restFrom,
                        qsizetype restTo, const QByteArray& tailBytes, XmlStreamDecoding decoding)
    {
        if (restTo < 0 || restTo > bytes.size()) restTo = bytes.size();
        head = headBytes;
        rest = bytes.constData() + restFrom;
        restLeft = qMax<qsizetype>(0, restTo - restFrom);
        tail = tailBytes;
        if (decoding == XmlStreamDecoding::Utf8) return "UTF-8";
        if (decoding != XmlStreamDecoding::Windows1252) return nullptr;
        // Decoded here when every byte is defined: the parser's converter is the slower one, and
        // it alone should report the byte it cannot read.
        decode1252 = windows1252Defines(head.constData(), head.size()) &&
                     windows1252Defines(tail.constData(), tail.size()) && windows1252Defines(rest, restLeft);
        return decode1252 ? "UTF-8" : "windows-1252";
    }
    static int readInto(void* context, char* buffer, int size)
    {
        return static_cast<XmlByteSource*>(context)->read(buffer, size);
    }

    // Up to size bytes of head, rest and tail in turn, as the parser reads them.
    int read(char* out, int size)
    {
        const qsizetype most = decode1252 ? size / 3 : size;
        if (headAt < head.size()) return part(head.constData(), head.size(), headAt, most, out);
        if (restLeft > 0) {
            const qsizetype n = qMin(restLeft, most);
            const int written = int(copy(rest, n, out));
            rest += n;
            restLeft -= n;
            return written;
        }
        return part(tail.constData(), tail.size(), tailAt, most, out);
    }
    int part(const char* bytes, qsizetype size, qsizetype& at, qsizetype most, char* out) const
    {
        const qsizetype n = qMin(size - at, most);
        const int written = int(copy(bytes + at, n, out));
        at += n;
        return written;
    }
    qsizetype copy(const char* from, qsizetype n, char* out) const
    {
        if (!decode1252) {
            memcpy(out, from, size_t(n));
            return n;
        }
        // The bytes were checked before: each byte the code page defines.
        return windows1252ToUtf8(from, n, out);
    }
};

XmlTableReader::XmlTableReader(bool validate) : m_validate(validate)
{
    libxml::initialiseLibxml();
}

XmlTableReader::~XmlTableReader()
{
    ErrorSink ignored;
    ErrorScope scope(&ignored);
    if (m_reader) xmlFreeTextReader(static_cast<xmlTextReaderPtr>(m_reader));
}

bool XmlTableReader::open(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom,
                          XmlStreamDecoding decoding, qsizetype restTo, const QByteArray& tail)
{
    m_source = std::make_unique<XmlByteSource>();
    const char* encoding = m_source->prepare(head, bytes, restFrom, restTo, tail, decoding);
    // No entity substitution and no network; validating, the DTD the document type names is read
    // from its local file and applied while reading.
    int options = XML_PARSE_NONET;
    if (m_validate) options |= XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID;
    if (encoding) options |= XML_PARSE_IGNORE_ENC;
    ErrorSink ignored;
    ErrorScope scope(&ignored);
    m_reader = xmlReaderForIO(XmlByteSource::readInto, nullptr, m_source.get(), nullptr, encoding, options);
    if (!m_reader) return fail(XML_ERR_NO_MEMORY, QStringLiteral("The document could not be read."), 0);
    return true;
}

QString XmlTableReader::name() const
{
    if (!m_reader) return {};
    const xmlChar* name = xmlTextReaderConstName(static_cast<xmlTextReaderPtr>(m_reader));
    return name ? QString::fromUtf8(reinterpret_cast<const char*>(name)) : QString();
}

bool XmlTableReader::fail(int code, const QString& reason, int line)
{
    m_error.errorCode = code;
    m_error.reason = reason;
    m_error.line = line;
    m_level = 0;
    return false;
}

// At the first element: the document type has been read whole, and no content yet.
bool XmlTableReader::checkPrologue()
{
    m_checked = true;
    const xmlNodePtr node = xmlTextReaderCurrentNode(static_cast<xmlTextReaderPtr>(m_reader));
    const xmlDocPtr doc = node ? node->doc : nullptr;
    if (!doc) return true;
    const int line = xmlTextReaderGetParserLineNumber(static_cast<xmlTextReaderPtr>(m_reader));
    if (libxml::declaresGeneralEntity(doc->intSubset) || libxml::declaresGeneralEntity(doc->extSubset)) {
        m_refusal = XmlStreamRefusal::Entities;
        return fail(XML_ERR_ENTITY_PROCESSING, QStringLiteral("The document declares a general entity."),
                    line);
    }
    if (libxml::subsetDeclares(doc->intSubset)) {
        m_refusal = XmlStreamRefusal::SubsetDeclarations;
        return fail(XML_ERR_ENTITY_PROCESSING,
                    QStringLiteral("The document type declares elements, attributes or entities of its own."),
                    line);
    }
    return true;
}

bool XmlTableReader::next()
{
    if (!m_reader || m_error.errorCode != 0) return false;
    auto* reader = static_cast<xmlTextReaderPtr>(m_reader);
    ErrorSink sink;
    ErrorScope scope(&sink);
    // Never xmlTextReaderNext: reading on through each row's nodes frees each row as the next
    // one comes.
    int rc = xmlTextReaderRead(reader);
    for (; rc == 1; rc = xmlTextReaderRead(reader)) {
        if (sink.fatal.set) break;
        if (sink.error.set && m_invalid.errorCode == 0) keep(sink.error, m_invalid);
        const int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_ENTITY_REFERENCE) {
            m_refusal = XmlStreamRefusal::Entities;
            return fail(XML_ERR_ENTITY_PROCESSING, libxml::refusedEntityReason("references", name()),
                        xmlTextReaderGetParserLineNumber(reader));
        }
        if (type != XML_READER_TYPE_ELEMENT) continue;
        if (!m_checked && !checkPrologue()) return false;
        const int depth = xmlTextReaderDepth(reader);
        if (depth == 1 || depth == 2) {
            m_level = depth;
            return true;
        }
    }
    // Not well-formed comes first, as a parser reading the whole document first would say.
    if (sink.fatal.set || (rc < 0 && sink.error.set)) {
        const CapturedError& e = sink.fatal.set ? sink.fatal : sink.error;
        if (e.code == XML_WAR_UNDECLARED_ENTITY || e.code == XML_ERR_UNDECLARED_ENTITY)
            m_refusal = XmlStreamRefusal::Entities;
        keep(e, m_error);
        m_level = 0;
        return false;
    }
    if (sink.error.set && m_invalid.errorCode == 0) keep(sink.error, m_invalid);
    if (m_invalid.errorCode != 0) {
        m_error = m_invalid;
        m_level = 0;
        return false;
    }
    if (rc < 0) return fail(XML_ERR_INTERNAL_ERROR, QStringLiteral("The document could not be parsed."), 0);
    m_level = 0;
    return false;
}

// --- The row reader

namespace {

bool isBlankRun(const QByteArray& text)
{
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// What the parser's events build: the open elements' count, the row being read and the texts of
// its subtree and of its current child. Text comes in runs, as a tree would hold it in text
// nodes: a run ends at any other markup, and a run of blanks alone is dropped.
struct RowEvents
{
    const std::function<void(const XmlRow&)>* onRow = nullptr;
    int open = 0; // 1: the document element, 2: a table, 3: a row, 4: a row's child
    XmlRow row;
    QByteArray run;
    QByteArray rowText;
    QByteArray childText;
    QString childName;
    // The parser's dictionary hands out one pointer per name: each name is made a text once.
    std::unordered_map<const xmlChar*, QString> names;

    const QString& nameOf(const xmlChar* name)
    {
        auto found = names.find(name);
        if (found == names.end())
            found = names.emplace(name, QString::fromUtf8(reinterpret_cast<const char*>(name))).first;
        return found->second;
    }
    void endRun()
    {
        if (run.isEmpty()) return;
        if (!isBlankRun(run)) addText(run.constData(), run.size());
        run.clear();
    }
    void addText(const char* text, qsizetype size)
    {
        if (open >= 3) rowText.append(text, size);
        if (open >= 4) childText.append(text, size);
    }

    static RowEvents& of(void* context)
    {
        return *static_cast<RowEvents*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }
    static void start(void* context, const xmlChar* localname, const xmlChar*, const xmlChar*, int,
                      const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        RowEvents& e = of(context);
        e.endRun();
        ++e.open;
        if (e.open == 4) {
            e.childName = e.nameOf(localname);
            e.childText.clear();
        }
        if (e.open != 3) return;
        e.row.name = e.nameOf(localname);
        e.row.attributes.clear();
        e.row.children.clear();
        e.rowText.clear();
        // Five pointers an attribute: its name, prefix, namespace, and its value's start and end.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* a = attributes + 5 * i;
            e.row.attributes.push_back(
                {e.nameOf(a[0]), QByteArray(reinterpret_cast<const char*>(a[3]), qsizetype(a[4] - a[3]))});
        }
    }
    static void end(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        RowEvents& e = of(context);
        e.endRun();
        if (e.open == 4) e.row.children.push_back({e.childName, e.childText});
        if (e.open == 3) {
            e.row.text = e.rowText;
            (*e.onRow)(e.row);
        }
        --e.open;
    }
    static void characters(void* context, const xmlChar* text, int size)
    {
        RowEvents& e = of(context);
        if (e.open >= 3) e.run.append(reinterpret_cast<const char*>(text), size);
    }
    static void cdata(void* context, const xmlChar* text, int size)
    {
        RowEvents& e = of(context);
        e.endRun();
        e.addText(reinterpret_cast<const char*>(text), size);
    }
    static void otherMarkup(void* context, const xmlChar*, const xmlChar*) { of(context).endRun(); }
    static void comment(void* context, const xmlChar*) { of(context).endRun(); }
};

} // namespace

XmlRowReader::XmlRowReader()
{
    libxml::initialiseLibxml();
}

XmlRowReader::~XmlRowReader() = default;

bool XmlRowReader::read(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom, qsizetype restTo,
                        const QByteArray& tail, XmlStreamDecoding decoding,
                        const std::function<void(const XmlRow&)>& onRow)
{
    m_error = XmlParseError();
    XmlByteSource source;
    const char* encoding = source.prepare(head, bytes, restFrom, restTo, tail, decoding);
    RowEvents events;
    events.onRow = &onRow;
    ErrorSink sink;
    ErrorScope scope(&sink);
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        m_error.errorCode = XML_ERR_NO_MEMORY;
        m_error.reason = QStringLiteral("The document could not be read.");
        return false;
    }
    // No node is made: the parser reports to these handlers alone, and its errors go to the sink.
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = RowEvents::start;
    handler.endElementNs = RowEvents::end;
    handler.characters = RowEvents::characters;
    handler.ignorableWhitespace = RowEvents::characters;
    handler.cdataBlock = RowEvents::cdata;
    handler.processingInstruction = RowEvents::otherMarkup;
    handler.comment = RowEvents::comment;
    *context->sax = handler;
    context->_private = &events;
    // The five predefined entities and character references are replaced; no DTD is read, so
    // that any other reference fails as undeclared. No network.
    int options = XML_PARSE_NONET | XML_PARSE_NOENT;
    if (encoding) options |= XML_PARSE_IGNORE_ENC;
    xmlDocPtr doc =
        xmlCtxtReadIO(context, XmlByteSource::readInto, nullptr, &source, nullptr, encoding, options);
    if (doc) xmlFreeDoc(doc);
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (wellFormed && !sink.fatal.set) return true;
    const CapturedError& e = sink.fatal.set ? sink.fatal : sink.error;
    m_error.errorCode = e.set && e.code != 0 ? e.code : XML_ERR_INTERNAL_ERROR;
    m_error.reason = e.set ? e.message : QStringLiteral("The document could not be parsed.");
    m_error.line = e.line;
    m_error.linepos = e.column;
    return false;
}

namespace {

// The rows the parsing thread has read and the calling thread not yet taken, in batches; the
// parser waits while enough of them stand.
class RowBatches
{
public:
    void Hand(std::vector<XmlRow>& batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready.size() < kAhead; });
        m_ready.push_back(std::move(batch));
        batch.clear();
        m_changed.notify_all();
    }
    void Finish()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    }
    // The next batch; false once the parser finished and every batch was taken.
    bool Take(std::vector<XmlRow>& batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
        if (m_ready.empty()) return false;
        batch = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
        return true;
    }

    static constexpr size_t kRows = 256;

private:
    static constexpr size_t kAhead = 8;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<XmlRow>> m_ready;
    bool m_done = false;
};

} // namespace

bool XmlRowReader::readAhead(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom,
                             qsizetype restTo, const QByteArray& tail, XmlStreamDecoding decoding,
                             const std::function<void(const XmlRow&)>& onRow)
{
    RowBatches batches;
    bool read = false;
    std::thread parser([&] {
        std::vector<XmlRow> batch;
        read = this->read(head, bytes, restFrom, restTo, tail, decoding, [&](const XmlRow& row) {
            batch.push_back(row);
            if (batch.size() == RowBatches::kRows) batches.Hand(batch);
        });
        if (!batch.empty()) batches.Hand(batch);
        batches.Finish();
    });
    std::vector<XmlRow> batch;
    while (batches.Take(batch))
        for (const XmlRow& row : batch)
            onRow(row);
    parser.join();
    return read;
}

} // namespace platform
