#pragma once
// Statements in camt form as a German bank writes them (version 08, the
// elements in the schema's order), for the tests of the import.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>
#include <optional>

namespace domv::test {

struct CamtPosten {
    double betrag = 0.0;
    QString endToEndId, mandat, glaeubigerId;
    QString name, iban, bic; // the other party
    QString zweck;
    QString rueckgabegrund;
    QString eigenerName, eigeneIban; // the administered account's side, when the bank names it
};

struct CamtBuchung {
    double betrag = 0.0;
    bool haben = true;
    QDate datum;
    QString referenz;      // AcctSvcrRef
    QString code;          // "NTRF+166+..."
    QString buchungstext;  // AddtlNtryInf
    int anzahl = 0;        // Btch/NbOfTxs; 0: no Btch
    QString sammler;       // Btch/PmtInfId
    QString status = QStringLiteral("BOOK");
    QList<CamtPosten> posten;
};

struct CamtSaldo {
    double betrag = 0.0;
    QDate datum;
};

// kind 52, 53 or 54; a notification has no balances.
inline QByteArray camtDokument(int art, const QString& iban, const QString& nummer, const QList<CamtBuchung>& buchungen,
                               std::optional<CamtSaldo> anfang = {}, std::optional<CamtSaldo> schluss = {})
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Document"));
    x.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.0%1.001.08").arg(art));
    x.writeStartElement(art == 52 ? QStringLiteral("BkToCstmrAcctRpt") : art == 53 ? QStringLiteral("BkToCstmrStmt")
                                                                                 : QStringLiteral("BkToCstmrDbtCdtNtfctn"));
    const auto blatt = [&](const QString& name, const QString& text) { x.writeTextElement(name, text); };
    const auto betrag = [&](const QString& name, double b) {
        x.writeStartElement(name);
        x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        x.writeCharacters(QString::number(b, 'f', 2));
        x.writeEndElement();
    };
    const auto datum = [&](const QString& name, const QDate& d) {
        x.writeStartElement(name);
        blatt(QStringLiteral("Dt"), d.toString(Qt::ISODate));
        x.writeEndElement();
    };
    x.writeStartElement(QStringLiteral("GrpHdr"));
    blatt(QStringLiteral("MsgId"), QStringLiteral("MSG-") + nummer);
    blatt(QStringLiteral("CreDtTm"), QStringLiteral("2024-06-07T20:00:00"));
    x.writeEndElement();
    x.writeStartElement(art == 52 ? QStringLiteral("Rpt") : art == 53 ? QStringLiteral("Stmt") : QStringLiteral("Ntfctn"));
    blatt(QStringLiteral("Id"), QStringLiteral("ID-") + nummer);
    blatt(QStringLiteral("ElctrncSeqNb"), nummer);
    blatt(QStringLiteral("CreDtTm"), QStringLiteral("2024-06-07T20:00:00"));
    x.writeStartElement(QStringLiteral("Acct"));
    x.writeStartElement(QStringLiteral("Id"));
    blatt(QStringLiteral("IBAN"), iban);
    x.writeEndElement();
    blatt(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    x.writeEndElement();
    const auto saldo = [&](const char* typ, const CamtSaldo& s) {
        x.writeStartElement(QStringLiteral("Bal"));
        x.writeStartElement(QStringLiteral("Tp"));
        x.writeStartElement(QStringLiteral("CdOrPrtry"));
        blatt(QStringLiteral("Cd"), QLatin1String(typ));
        x.writeEndElement();
        x.writeEndElement();
        betrag(QStringLiteral("Amt"), std::abs(s.betrag));
        blatt(QStringLiteral("CdtDbtInd"), s.betrag < 0 ? QStringLiteral("DBIT") : QStringLiteral("CRDT"));
        datum(QStringLiteral("Dt"), s.datum);
        x.writeEndElement();
    };
    if (anfang)
        saldo("PRCD", *anfang);
    if (schluss)
        saldo("CLBD", *schluss);
    for (const CamtBuchung& b : buchungen) {
        const QString richtung = b.haben ? QStringLiteral("CRDT") : QStringLiteral("DBIT");
        x.writeStartElement(QStringLiteral("Ntry"));
        betrag(QStringLiteral("Amt"), b.betrag);
        blatt(QStringLiteral("CdtDbtInd"), richtung);
        x.writeStartElement(QStringLiteral("Sts"));
        blatt(QStringLiteral("Cd"), b.status);
        x.writeEndElement();
        datum(QStringLiteral("BookgDt"), b.datum);
        datum(QStringLiteral("ValDt"), b.datum);
        if (!b.referenz.isEmpty())
            blatt(QStringLiteral("AcctSvcrRef"), b.referenz);
        x.writeStartElement(QStringLiteral("BkTxCd"));
        if (!b.code.isEmpty()) {
            x.writeStartElement(QStringLiteral("Prtry"));
            blatt(QStringLiteral("Cd"), b.code);
            blatt(QStringLiteral("Issr"), QStringLiteral("DK"));
            x.writeEndElement();
        }
        x.writeEndElement();
        if (b.anzahl > 0 || !b.posten.isEmpty()) {
            x.writeStartElement(QStringLiteral("NtryDtls"));
            if (b.anzahl > 0) {
                x.writeStartElement(QStringLiteral("Btch"));
                if (!b.sammler.isEmpty())
                    blatt(QStringLiteral("PmtInfId"), b.sammler);
                blatt(QStringLiteral("NbOfTxs"), QString::number(b.anzahl));
                x.writeEndElement();
            }
            for (const CamtPosten& p : b.posten) {
                x.writeStartElement(QStringLiteral("TxDtls"));
                x.writeStartElement(QStringLiteral("Refs"));
                if (!b.sammler.isEmpty())
                    blatt(QStringLiteral("PmtInfId"), b.sammler);
                blatt(QStringLiteral("EndToEndId"), p.endToEndId.isEmpty() ? QStringLiteral("NOTPROVIDED") : p.endToEndId);
                if (!p.mandat.isEmpty())
                    blatt(QStringLiteral("MndtId"), p.mandat);
                x.writeEndElement();
                betrag(QStringLiteral("Amt"), p.betrag);
                blatt(QStringLiteral("CdtDbtInd"), richtung);
                // The debtor of a collection or its return is the other party; of a
                // transfer the payer.
                const bool einzug = !p.mandat.isEmpty();
                const auto seite = [&](const char* wer, const QString& name, const QString& iban, const QString& id) {
                    if (name.isEmpty() && iban.isEmpty() && id.isEmpty())
                        return;
                    x.writeStartElement(QLatin1String(wer));
                    x.writeStartElement(QStringLiteral("Pty"));
                    if (!name.isEmpty())
                        blatt(QStringLiteral("Nm"), name);
                    if (!id.isEmpty()) {
                        x.writeStartElement(QStringLiteral("Id"));
                        x.writeStartElement(QStringLiteral("PrvtId"));
                        x.writeStartElement(QStringLiteral("Othr"));
                        blatt(QStringLiteral("Id"), id);
                        x.writeStartElement(QStringLiteral("SchmeNm"));
                        blatt(QStringLiteral("Prtry"), QStringLiteral("SEPA"));
                        x.writeEndElement();
                        x.writeEndElement();
                        x.writeEndElement();
                        x.writeEndElement();
                    }
                    x.writeEndElement();
                    x.writeEndElement();
                    if (!iban.isEmpty()) {
                        x.writeStartElement(QLatin1String(wer) + QStringLiteral("Acct"));
                        x.writeStartElement(QStringLiteral("Id"));
                        blatt(QStringLiteral("IBAN"), iban);
                        x.writeEndElement();
                        x.writeEndElement();
                    }
                };
                x.writeStartElement(QStringLiteral("RltdPties"));
                if (einzug || b.haben) {
                    seite("Dbtr", p.name, p.iban, {});
                    seite("Cdtr", p.eigenerName, p.eigeneIban, p.glaeubigerId);
                } else {
                    seite("Dbtr", p.eigenerName, p.eigeneIban, {});
                    seite("Cdtr", p.name, p.iban, {});
                }
                x.writeEndElement();
                if (!p.bic.isEmpty()) {
                    x.writeStartElement(QStringLiteral("RltdAgts"));
                    x.writeStartElement(einzug || b.haben ? QStringLiteral("DbtrAgt") : QStringLiteral("CdtrAgt"));
                    x.writeStartElement(QStringLiteral("FinInstnId"));
                    blatt(QStringLiteral("BICFI"), p.bic);
                    x.writeEndElement();
                    x.writeEndElement();
                    x.writeEndElement();
                }
                if (!p.zweck.isEmpty()) {
                    x.writeStartElement(QStringLiteral("RmtInf"));
                    blatt(QStringLiteral("Ustrd"), p.zweck);
                    x.writeEndElement();
                }
                if (!p.rueckgabegrund.isEmpty()) {
                    x.writeStartElement(QStringLiteral("RtrInf"));
                    x.writeStartElement(QStringLiteral("Rsn"));
                    blatt(QStringLiteral("Cd"), p.rueckgabegrund);
                    x.writeEndElement();
                    x.writeEndElement();
                }
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        if (!b.buchungstext.isEmpty())
            blatt(QStringLiteral("AddtlNtryInf"), b.buchungstext);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

}
