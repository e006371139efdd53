/*
 * Turns what libxml2 reports through its handlers into values a caller can inspect, and examines
 * document type declarations. An ErrorScope points the handlers at a sink for its lifetime;
 * collectError then offers each error to the sink's slots, and each slot keeps the first one it is
 * given. Whatever a slot keeps is copied, so it outlives libxml2's own error and the document.
 */
#include "platform/LibxmlSupport.h"

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <mutex>

namespace platform::libxml {

namespace {

// One error can fill several slots: the first fatal one lands in both error and fatal. Warnings
// are dropped, and a null sink drops everything.
void collectError(void* context, xmlErrorPtr e)
{
    auto* sink = static_cast<ErrorSink*>(context);
    if (!sink || !e || e->level < XML_ERR_ERROR) return;
    sink->error.take(e);
    if (e->level == XML_ERR_FATAL) sink->fatal.take(e);
    if (e->domain == XML_FROM_NAMESPACE) sink->namespaces.take(e);
}

void discardGenericError(void*, const char*, ...) {}

// Called for each entry of the entity table. The flag is only ever set, so one match is enough
// whatever the order; predefined and parameter entities leave it alone.
void findGeneralEntity(void* payload, void* data, const xmlChar*)
{
    const auto* entity = static_cast<const xmlEntity*>(payload);
    if (entity && (entity->etype == XML_INTERNAL_GENERAL_ENTITY ||
                   entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
                   entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY))
        *static_cast<bool*>(data) = true;
}

} // namespace

void initialiseLibxml()
{
    static std::once_flag once;
    // Threads arriving together wait here until the first has finished, so none goes on with a
    // half-initialised library.
    std::call_once(once, [] {
        xmlInitParser();
        // The program never reads anything from the network, whatever a document or DTD names.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    });
}

// The row an element is in (the element two levels under the document element that holds it), as
// its name and its first attribute; above the rows, the element's own name.
QString rowKeyOf(const xmlNode* n)
{
    if (!n || n->type != XML_ELEMENT_NODE) return {};
    const xmlNode* row = n;
    // Climbs until the element's grandparent is the document element. For root/table/row/cell,
    // starting at cell stops at row; starting at table or root finds no match and keeps the
    // element itself.
    for (const xmlNode* up = n; up && up->type == XML_ELEMENT_NODE; up = up->parent) {
        const xmlNode* table = up->parent;
        const xmlNode* root = table ? table->parent : nullptr;
        if (root && root->type == XML_ELEMENT_NODE && root->parent &&
            root->parent->type == XML_DOCUMENT_NODE) {
            row = up;
            break;
        }
    }
    QString key = QString::fromUtf8(reinterpret_cast<const char*>(row->name));
    const xmlAttr* first = row->properties;
    // Gives for example: row id="5". Without a text node at the start of the first attribute the
    // key is the bare element name.
    if (first && first->children && first->children->type == XML_TEXT_NODE)
        key += QStringLiteral(" %1=\"%2\"")
                   .arg(QString::fromUtf8(reinterpret_cast<const char*>(first->name)),
                        QString::fromUtf8(reinterpret_cast<const char*>(first->children->content)));
    return key;
}

void CapturedError::take(const xmlError* e)
{
    if (set) return;
    set = true;
    code = e->code;
    line = e->line;
    column = e->int2;
    message = QString::fromUtf8(e->message ? e->message : "").trimmed();
    // Only a validity error names its node; a parser's error names its parser.
    if (e->domain == XML_FROM_VALID) node = rowKeyOf(static_cast<const xmlNode*>(e->node));
}

// The old handlers are saved before the body replaces them, so scopes can nest if they end in
// reverse order on the thread that opened them.
ErrorScope::ErrorScope(ErrorSink* sink)
    : m_structured(xmlStructuredError), m_structuredContext(xmlStructuredErrorContext),
      m_generic(xmlGenericError), m_genericContext(xmlGenericErrorContext)
{
    xmlSetStructuredErrorFunc(sink, collectError);
    xmlSetGenericErrorFunc(nullptr, discardGenericError);
}

ErrorScope::~ErrorScope()
{
    xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
    xmlSetGenericErrorFunc(m_genericContext, m_generic);
}

bool declaresGeneralEntity(xmlDtdPtr dtd)
{
    bool found = false;
    if (dtd && dtd->entities)
        xmlHashScan(static_cast<xmlHashTablePtr>(dtd->entities), findGeneralEntity, &found);
    return found;
}

// Comments and processing instructions do not count, so a DOCTYPE that merely names an external
// DTD gives false.
bool subsetDeclares(xmlDtdPtr subset)
{
    if (!subset) return false;
    for (xmlNodePtr n = subset->children; n; n = n->next)
        if (n->type == XML_ELEMENT_DECL || n->type == XML_ATTRIBUTE_DECL || n->type == XML_ENTITY_DECL)
            return true;
    // Parameter entities and notations are kept in tables only.
    for (void* table :
         {subset->elements, subset->attributes, subset->entities, subset->pentities, subset->notations})
        if (table && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0) return true;
    return false;
}

QString refusedEntityReason(const char* what, const QString& name)
{
    // Both places are filled in one call, so a "%1" inside the name is not replaced in turn.
    return QStringLiteral("The document %1 the general entity '%2'; entities are not allowed here.")
        .arg(QLatin1String(what), name);
}

} // namespace platform::libxml
