#pragma once
#include "core/testing/TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace domv::test {

// Checks an XML document against a schema file; the messages of every
// violation, empty when valid.
inline QStringList schemaFehlerNach(const QByteArray& xml, const QString& xsdPfad)
{
    QStringList fehler;
    const QString xsd = xsdPfad;
    const QByteArray pfad = xsdPfad.toLocal8Bit();
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(pfad.constData());
    xmlSchemaPtr schema = pc ? xmlSchemaParse(pc) : nullptr;
    if (!schema) {
        fehler << QStringLiteral("schema not readable: ") + xsd;
        if (pc)
            xmlSchemaFreeParserCtxt(pc);
        return fehler;
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        vc, [](void* ctx, xmlErrorPtr e) { static_cast<QStringList*>(ctx)->append(QString::fromUtf8(e->message).trimmed()); },
        &fehler);
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "payment.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        fehler << QStringLiteral("not well-formed");
    else if (xmlSchemaValidateDoc(vc, doc) != 0 && fehler.isEmpty())
        fehler << QStringLiteral("invalid");
    if (doc)
        xmlFreeDoc(doc);
    xmlSchemaFreeValidCtxt(vc);
    xmlSchemaFree(schema);
    xmlSchemaFreeParserCtxt(pc);
    return fehler;
}

// The same against a schema of testdata/sepa/xsd/.
inline QStringList schemaFehler(const QByteArray& xml, const QString& xsd)
{
    return schemaFehlerNach(xml, testdataDir() + QStringLiteral("/sepa/xsd/") + xsd);
}

// The texts an XPath expression finds in a document whose default namespace is
// bound to the prefix "p".
inline QStringList xpath(const QByteArray& xml, const QString& ns, const QString& ausdruck)
{
    QStringList out;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "doc.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    const QByteArray u = ns.toUtf8();
    xmlXPathRegisterNs(ctx, BAD_CAST "p", BAD_CAST u.constData());
    const QByteArray a = ausdruck.toUtf8();
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST a.constData(), ctx);
    if (r && r->nodesetval)
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
            xmlChar* t = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
            out << QString::fromUtf8(reinterpret_cast<const char*>(t));
            xmlFree(t);
        }
    if (r)
        xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return out;
}

}
