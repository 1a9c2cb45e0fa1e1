#include "receivables/Zahlungsterminlauf.h"

#include "accounting/Buchungsroutinen.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Personenbank.h"
#include "receivables/Zahlungstermine.h"

namespace domv {

const QString Zahlungsterminlauf::kMsgKeineOffenen = QStringLiteral("Keine offene Posten im ausgewählten Zeitraum");
const QString Zahlungsterminlauf::kFrageDrucken =
    QStringLiteral("Sie möchten Überweisungen drucken. Bitte legen Sie die Überweisungsvorlagen in Ihren Drucker ein.");

namespace {

int klasse(int uart)
{
    switch (uart) {
    case 1:
        return 62;
    case 3:
        return 60;
    case 4:
        return 27;
    default:
        return 71;
    }
}

}

Zahlungsterminlauf::Zahlungsterminlauf(Database& db, Buchungsroutinen& routinen)
    : m_db(db)
    , m_routinen(routinen)
{
}

QString Zahlungsterminlauf::fehlerMeldung(const QString& text)
{
    return QStringLiteral("Zahlungstermin \"") + text
         + QStringLiteral("\" kann nicht sollgestellt werden. Bitte Zahlungstermin bearbeiten und einen Lieferanten auswählen.");
}

QString Zahlungsterminlauf::abschluss(const Ergebnis& e)
{
    QString s = QStringLiteral("Offene Posten/Überweisungen wurden erstellt.");
    if (e.ruecklage)
        s += QStringLiteral(" Rücklagekonto gebucht.");
    if (!e.nichtGebucht.isEmpty())
        s += QStringLiteral("\r\rNicht gebucht (keine Rücklagenposition zum Konto oder kein zweites Bankkonto für Lastschriften "
                            "im Haus), bleiben offen:\r")
           + e.nichtGebucht.join(u'\r');
    if (!e.ohneAuftrag.isEmpty())
        s += QStringLiteral("\r\rOhne Überweisung (Bankkonto des Auftraggebers unvollständig):\r") + e.ohneAuftrag.join(u'\r');
    return s;
}

int Zahlungsterminlauf::buchen(int ztnr, Ergebnis& e)
{
    const Zahlungstermin z = Zahlungstermine::lesen(m_db, ztnr);
    const QDate datum = z.faellig;
    auto zeile = [&](const Zahlungstermin& t, int art) {
        Buchungszeile b;
        b.ONR = t.haus;
        b.KSoll = t.konto;
        b.KHaben = t.liefnr;
        b.KlasseSoll = 1;
        b.KlasseHaben = klasse(art);
        b.Betrag = t.betrag;
        b.Mwst = t.mwst;
        b.Datum = datum;
        b.WDatum = datum;
        b.Text = t.text;
        b.Art = 7;
        b.LastBank = t.gkonto;
        return b;
    };
    if (z.splitnr != -1) {
        const QList<Zahlungstermin> g = Zahlungstermine::gruppe(m_db, z.splitnr);
        SplitZustand sp;
        sp.SplitStatus = 1;
        for (const Zahlungstermin& t : g)
            sp.VZBetraege[0] += t.betrag;
        int erste = -1;
        int opnr = -1;
        for (const Zahlungstermin& t : g) {
            Buchungszeile b = zeile(t, z.uart == 4 ? 2 : z.uart);
            b.OPNR = opnr;
            const int bnr = m_routinen.InsertBuchung(b, &sp);
            if (bnr == -1)
                return -1;
            if (erste == -1) {
                erste = bnr;
                opnr = b.OPNR;
            }
        }
        return erste;
    }
    if (z.uart != 4) {
        Buchungszeile b = zeile(z, z.uart);
        return m_routinen.InsertBuchung(b);
    }
    // A reserve payment: allocation to the reserve, then bank to reserve stock account.
    const QVariant knrp = m_db.scalar(QStringLiteral("select KNRP from RUECKPOS where KZUF=:KZUF and ONR=:ONR"),
                                      {{QStringLiteral("KZUF"), z.konto}, {QStringLiteral("ONR"), z.haus}});
    Query bank(m_db, QStringLiteral("select KNR, BANKNR from KONTEN where ONR=:IONR and BANKNR in "
                                    "(select LEVBANKNR2 from OBJEKTE where ONR=:IONR)"));
    bank.bind(QStringLiteral("IONR"), z.haus);
    bank.exec();
    if (knrp.isNull() || !knrp.isValid() || !bank.next()) {
        e.nichtGebucht << z.text;
        return 0;
    }
    Buchungszeile b1 = zeile(z, 4);
    b1.KHaben = knrp.toInt();
    b1.Art = 1;
    b1.LastBank = -1;
    if (m_routinen.InsertBuchung(b1) == -1)
        return -1;
    Buchungszeile b2;
    b2.ONR = z.haus;
    b2.KSoll = z.liefnr;
    b2.KlasseSoll = 22;
    b2.KHaben = bank.value(0).toInt();
    b2.KlasseHaben = 20;
    b2.BankNrHaben = bank.value(1).toInt();
    b2.Betrag = z.betrag;
    b2.Mwst = 0.0;
    b2.Datum = datum;
    b2.WDatum = datum;
    b2.Text = z.text;
    b2.Art = 1;
    const int bnr = m_routinen.InsertBuchung(b2);
    e.ruecklage = bnr != -1;
    return bnr;
}

bool Zahlungsterminlauf::auftrag(int ztnr, int bnr, Ergebnis& e)
{
    const Zahlungstermin z = Zahlungstermine::lesen(m_db, ztnr);
    if (!z.sollUeb)
        return false;
    Query zahler(m_db, QStringLiteral("select INHABER, KONTO, BLZ, BEZEICHNUNG, BIC, IBAN from BANKEN where NR=:NR"));
    zahler.bind(QStringLiteral("NR"), z.gkonto);
    zahler.exec();
    const bool gefunden = zahler.next();
    const QString schluessel = gefunden ? zahler.value(sepa ? 5 : 1).toString().trimmed() : QString();
    if (schluessel.isEmpty()) {
        e.ohneAuftrag << z.text;
        return false;
    }
    double betrag = z.betrag;
    if (z.splitnr != -1) {
        betrag = 0.0;
        for (const Zahlungstermin& t : Zahlungstermine::gruppe(m_db, z.splitnr))
            betrag += t.betrag;
    }
    Personenbank empf;
    LoadPersonBank(m_db, z.uart, z.haus, z.uart == 4 ? z.rlaknr : z.liefnr, empf);
    const int anr = int(m_db.genId(QStringLiteral("AUFTRAG_ANR_GEN")));
    auto t = [&zahler](int i, int n) { return zahler.value(i).toString().trimmed().left(n); };
    m_db.execute(QStringLiteral("insert into AUFTRAG (ANR, DATUM, AGEBER, AGEBERKONTO, AGEBERBANK, AGEBERBLZ, AGEBERBIC, AGEBERIBAN, "
                                "EMPF, EMPFBANK, EMPFKONTO, EMPFBLZ, EMPFBIC, EMPFIBAN, BETRAG, VZWECK1, VZWECK2, BANKNR, AART, ONR, "
                                "KNR, OP, WSYMBOL, DRUCKEN) values (:ANR, :DATUM, :AGEBER, :AGEBERKONTO, :AGEBERBANK, :AGEBERBLZ, "
                                ":AGEBERBIC, :AGEBERIBAN, :EMPF, :EMPFBANK, :EMPFKONTO, :EMPFBLZ, :EMPFBIC, :EMPFIBAN, :BETRAG, "
                                ":VZWECK1, :VZWECK2, :BANKNR, 1, :ONR, :KNR, :OP, :WSYMBOL, 'J')"),
                 {{QStringLiteral("ANR"), anr},
                  {QStringLiteral("DATUM"), heute},
                  {QStringLiteral("AGEBER"), t(0, 50)},
                  {QStringLiteral("AGEBERKONTO"), t(1, 16)},
                  {QStringLiteral("AGEBERBLZ"), t(2, 10)},
                  {QStringLiteral("AGEBERBANK"), t(3, 50)},
                  {QStringLiteral("AGEBERBIC"), t(4, 11)},
                  {QStringLiteral("AGEBERIBAN"), t(5, 34)},
                  {QStringLiteral("EMPF"), empf.inhaber.left(50)},
                  {QStringLiteral("EMPFBANK"), empf.bank.left(50)},
                  {QStringLiteral("EMPFKONTO"), empf.konto.left(16)},
                  {QStringLiteral("EMPFBLZ"), empf.blz.left(10)},
                  {QStringLiteral("EMPFBIC"), empf.bic.left(11)},
                  {QStringLiteral("EMPFIBAN"), empf.iban.left(34)},
                  {QStringLiteral("BETRAG"), betrag},
                  {QStringLiteral("VZWECK1"), z.vzweck1.left(27)},
                  {QStringLiteral("VZWECK2"), z.vzweck2.left(27)},
                  {QStringLiteral("BANKNR"), z.gkonto},
                  {QStringLiteral("ONR"), z.haus},
                  {QStringLiteral("KNR"), z.uart == 4 ? z.rlaknr : z.konto},
                  {QStringLiteral("OP"), bnr},
                  {QStringLiteral("WSYMBOL"), geldsymbol == QStringLiteral("€") ? QStringLiteral("EUR") : geldsymbol.left(5)}});
    e.auftraege << anr;
    return true;
}

Zahlungsterminlauf::Ergebnis Zahlungsterminlauf::ausfuehren(const QList<int>& ztnrs)
{
    if (!heute.isValid())
        heute = QDate::currentDate();
    Ergebnis e;
    UnitOfWork lauf(m_db);
    for (int ztnr : ztnrs) {
        const Zahlungstermin z = Zahlungstermine::lesen(m_db, ztnr);
        if (z.ztnr == -1 || z.erzeugt.isValid())
            continue;
        UnitOfWork termin(m_db);
        try {
            const int bnr = buchen(ztnr, e);
            if (bnr == -1) {
                e.abgebrochen = true;
                break; // the savepoint undoes this date's postings
            }
            if (bnr == 0)
                continue; // a reserve date that cannot be posted stays open
            if (z.uart != 4)
                e.ruecklage = false;
            m_db.execute(QStringLiteral("update HDBUCH set BNR=:BNR where ZTNR=:ZTNR"),
                         {{QStringLiteral("BNR"), bnr}, {QStringLiteral("ZTNR"), ztnr}});
            m_db.execute(QStringLiteral("update ZTERMIN set ERZEUGT=:HEUTE where ZTNR=:ZTNR or SPLITNR=:ZTNR"),
                         {{QStringLiteral("HEUTE"), heute}, {QStringLiteral("ZTNR"), ztnr}});
            auftrag(ztnr, bnr, e);
            termin.commit();
            e.erzeugt << ztnr;
        } catch (const DbError& x) {
            e.fehler = fehlerMeldung(z.text);
            e.fehlerUrsache = x.message();
            e.fehlerZtnr = ztnr;
            if (x.isConnectionLost())
                throw;
            break;
        }
    }
    lauf.commit();
    return e;
}

}
