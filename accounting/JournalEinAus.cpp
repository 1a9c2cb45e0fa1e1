#include "accounting/JournalEinAus.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

namespace domv {

QString JournalEinAus::orderBy(bool nachKonten, int sortierung)
{
    if (nachKonten) {
        switch (sortierung) {
        case kBelegNr:
            return QStringLiteral("order by AUSGABE,GROUPKNR,BELEGNR,DATUM");
        case kBetrag:
            return QStringLiteral("order by AUSGABE,GROUPKNR,BETRAG,DATUM");
        default:
            return QStringLiteral("order by AUSGABE,GROUPKNR,DATUM,BNR,BELEGNR");
        }
    }
    switch (sortierung) {
    case kBelegNr:
        return QStringLiteral("order by BELEGNR, DATUM");
    case kBetrag:
        return QStringLiteral("order by BETRAG, DATUM");
    default:
        return QStringLiteral("order by Datum, BNR, BELEGNR");
    }
}

QString JournalEinAus::layoutTyp(bool nachKonten, int seite)
{
    if (nachKonten)
        return seite == kBeide ? QStringLiteral("TJournalKontenEinAusDlg") : QStringLiteral("TJournalKontenEinoderAusDlg");
    return seite == kBeide ? QStringLiteral("TJournalEinAusDlg") : QStringLiteral("TJournalEinoderAusDlg");
}

int JournalEinAus::kontoNr(const QString& eintrag)
{
    return TVarsRoutines::KNRStrToDigits(eintrag.left(9)).toInt();
}

JournalEinAus::Summen JournalEinAus::summieren(const report::ReportRows& zeilen)
{
    Summen s;
    for (int r = 0; r < zeilen.rowCount(); ++r) {
        const double brutto = zeilen.value(r, QStringLiteral("BETRAG")).toDouble();
        const QVariant mwst = zeilen.value(r, QStringLiteral("MWST"));
        const double netto = !mwst.isNull() && mwst.toDouble() != 0 ? brutto / (1 + mwst.toDouble() / 100) : brutto;
        if (zeilen.value(r, QStringLiteral("AUSGABE")).toInt() != 0) {
            s.ausBrutto += brutto;
            s.ausNetto += netto;
        } else {
            s.einBrutto += brutto;
            s.einNetto += netto;
        }
    }
    return s;
}

QString JournalEinAus::betragText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
}

QMap<QString, QString> JournalEinAus::statusTexte(const Summen& s, int seite, const QString& g)
{
    QMap<QString, QString> t{{QStringLiteral("BETRAG_NETTO_EIN"), betragText(s.einNetto, g)},
                             {QStringLiteral("BETRAG_UST_EIN"), betragText(s.einUst(), g)},
                             {QStringLiteral("BETRAG_BRUTTO_EIN"), betragText(s.einBrutto, g)},
                             {QStringLiteral("BETRAG_NETTO_AUS"), betragText(s.ausNetto, g)},
                             {QStringLiteral("BETRAG_UST_AUS"), betragText(s.ausUst(), g)},
                             {QStringLiteral("BETRAG_BRUTTO_AUS"), betragText(s.ausBrutto, g)},
                             {QStringLiteral("BETRAG_NETTO_SALDO"), betragText(s.saldoNetto(), g)},
                             {QStringLiteral("BETRAG_UST_SALDO"), betragText(s.saldoUst(), g)},
                             {QStringLiteral("BETRAG_BRUTTO_SALDO"), betragText(s.saldoBrutto(), g)}};
    const QString suffix = seite == kEinnahmen ? QStringLiteral("_EIN") : seite == kAusgaben ? QStringLiteral("_AUS") : QStringLiteral("_SALDO");
    for (const char* n : {"BETRAG_NETTO", "BETRAG_UST", "BETRAG_BRUTTO"})
        t.insert(QString::fromLatin1(n), t.value(QString::fromLatin1(n) + suffix));
    return t;
}

report::ReportRows JournalEinAus::zeilen(Database& db, const Auswahl& a)
{
    Query q(db, QStringLiteral("select * from journal_einaus (:IONR,:EKNRVON, :EKNRBIS, :AKNRVON, :AKNRBIS,  :DTVON, :DTBIS, "
                               ":BWDATUM, :BNACHKONTEN, :ART)\n")
                    + orderBy(a.nachKonten, a.sortierung));
    q.bind({{QStringLiteral("IONR"), a.onr},
            {QStringLiteral("EKNRVON"), a.eVon},
            {QStringLiteral("EKNRBIS"), a.eBis},
            {QStringLiteral("AKNRVON"), a.aVon},
            {QStringLiteral("AKNRBIS"), a.aBis},
            {QStringLiteral("DTVON"), a.von},
            {QStringLiteral("DTBIS"), a.bis},
            {QStringLiteral("BWDATUM"), QStringLiteral("N")},
            {QStringLiteral("BNACHKONTEN"), a.nachKonten ? QStringLiteral("J") : QStringLiteral("N")},
            {QStringLiteral("ART"), a.seite}});
    q.exec();
    return report::ReportRows::fromQuery(q);
}

}
