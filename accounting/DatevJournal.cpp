#include "accounting/DatevJournal.h"
#include "core/DisplayFormat.h"
#include "core/FileWrite.h"
#include "core/db/Win1252.h"
#include "core/db/Database.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace domv {

const QString DatevJournal::kMsgKeineKonten = QStringLiteral(
    "DATEV-Export nicht möglich. Keine DATEV-Konten vorhanden (siehe Haus-Kontenrahmen-Konten-Bearbeiten-DATEV-Konto).");

namespace {

const QString kBuchungen = QStringLiteral(
    "select DATUM, BELEGNR, KSOLL, KHABEN, KSTRSOLL, KSTRHABEN, TEXT, BETRAG as UMSATZ, MWST, ONRSOLL, ONRHABEN, "
    "ARTSOLL, ARTHABEN, OPNR, BNR, OPBETRAG from BUCHUNG ");
const QString kZeitraum = QStringLiteral("where (DATUM>=:D1 and DATUM<=:D2) and BETRAG<>0 ");
// The 10-day rule of cash accounting: a payment made in the last days of the
// period for a later value date belongs to the next period; one made in the
// first eleven days after it for a value date inside it belongs to this one.
const QString kZehnTage = QStringLiteral(
    "where (DATUM>=:D1 and DATUM<=:D2) and BETRAG<>0 "
    "and not (DATUM>=:X and coalesce(WDATUM, DATUM)>:E) "
    "and (DATUM<=:E or coalesce(WDATUM, DATUM)<=:E) ");
const QString kHaus = QStringLiteral("and ((ONRSOLL=:H) or (ONRHABEN=:H)) order by DATUM, BNR");

QString str(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}

DatevJournal::DatevJournal(Database& db)
    : m_db(db)
{
}

bool DatevJournal::laden(const DatevMandant& m, const QDate& von, const QDate& bis, bool zehnTageRegel)
{
    m_zeilen.clear();
    m_konflikte.clear();
    m_summe = 0;
    m_von = von;
    m_bis = zehnTageRegel ? bis.addDays(11) : bis;

    QHash<int, bool> chart; // DATEV number -> tax key exported
    {
        Query q(m_db, QStringLiteral("select KNR, STEXP from DATEVS04 order by KNR"));
        q.exec();
        while (q.next())
            chart.insert(q.value(0).toInt(), !q.isNull(1) && q.value(1).toString().trimmed() != QLatin1String("N"));
    }
    if (chart.isEmpty())
        return false;
    auto chartSteuer = [&chart](int knr) { return chart.value(knr, false); };

    Query konten(m_db, QStringLiteral("select ONR, KNR, IFREI1, DATEVKNR from KONTEN "
                                      "where (ONR=:H or ONR=0) and DATEVKNR is not null order by KNR"));
    Query buchungen(m_db, kBuchungen + (zehnTageRegel ? kZehnTage : kZeitraum) + kHaus);
    for (const int h : m.haeuser()) {
        QHash<int, int> datev; // house account -> DATEV account, first link wins
        QSet<int> gemischt;
        konten.bind(QStringLiteral("H"), h);
        konten.exec();
        while (konten.next()) {
            const int knr = konten.value(1).toInt();
            if (!datev.contains(knr))
                datev.insert(knr, konten.value(3).toInt());
            if (konten.value(2).toInt() == 2)
                gemischt.insert(knr);
        }
        konten.close();
        auto istGemischt = [&gemischt](int knr) { return gemischt.contains(knr); };

        buchungen.bind(QStringLiteral("D1"), von);
        buchungen.bind(QStringLiteral("D2"), m_bis);
        if (zehnTageRegel) {
            buchungen.bind(QStringLiteral("X"), bis.addDays(-9));
            buchungen.bind(QStringLiteral("E"), bis);
        }
        buchungen.bind(QStringLiteral("H"), h);
        buchungen.exec();
        while (buchungen.next()) {
            DatevJournalZeile z;
            z.kSoll = buchungen.value(2).toInt();
            z.kHaben = buchungen.value(3).toInt();
            z.konto = datev.value(z.kSoll, -1);
            z.gegenkonto = datev.value(z.kHaben, -1);
            if (z.konto <= 0 || z.gegenkonto <= 0)
                continue;
            z.datum = buchungen.value(0).toDate();
            z.belegNr = buchungen.value(1);
            z.kStrSoll = str(buchungen.value(4));
            z.kStrHaben = str(buchungen.value(5));
            z.text = str(buchungen.value(6));
            z.umsatz = buchungen.value(7).toDouble();
            z.mwst = buchungen.value(8);
            z.onrSoll = buchungen.value(9).toInt();
            z.onrHaben = buchungen.value(10).toInt();
            z.artSoll = buchungen.value(11).toInt();
            z.artHaben = buchungen.value(12).toInt();
            z.opNr = buchungen.value(13);
            z.bnr = buchungen.value(14).toInt();
            z.opBetrag = buchungen.value(15);
            z.vorzeichen = z.umsatz > 0 ? QStringLiteral("+") : QStringLiteral("-");
            z.textExp = exportText(z, m.onrText);
            z.stSatz = steuerschluessel(z, chartSteuer, istGemischt);
            z.belegfeld1 = belegfeld(z);
            m_summe += z.vorzeichen == QLatin1String("+") ? std::fabs(z.umsatz) : -std::fabs(z.umsatz);
            if (z.konto == z.gegenkonto)
                m_konflikte << konfliktZeile(z);
            m_zeilen.push_back(std::move(z));
        }
        buchungen.close();
    }
    return true;
}

QString DatevJournal::exportText(const DatevJournalZeile& z, bool onrText, int laenge)
{
    if (!onrText)
        return z.text.left(laenge);
    const bool haben = z.artSoll == 22;
    const int onr = haben ? z.onrHaben : z.onrSoll;
    const QString konto = haben ? z.kStrHaben : z.kStrSoll;
    const QString prefix = onr == 0 ? konto : QStringLiteral("%1-").arg(onr, 3, 10, QLatin1Char('0')) + konto;
    return (prefix + u' ' + z.text).left(laenge);
}

QString DatevJournal::belegfeld(const DatevJournalZeile& z)
{
    QString beleg = str(z.belegNr);
    if (z.opNr.isNull())
        return beleg;
    auto belegVon = [this](const QString& sql, const QString& param, const QVariant& wert) {
        Query& q = m_db.prepared(sql);
        q.bind(param, wert);
        q.exec();
        QVariant v;
        if (q.next())
            v = q.value(1);
        q.close();
        return v;
    };
    const QString kOP = QStringLiteral("select BNR, BELEGNR from BUCHUNG where BNR=:BNR");
    const QString kZahlung = QStringLiteral("select BNR, BELEGNR from BUCHUNG where OPNR=:OPNR and OPBETRAG is null order by BNR");
    if (z.opBetrag.isNull()) {
        // A payment: the voucher of the debit position it settles.
        const QVariant v = belegVon(kOP, QStringLiteral("BNR"), z.opNr);
        if (!v.isNull())
            beleg = v.toString();
    } else if (z.belegNr.isNull()) {
        // A debit position without voucher: the voucher of its payment, or of its own debit position.
        const QVariant v = belegVon(kZahlung, QStringLiteral("OPNR"), z.opNr);
        if (!v.isNull())
            beleg = v.toString();
        else if (z.bnr != z.opNr.toInt()) {
            const QVariant op = belegVon(kOP, QStringLiteral("BNR"), z.opNr);
            if (!op.isNull())
                beleg = op.toString();
        }
    }
    return beleg;
}

QString DatevJournal::konfliktZeile(const DatevJournalZeile& z)
{
    return QStringLiteral("Konto Soll: DATEV ") + QString::number(z.konto) + QStringLiteral(" (Domvira Haus ")
        + QString::number(z.onrSoll) + QStringLiteral(" Konto ") + z.kStrSoll + QStringLiteral(")")
        + QStringLiteral("  Konto Haben: DATEV ") + QString::number(z.gegenkonto) + QStringLiteral(" (Domvira Haus ")
        + QString::number(z.onrHaben) + QStringLiteral(" Konto ") + z.kStrHaben + QStringLiteral(")");
}

QString DatevJournal::konfliktMeldung(const QStringList& zeilen)
{
    return QStringLiteral("Fehler bei der Zuordnung der DATEV-Konten. Konto und Gegenkonto darf nicht gleich sein.\n"
                          "Sie haben Domvira Konten unterschiedlicher Kontenklassen das selbe DATEV-Konto zugeordnet.\n"
                          "Export nicht möglich, da Ergebnis fehlerhaft. Bitte DATEV-Kontozuordnung ändern:\n\n")
        + zeilen.join(u'\n');
}

QString DatevJournal::statusText(int anzahl, double summe, const QString& geldsymbol)
{
    return QStringLiteral("Anzahl der Datensätze: ") + QString::number(anzahl) + QStringLiteral(" - Mandantensumme:   ")
        + formatFloat(QStringLiteral("#,##0.00 "), summe) + geldsymbol + QStringLiteral("          ");
}

QStringList DatevJournal::spalten()
{
    return {QStringLiteral("DATUM"), QStringLiteral("Konto"), QStringLiteral("Belegfeld 1"), QStringLiteral("Gegenkonto"),
            QStringLiteral("Text"), QStringLiteral("VZ"), QStringLiteral("Umsatz"), QStringLiteral("StSatz")};
}

QStringList DatevJournal::anzeige(const DatevJournalZeile& z, const QString& geldsymbol)
{
    return {z.datum.toString(QStringLiteral("dd.MM.yyyy")), QString::number(z.konto), z.belegfeld1, QString::number(z.gegenkonto),
            z.textExp, z.vorzeichen, formatFloat(QStringLiteral("#,##0.00 ") + geldsymbol, z.umsatz), z.stSatz};
}

QByteArray DatevJournal::csv(const std::vector<DatevJournalZeile>& zeilen, const QString& geldsymbol)
{
    auto zeile = [](const QStringList& werte) {
        QStringList q;
        for (QString w : werte)
            q << u'"' + w.replace(u'"', QStringLiteral("\"\"")) + u'"';
        return win1252::encode(q.join(u',')) + "\r\n";
    };
    QByteArray out = zeile(spalten());
    for (const DatevJournalZeile& z : zeilen)
        out += zeile(anzeige(z, geldsymbol));
    return out;
}

QString DatevJournal::csvSchreiben(const QString& ordner, const std::vector<DatevJournalZeile>& zeilen, const QString& geldsymbol)
{
    const QString pfad = (ordner.endsWith(u'/') ? ordner : ordner + u'/') + QStringLiteral("DATEV_EXPORT.CSV");
    QString fehler;
    if (!FileWrite::replaceFile(pfad, csv(zeilen, geldsymbol), &fehler))
        return fehler;
    return {};
}

}
