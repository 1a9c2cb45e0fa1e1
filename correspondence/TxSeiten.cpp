#include "correspondence/TxSeiten.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "correspondence/TxFormate.h"

namespace domv {

namespace {
constexpr double tw = TxDokument::kTwipsProPunkt;
}

QSizeF TxSeiten::seitenGroesse(const TxDokument& doc)
{
    return {doc.pageWidth / tw, doc.pageHeight / tw};
}

TxTeil TxSeiten::kopfteil(const TxDokument& doc, int seite)
{
    if (seite == 0 && (doc.headerFooter() & 2))
        return TxTeil::ErsteKopfzeile;
    if (doc.headerFooter() & 1)
        return TxTeil::Kopfzeile;
    return TxTeil::Haupttext;
}

QRectF TxSeiten::bereich(TxDokument& doc, TxTeil teil, int seite)
{
    const double links = doc.pageMarginL / tw;
    const QSizeF inhalt = doc.seitenInhalt();
    switch (teil) {
    case TxTeil::Haupttext: return {links, doc.pageMarginT / tw, inhalt.width(), inhalt.height()};
    case TxTeil::Kopfzeile:
    case TxTeil::ErsteKopfzeile: {
        // the header stands in the top margin, half an inch from the edge at most
        const double oben = std::min(36.0, doc.pageMarginT / tw / 2);
        return {links, oben, inhalt.width(), std::max(0.0, doc.pageMarginT / tw - oben)};
    }
    case TxTeil::Fusszeile: {
        const double hoehe = doc.teil(TxTeil::Fusszeile)->size().height();
        const double unten = std::min(36.0, doc.pageMarginB / tw / 2);
        return {links, doc.pageHeight / tw - unten - hoehe, inhalt.width(), hoehe};
    }
    }
    Q_UNUSED(seite);
    return {};
}

void TxSeiten::zeichnen(TxDokument& doc, int seite, QPainter& painter, double punktGroesse, int zoom,
                        int cursorPos, TxTeil cursorTeil, int auswahlAnfang, int auswahlEnde)
{
    doc.layoutAnpassen();
    const QSizeF seitenmass = seitenGroesse(doc);
    painter.save();
    painter.scale(punktGroesse * zoom / 100.0, punktGroesse * zoom / 100.0);
    painter.setClipRect(QRectF(QPointF(0, 0), seitenmass));

    auto teilZeichnen = [&](TxTeil teil, const QRectF& ort, double versatz) {
        QTextDocument* t = doc.teil(teil);
        painter.save();
        painter.translate(ort.topLeft());
        painter.setClipRect(QRectF(0, 0, ort.width() + 1, ort.height()), Qt::IntersectClip);
        painter.translate(0, -versatz);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, versatz, ort.width() + 1, ort.height());
        ctx.cursorPosition = teil == cursorTeil ? cursorPos : -1;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        if (teil == cursorTeil && auswahlAnfang >= 0 && auswahlEnde > auswahlAnfang) {
            QAbstractTextDocumentLayout::Selection auswahl;
            auswahl.cursor = QTextCursor(t);
            auswahl.cursor.setPosition(auswahlAnfang);
            auswahl.cursor.setPosition(auswahlEnde, QTextCursor::KeepAnchor);
            auswahl.format.setBackground(QColor(0x33, 0x66, 0xCC));
            auswahl.format.setForeground(Qt::white);
            ctx.selections.append(auswahl);
        }
        t->documentLayout()->draw(&painter, ctx);
        painter.restore();
    };

    const TxTeil kopf = kopfteil(doc, seite);
    if (kopf != TxTeil::Haupttext)
        teilZeichnen(kopf, bereich(doc, kopf, seite), 0);
    if (doc.headerFooter() & 4)
        teilZeichnen(TxTeil::Fusszeile, bereich(doc, TxTeil::Fusszeile, seite), 0);
    const QRectF inhalt = bereich(doc, TxTeil::Haupttext, seite);
    teilZeichnen(TxTeil::Haupttext, inhalt, seite * inhalt.height());
    painter.restore();
}

QByteArray TxSeiten::pdf(TxDokument& doc)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&puffer);
    writer.setCreator(QStringLiteral("Domvira"));
    writer.setPageSize(QPageSize(seitenGroesse(doc), QPageSize::Point, {}, QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    const int seiten = doc.seitenzahl();
    QPainter painter;
    if (!painter.begin(&writer))
        throw TxFehler(QStringLiteral("Die PDF-Datei konnte nicht erstellt werden."));
    for (int s = 0; s < seiten; ++s) {
        if (s > 0)
            writer.newPage();
        zeichnen(doc, s, painter, 1200.0 / 72.0, 100);
    }
    painter.end();
    return daten;
}

QByteArray TxFormate::pdfSchreiben(TxDokument& doc)
{
    return TxSeiten::pdf(doc);
}

}
