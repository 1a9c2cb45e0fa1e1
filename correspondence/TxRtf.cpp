#include "core/report/RtfText.h"
#include "correspondence/TxFormate.h"

namespace domv {

// RTF of a document: the report engine's reader and writer on its four parts and its page.
namespace {
report::RtfDokument teile(const TxDokument& doc)
{
    auto& d = const_cast<TxDokument&>(doc);
    report::RtfDokument r;
    r.haupttext = d.haupttext();
    r.teil = [&d](int bit) { return d.teil(TxTeil(bit)); };
    r.kopfFuss = doc.headerFooter();
    r.seitenbreite = doc.pageWidth;
    r.seitenhoehe = doc.pageHeight;
    r.randLinks = doc.pageMarginL;
    r.randRechts = doc.pageMarginR;
    r.randOben = doc.pageMarginT;
    r.randUnten = doc.pageMarginB;
    return r;
}
}

QByteArray TxFormate::rtfSchreiben(const TxDokument& doc) { return report::rtfSchreiben(teile(doc)); }

void TxFormate::rtfLesen(TxDokument& doc, const QByteArray& daten)
{
    report::RtfDokument r = teile(doc);
    try {
        report::rtfLesen(r, daten);
    } catch (const report::RtfFehler& e) {
        throw TxFehler(e.text());
    }
    doc.setHeaderFooter(r.kopfFuss);
    doc.pageWidth = r.seitenbreite;
    doc.pageHeight = r.seitenhoehe;
    doc.pageMarginL = r.randLinks;
    doc.pageMarginR = r.randRechts;
    doc.pageMarginT = r.randOben;
    doc.pageMarginB = r.randUnten;
    doc.layoutAnpassen();
}

}
