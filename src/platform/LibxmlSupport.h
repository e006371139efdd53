#pragma once
// What the readers over libxml2 share: its one initialisation, the capture of its errors (its
// handlers are thread-global: they are pointed at a sink for the duration of one call, so that
// nothing reaches stderr) and the tests of a document type's declarations. Only the platform's
// XML files include it.
#include <QString>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace platform::libxml {

void initialiseLibxml();

// The row an element is in (the element two levels under the document element that holds it), as
// its name and its first attribute; above the rows, the element's own name.
QString rowKeyOf(const xmlNode* n);

struct CapturedError
{
    bool set = false;
    int code = 0;
    int line = 0;
    int column = 0;
    QString message;
    QString node;

    void take(const xmlError* e);
};

struct ErrorSink
{
    CapturedError fatal;      // the first well-formedness error
    CapturedError error;      // the first error of any kind
    CapturedError namespaces; // the first namespace error
};

class ErrorScope
{
public:
    explicit ErrorScope(ErrorSink* sink);
    ~ErrorScope();
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

private:
    xmlStructuredErrorFunc m_structured;
    void* m_structuredContext;
    xmlGenericErrorFunc m_generic;
    void* m_genericContext;
};

// Whether the subset declares a general entity (internal or external).
bool declaresGeneralEntity(xmlDtdPtr dtd);
// Whether the internal subset declares anything (elements, attributes, entities, notations).
bool subsetDeclares(xmlDtdPtr subset);
// Why a document that declares or references the named general entity was refused.
QString refusedEntityReason(const char* what, const QString& name);

} // namespace platform::libxml
