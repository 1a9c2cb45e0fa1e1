// XML schema checks with libxml2, inside the format library. A fault is told in
// German: the element, its value and what the schema wants there.
#include "core/plugin/FormatModul.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

namespace domv::formatmodul {

namespace {

struct Fehler {
    bool gesetzt = false;
    int zeile = 0;
    int code = 0;
    QString element;
    QString wert;
    QString text; // libxml2's own
};

void merken(Fehler& f, const xmlError* e)
{
    if (f.gesetzt || !e)
        return;
    f.gesetzt = true;
    f.zeile = e->line;
    f.code = e->code;
    f.text = QString::fromUtf8(e->message ? e->message : "").trimmed();
    if (auto* n = static_cast<xmlNodePtr>(e->node); n && n->type == XML_ELEMENT_NODE) {
        f.element = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
        if (n->children && n->children->type == XML_TEXT_NODE && !n->children->next) {
            xmlChar* inhalt = xmlNodeGetContent(n);
            f.wert = QString::fromUtf8(reinterpret_cast<const char*>(inhalt));
            xmlFree(inhalt);
        }
    }
}

// "{urn:…}BICFI, {urn:…}Othr" → "BICFI, Othr": the names the schema expects.
QString erwartet(const QString& text)
{
    static const QRegularExpression liste(QStringLiteral("Expected is (?:one of )?\\( (.*) \\)"));
    static const QRegularExpression namensraum(QStringLiteral("\\{[^}]*\\}"));
    const QRegularExpressionMatch m = liste.match(text);
    return m.hasMatch() ? m.captured(1).remove(namensraum) : QString();
}

// The numbers libxml2 quotes in a length fault: the value's, the limit.
QStringList zahlen(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("'(\\d+)'"));
    QStringList out;
    for (auto it = zahl.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString deutsch(const Fehler& f)
{
    const QString element = QStringLiteral("Element „%1“").arg(f.element);
    const QString wert = QStringLiteral("der Wert „%1“").arg(f.wert);
    const QStringList n = zahlen(f.text);
    QString was;
    switch (f.code) {
    case XML_SCHEMAV_CVC_PATTERN_VALID:
        was = wert + QStringLiteral(" hat nicht die vorgeschriebene Form");
        break;
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        was = wert + QStringLiteral(" ist zu lang") + (n.size() == 2 ? QStringLiteral(" (%1 Zeichen, höchstens %2)").arg(n[0], n[1]) : QString());
        break;
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
        was = wert + QStringLiteral(" ist zu kurz") + (n.size() == 2 ? QStringLiteral(" (%1 Zeichen, mindestens %2)").arg(n[0], n[1]) : QString());
        break;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
        was = wert + QStringLiteral(" hat nicht die vorgeschriebene Länge");
        break;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        was = wert + QStringLiteral(" ist hier nicht zulässig");
        break;
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID:
        was = wert + QStringLiteral(" liegt außerhalb des erlaubten Bereichs");
        break;
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
        was = wert + QStringLiteral(" ist kein gültiger Wert dieses Feldes");
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
        was = QStringLiteral("darf keinen Text enthalten, nur Unterelemente");
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
        was = QStringLiteral("ein vorgeschriebenes Attribut fehlt");
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
        was = QStringLiteral("trägt ein Attribut, das hier nicht erlaubt ist");
        break;
    case XML_SCHEMAV_CVC_ELT_1:
        return QStringLiteral("Das Dokument ist keine Nachricht dieses Schemas (Wurzelelement „%1“ in einem anderen Namensraum).")
            .arg(f.element);
    case XML_SCHEMAV_ELEMENT_CONTENT: {
        const QString liste = erwartet(f.text);
        was = f.text.contains(QLatin1String("Missing child")) ? QStringLiteral("ein Unterelement fehlt")
                                                             : QStringLiteral("an dieser Stelle nicht erlaubt");
        if (!liste.isEmpty())
            was += QStringLiteral(" (erwartet: %1)").arg(liste);
        break;
    }
    default:
        was = f.text;
        break;
    }
    return (f.element.isEmpty() ? QString() : element + QStringLiteral(": ")) + was + u'.';
}

// A compiled schema is kept for the process: the payment runs check every file
// against one of a handful of schemas.
struct Schema {
    xmlSchemaPtr schema = nullptr;
    QString fehler;
};

std::mutex g_schemataSperre;

Schema& schemaVon(const QByteArray& bytes)
{
    static QHash<QByteArray, Schema> schemata;
    auto it = schemata.find(bytes);
    if (it != schemata.end())
        return *it;
    Schema s;
    Fehler f;
    if (xmlSchemaParserCtxtPtr pc = xmlSchemaNewMemParserCtxt(bytes.constData(), int(bytes.size()))) {
        xmlSchemaSetParserStructuredErrors(
            pc, [](void* ctx, xmlErrorPtr e) { merken(*static_cast<Fehler*>(ctx), e); }, &f);
        s.schema = xmlSchemaParse(pc);
        xmlSchemaFreeParserCtxt(pc);
    }
    if (!s.schema)
        s.fehler = QStringLiteral("Das XML-Schema ist nicht lesbar: ") + (f.text.isEmpty() ? QStringLiteral("unbekannter Fehler") : f.text);
    return *schemata.insert(bytes, s);
}

// The asked paths, each as its local names from the last one back, sorted by
// that last name so that an element finds its candidates by one search.
class Pfade {
public:
    explicit Pfade(const QStringList& pfade)
    {
        for (int i = 0; i < pfade.size(); ++i) {
            Pfad p;
            p.index = i;
            for (const QString& n : pfade[i].split(u'/', Qt::SkipEmptyParts))
                p.namen.insert(p.namen.begin(), n.toStdString());
            if (!p.namen.empty())
                m_pfade.push_back(std::move(p));
        }
        std::sort(m_pfade.begin(), m_pfade.end(), [](const Pfad& a, const Pfad& b) { return a.namen[0] < b.namen[0]; });
    }
    bool leer() const { return m_pfade.empty(); }

    // The values below `knoten`, in document order; `stapel` holds the local
    // names from the root down to the element looked at.
    void lesen(xmlNodePtr knoten, std::vector<const char*>& stapel, std::vector<XmlPruefung::Wert>& werte) const
    {
        for (xmlNodePtr n = knoten; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            const char* name = reinterpret_cast<const char*>(n->name);
            stapel.push_back(name);
            auto it = std::lower_bound(m_pfade.begin(), m_pfade.end(), name,
                                       [](const Pfad& p, const char* v) { return std::strcmp(p.namen[0].c_str(), v) < 0; });
            for (; it != m_pfade.end() && it->namen[0] == name; ++it)
                if (passt(*it, stapel)) {
                    werte.push_back({it->index, text(n)});
                    break;
                }
            lesen(n->children, stapel, werte);
            stapel.pop_back();
        }
    }

private:
    struct Pfad {
        int index = 0;
        std::vector<std::string> namen; // the last first
    };
    static bool passt(const Pfad& p, const std::vector<const char*>& stapel)
    {
        if (p.namen.size() > stapel.size())
            return false;
        for (size_t i = 1; i < p.namen.size(); ++i)
            if (p.namen[i] != stapel[stapel.size() - 1 - i])
                return false;
        return true;
    }
    // The text of an element without child elements; empty for one with them.
    static QString text(xmlNodePtr n)
    {
        QString out;
        for (xmlNodePtr c = n->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE)
                return {};
            if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
                out += QString::fromUtf8(reinterpret_cast<const char*>(c->content));
        }
        return out;
    }
    std::vector<Pfad> m_pfade;
};

}

XmlPruefung xmlSchemaPruefen(const QByteArray& dokument, const QByteArray& schemaBytes, const QStringList& pfade)
{
    std::lock_guard<std::mutex> sperre(g_schemataSperre);
    const Schema& schema = schemaVon(schemaBytes);
    if (!schema.schema)
        return {false, false, 0, schema.fehler, {}};

    Fehler f;
    // No network, no entities expanded, no external subset: the document is
    // checked as it stands.
    xmlParserCtxtPtr pc = xmlNewParserCtxt();
    if (!pc)
        return {false, false, 0, QStringLiteral("Kein Speicher für die Prüfung der XML-Datei."), {}};
    // The parser's faults come through the thread's handler (libxml2 2.9 has none per context).
    xmlSetStructuredErrorFunc(&f, [](void* ctx, xmlErrorPtr e) { merken(*static_cast<Fehler*>(ctx), e); });
    // Blank text between elements is left out of the tree: the schema ignores it,
    // and the payment files are mostly that.
    xmlDocPtr doc = xmlCtxtReadMemory(pc, dokument.constData(), int(dokument.size()), "dokument.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(pc);
    if (!doc) {
        return {true, false, f.zeile,
                QStringLiteral("Die Datei ist kein wohlgeformtes XML: ") + (f.text.isEmpty() ? QStringLiteral("leer") : f.text), {}};
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema.schema);
    xmlSchemaSetValidStructuredErrors(vc, [](void* ctx, xmlErrorPtr e) { merken(*static_cast<Fehler*>(ctx), e); }, &f);
    const int ergebnis = xmlSchemaValidateDoc(vc, doc);
    XmlPruefung p{true, ergebnis == 0, 0, {}, {}};
    if (ergebnis != 0) {
        p.zeile = f.zeile;
        p.text = f.gesetzt ? deutsch(f) : QStringLiteral("Die Datei entspricht nicht dem Schema.");
    } else if (const Pfade gesucht(pfade); !gesucht.leer()) {
        std::vector<const char*> stapel;
        gesucht.lesen(xmlDocGetRootElement(doc), stapel, p.werte);
    }
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(doc);
    return p;
}

}
