#include "accounting/Anfangsbestand.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

Anfangsbestand::Anfangsbestand(Database& db, Buchungsschnittstelle buchungen)
    : m_db(db)
    , m_buchungen(std::move(buchungen))
{
}

double Anfangsbestand::angezeigt(double gespeichert, int klasse, bool kontoImHaben)
{
    double v = gespeichert;
    if (kontoImHaben)
        v = -v;
    if (klasse == 27)
        v = -v;
    return v + 0.0; // no "-0,00"
}

void Anfangsbestand::laden(const Konto& konto, const QDate& heute)
{
    m_konto = konto;
    m_bnr = -1;
    m_kontoImHaben = false;
    m_betrag = 0.0;
    m_datum = QDate(heute.year() - 1, 12, 31);
    Query q(m_db, QStringLiteral(
                      "select bnr, ksoll, datum, betrag from buchung where "
                      "(ONRSOLL=:ONR and KSOLL=:KNR and ONRHABEN=0 and KHABEN=98000) or "
                      "(ONRHABEN=:ONR and KHABEN=:KNR and ONRSOLL=0 and KSOLL=98000) order by bnr"));
    q.bind(QStringLiteral("ONR"), konto.onr);
    q.bind(QStringLiteral("KNR"), konto.knr);
    q.exec();
    if (!q.next())
        return;
    m_bnr = q.value(0).toInt();
    // 98000 on the debit side: the account is the credit side of the posting.
    m_kontoImHaben = q.value(1).toInt() == 98000;
    m_datum = q.value(2).toDate();
    m_betrag = angezeigt(q.value(3).toDouble(), konto.klasse, m_kontoImHaben);
}

QString Anfangsbestand::loeschFrage(const QDate& datum, double betrag, const QString& geldsymbol)
{
    return QStringLiteral("Buchung \r\rDatum:   ") + datum.toString(QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral("\r\rText:   ") + kText + QStringLiteral("\r\rBetrag:   ")
        + formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol + QStringLiteral("\r\rwirklich löschen?\r");
}

Anfangsbestand::Ergebnis Anfangsbestand::buchen(double betrag, const QDate& datum,
                                                const std::function<bool(const QString&)>& loeschenBestaetigt)
{
    const double neu = Money::Round2(betrag);
    if (neuModus()) {
        if (neu == 0.0)
            return Ergebnis::NichtGebucht;
        UnitOfWork uow(m_db);
        Buchungszeile z;
        z.ONR = m_konto.onr;
        z.KSoll = m_konto.knr;
        z.KlasseSoll = m_konto.klasse;
        z.BankNrSoll = m_konto.klasse == 20 ? m_konto.bankNr : -1;
        z.KHaben = 98000;
        z.KlasseHaben = 30;
        z.Datum = z.WDatum = datum;
        z.Betrag = angezeigt(neu, m_konto.klasse, false);
        z.Text = kText;
        m_bnr = m_buchungen.InsertBuchung(z);
        uow.commit();
        m_betrag = neu;
        m_datum = datum;
        return Ergebnis::Gebucht;
    }
    if (neu == Money::Round2(m_betrag) && datum == m_datum)
        return Ergebnis::Unveraendert;
    if (neu != 0.0 || m_betrag == 0.0) {
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("update buchung set Betrag=:BETRAG, Datum=:DATUM, WDATUM=:DATUM2 where BNR=:BNR"),
                     {{QStringLiteral("BETRAG"), angezeigt(neu, m_konto.klasse, m_kontoImHaben)},
                      {QStringLiteral("DATUM"), datum},
                      {QStringLiteral("DATUM2"), datum},
                      {QStringLiteral("BNR"), m_bnr}});
        uow.commit();
        m_betrag = neu;
        m_datum = datum;
        return Ergebnis::Geaendert;
    }
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    if (!loeschenBestaetigt || !loeschenBestaetigt(loeschFrage(m_datum, m_betrag, geld)))
        return Ergebnis::Behalten;
    UnitOfWork uow(m_db);
    m_buchungen.BuchungLoeschen(m_bnr, angezeigt(m_betrag, m_konto.klasse, m_kontoImHaben));
    uow.commit();
    m_bnr = -1;
    m_betrag = 0.0;
    return Ergebnis::Geloescht;
}

}
