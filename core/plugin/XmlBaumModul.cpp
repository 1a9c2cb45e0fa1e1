// XML documents read into their elements with libxml2's SAX2 interface (no tree
// of the library's own is built), inside the format library.
#include "core/plugin/FormatModul.h"

#include <QHash>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace domv::formatmodul {

namespace {

void initialisieren()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { xmlInitParser(); });
}

bool leer(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Bau {
    xmlParserCtxtPtr ctxt = nullptr;
    XmlDokument* d = nullptr;
    bool nurWurzel = false;
    struct Offen {
        int element;
        int letztesKind = -1;
        qsizetype textAb; // where its text begins in `text`
    };
    std::vector<Offen> offen;
    QByteArray text;                  // the texts of the open elements, one after the other
    QHash<const xmlChar*, int> namen; // names come from the parser's dictionary

    static Bau& von(void* ctx) { return *static_cast<Bau*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

    static void anfang(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar* uri, int, const xmlChar**, int,
                       int, const xmlChar**)
    {
        Bau& b = von(ctx);
        XmlDokument& d = *b.d;
        auto it = b.namen.find(name);
        if (it == b.namen.end()) {
            it = b.namen.insert(name, int(d.namen.size()));
            d.namen << QByteArray(reinterpret_cast<const char*>(name));
        }
        const int i = int(d.elemente.size());
        XmlDokument::Element e;
        e.name = *it;
        e.zeile = b.ctxt->input ? b.ctxt->input->line : 0;
        d.elemente.push_back(e);
        if (b.offen.empty()) {
            if (uri)
                d.namensraum = QString::fromUtf8(reinterpret_cast<const char*>(uri));
            if (b.nurWurzel) {
                d.gelesen = true;
                xmlStopParser(b.ctxt);
                return;
            }
        } else {
            Offen& oben = b.offen.back();
            if (oben.letztesKind < 0)
                d.elemente[size_t(oben.element)].erstesKind = i;
            else
                d.elemente[size_t(oben.letztesKind)].naechstes = i;
            oben.letztesKind = i;
        }
        b.offen.push_back({i, -1, b.text.size()});
    }

    static void ende(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Bau& b = von(ctx);
        if (b.offen.empty())
            return;
        const Offen o = b.offen.back();
        b.offen.pop_back();
        const char* t = b.text.constData() + o.textAb;
        qsizetype n = b.text.size() - o.textAb;
        while (n > 0 && leer(t[n - 1]))
            --n;
        while (n > 0 && leer(*t)) {
            ++t;
            --n;
        }
        if (n > 0) {
            XmlDokument::Element& e = b.d->elemente[size_t(o.element)];
            e.textAb = int(b.d->texte.size());
            e.textLaenge = int(n);
            b.d->texte.append(t, n);
        }
        b.text.truncate(o.textAb);
    }

    static void zeichen(void* ctx, const xmlChar* ch, int len)
    {
        Bau& b = von(ctx);
        // Text between the elements of an element of elements is not kept.
        if (!b.offen.empty() && b.offen.back().letztesKind < 0)
            b.text.append(reinterpret_cast<const char*>(ch), len);
    }

    static void stumm(void*, xmlErrorPtr) {}
};

}

XmlDokument xmlLesen(const QByteArray& dokument, bool nurWurzel)
{
    initialisieren();
    XmlDokument d;
    // Only elements and their texts: no entity is declared, resolved or loaded.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Bau::anfang;
    sax.endElementNs = &Bau::ende;
    sax.characters = &Bau::zeichen;
    sax.cdataBlock = &Bau::zeichen;
    sax.serror = &Bau::stumm;
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(dokument.constData(), int(dokument.size()));
    if (!ctxt) {
        d.zeile = 1;
        d.grund = QStringLiteral("kein XML");
        return d;
    }
    xmlSAXHandlerPtr eigener = ctxt->sax;
    ctxt->sax = &sax;
    Bau b;
    b.ctxt = ctxt;
    b.d = &d;
    b.nurWurzel = nurWurzel;
    ctxt->_private = &b;
    ctxt->userData = ctxt;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
    d.elemente.reserve(size_t(dokument.size() / 40));
    xmlParseDocument(ctxt);
    if (!nurWurzel) {
        d.gelesen = ctxt->wellFormed && !d.elemente.empty();
        if (!d.gelesen) {
            const xmlError* e = xmlCtxtGetLastError(ctxt);
            d.zeile = e && e->line > 0 ? e->line : 1;
            d.grund = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("kein XML");
        }
    } else if (!d.gelesen) {
        d.zeile = 1;
        d.grund = QStringLiteral("kein XML");
    }
    ctxt->sax = eigener;
    xmlFreeParserCtxt(ctxt);
    return d;
}

}
