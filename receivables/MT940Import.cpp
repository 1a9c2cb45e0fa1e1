#include "receivables/MT940Import.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QMap>

namespace domv {

namespace {

// Trimmed and cut to the width of its column.
QString spalte(const QString& text, int breite)
{
    return text.trimmed().left(breite).trimmed();
}

QVariant text(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

}

struct MT940Import::Zeile {
    QDate datum;
    double betrag = 0.0;
    QString sh, verwBlz, verwKonto, name, zweck, umsInfo, kundeBlz, kundeKonto;
    int gvc = 0;
    int bank = 0;
    QString schluessel() const
    {
        return MT940::DublettenSchluessel(betrag, datum, sh, verwBlz, verwKonto, name, zweck, kundeBlz, kundeKonto);
    }
};

MT940Import::MT940Import(Database& db, QHash<QString, int> banken, int land, const QDate& heute)
    : m_db(db)
    , m_banken(std::move(banken))
    , m_land(land)
    , m_heute(heute)
{
}

void MT940Import::dublettenLaden(const QDate& ab)
{
    m_dubletten.clear();
    Query q(m_db, QStringLiteral("select BETRAG, DATUM, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, VZWECK1, KUNDEBLZ, KUNDEKONTO "
                                 "from BAUSZUG940 where DATUM >= :AB"));
    q.bind(QStringLiteral("AB"), ab);
    q.exec();
    while (q.next())
        m_dubletten.insert(MT940::DublettenSchluessel(q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toString(),
                                                      q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                                      q.value(6).toString(), q.value(7).toString(), q.value(8).toString()));
}

void MT940Import::schreiben(const Zeile& z)
{
    Query& q = m_db.prepared(QStringLiteral(
        "insert into BAUSZUG940 (NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, VZWECK1, UMSINFO, "
        "KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC) values (:NR, 0, :BETRAG, :SH, :VERWBLZ, :VERWKONTO, :NAMEKUNDE, "
        ":DATUM, :VZWECK1, :UMSINFO, :KUNDEBLZ, :KUNDEKONTO, 'N', :GVC, :BKONTOC)"));
    q.bind(QStringLiteral("NR"), m_db.genId(QStringLiteral("MT940_NR_GEN")));
    q.bind(QStringLiteral("BETRAG"), z.betrag);
    q.bind(QStringLiteral("SH"), z.sh);
    q.bind(QStringLiteral("VERWBLZ"), text(z.verwBlz));
    q.bind(QStringLiteral("VERWKONTO"), text(z.verwKonto));
    q.bind(QStringLiteral("NAMEKUNDE"), text(z.name));
    q.bind(QStringLiteral("DATUM"), z.datum);
    q.bind(QStringLiteral("VZWECK1"), text(z.zweck));
    q.bind(QStringLiteral("UMSINFO"), text(z.umsInfo));
    q.bind(QStringLiteral("KUNDEBLZ"), text(z.kundeBlz));
    q.bind(QStringLiteral("KUNDEKONTO"), text(z.kundeKonto));
    q.bind(QStringLiteral("GVC"), z.gvc);
    q.bind(QStringLiteral("BKONTOC"), z.bank);
    q.exec();
}

void MT940Import::dateiImportieren(const QString& name, const QStringList& zeilen,
                                   const std::function<void(int)>& fortschritt)
{
    UnitOfWork uow(m_db);
    MT940::Konto konto;
    int bank = 0;
    bool bekannt = false;
    bool dublettenGelesen = false;
    std::optional<MT940::Umsatz> umsatz; // read, its details not yet
    int verarbeitet = 0, importiert = 0;
    QList<int> banken;

    for (int i = 0; i < zeilen.size(); ++i) {
        if (fortschritt)
            fortschritt(i);
        const QString& zeile = zeilen[i];
        if (zeile.startsWith(QLatin1String(":25:"))) {
            konto = MT940::KontoZeileLesen(zeile, m_land);
            bekannt = konto.gelesen && m_banken.contains(konto.schluessel());
            bank = bekannt ? m_banken.value(konto.schluessel()) : 0;
            umsatz.reset();
            continue;
        }
        if (!bekannt)
            continue;
        if (zeile.startsWith(QLatin1String(":61:"))) {
            umsatz = MT940::UmsatzLesen(zeile, m_heute);
            if (!umsatz)
                throw MT940Fehler(QStringLiteral("Die Umsatzzeile %1 der Datei %2 kann nicht gelesen werden "
                                                 "(Datum oder Soll/Haben-Kennzeichen ungültig):\r%3\r\r"
                                                 "Aus dieser Datei wurden keine Umsätze eingelesen.")
                                      .arg(i + 1)
                                      .arg(name, zeile));
            if (!dublettenGelesen) {
                dublettenLaden(umsatz->datum.addDays(-90));
                dublettenGelesen = true;
            }
            continue;
        }
        // Details complete the turnover read last, once: further details of the
        // statement (after its closing balance) belong to no turnover.
        if (!zeile.startsWith(QLatin1String(":86:")) || !umsatz)
            continue;
        const MT940::Details d = MT940::DetailsLesen(MT940::detailsFeld(zeilen, i), konto.konto, m_land, m_letzterCode);
        const MT940::Umsatz u = *umsatz;
        umsatz.reset();
        if (!d.verarbeitet)
            continue;
        ++verarbeitet;
        Zeile z;
        z.datum = u.datum;
        z.betrag = u.betrag;
        z.sh = u.sh;
        z.verwBlz = spalte(konto.blz, 10);
        z.verwKonto = spalte(konto.konto, 16);
        z.name = spalte(d.name, 27);
        z.zweck = spalte(d.zweck, 255);
        z.umsInfo = spalte(d.umsInfo, 30);
        z.kundeBlz = spalte(d.kundeBlz, 11);
        z.kundeKonto = spalte(d.kundeKonto, 34);
        z.gvc = d.gvc;
        z.bank = bank;
        if (d.strukturiert && z.betrag == 0.0)
            continue;
        if (m_dubletten.contains(z.schluessel()))
            continue;
        schreiben(z);
        ++importiert;
        if (!banken.contains(bank))
            banken << bank;
    }
    uow.commit();
    m_verarbeitet += verarbeitet;
    m_importiert += importiert;
    for (int b : banken)
        if (!m_bankenMitZeilen.contains(b))
            m_bankenMitZeilen << b;
}

void MT940Import::abschliessen(const QList<int>& gelisteteBanken)
{
    UnitOfWork uow(m_db);
    for (int b : m_bankenMitZeilen)
        m_db.execute(QStringLiteral("update BAUSZUG940 set GKTOAKT = null where BKONTOC = :B"), {{QStringLiteral("B"), b}});
    for (int b : gelisteteBanken)
        m_db.execute(QStringLiteral("update BANKEN set ONLZULVON = ONLVON, ONLZULBIS = ONLBIS where NR = :NR and ONLNEU = 'J'"),
                     {{QStringLiteral("NR"), b}});
    uow.commit();
}

QString MT940Import::meldung() const
{
    return QStringLiteral("Es wurden insgesamt ") + QString::number(m_verarbeitet) + QStringLiteral(" Umsätze verarbeitet. ")
        + QStringLiteral("Davon wurden ") + QString::number(m_importiert)
        + QStringLiteral(" Umsätze importiert (bereits importierte Umsätze ") + QStringLiteral("wurden nicht berücksichtigt).");
}

QString MT940Vorschau::meldung() const
{
    if (unbekannt.isEmpty())
        return {};
    QString t = QStringLiteral("Sie importieren Umsätze von Bankkonten, die noch keinem Haus in DOMVIRA zugeordnet sind: \r\r");
    for (const MT940::Konto& k : unbekannt)
        t += MT940::kontoText(k) + u'\r';
    return t + QStringLiteral("Umsätze für diese Bankkonten werden nicht eingelesen. Gehen Sie in ")
        + QStringLiteral("Register Verwaltung -> Gruppe Haus -> Schalter Konten -> Bestandskonten und ordnen Sie die "
                         "Bankkonten mindestens einem Haus zu bzw. legen Sie die Bankkonten an wenn benötigt.");
}

MT940Vorschau DateienVorschau(Database& db, const QList<QStringList>& dateien, const QHash<QString, int>& banken,
                             const QList<int>& angeboteneBanken, int land, const QDate& heute)
{
    struct Zeitraum {
        QDate von, bis;
        double vonBetrag = 0.0, bisBetrag = 0.0;
    };
    QMap<int, Zeitraum> neu;
    MT940Vorschau v;
    QSet<QString> unbekannt;
    for (const QStringList& zeilen : dateien) {
        int bank = 0;
        bool bekannt = false;
        std::optional<MT940::Saldo> eroeffnung;
        for (const QString& zeile : zeilen) {
            if (zeile.startsWith(QLatin1String(":25:"))) {
                MT940::Konto k = MT940::KontoZeileLesen(zeile, land);
                bekannt = k.gelesen && banken.contains(k.schluessel());
                bank = bekannt ? banken.value(k.schluessel()) : 0;
                if (!k.gelesen)
                    k.konto = zeile.mid(4).trimmed();
                if (!bekannt && !unbekannt.contains(k.schluessel())) {
                    unbekannt.insert(k.schluessel());
                    v.unbekannt << k;
                }
            } else if (zeile.startsWith(QLatin1String(":60F:"))) {
                eroeffnung = MT940::SaldoZeileLesen(zeile, heute);
            } else if (zeile.startsWith(QLatin1String(":62F:")) && bekannt) {
                const MT940::Saldo abschluss = MT940::SaldoZeileLesen(zeile, heute);
                Zeitraum& z = neu[bank];
                if (eroeffnung && (!z.von.isValid() || z.von > eroeffnung->datum)) {
                    z.von = eroeffnung->datum;
                    z.vonBetrag = eroeffnung->betrag;
                }
                if (!z.bis.isValid() || z.bis < abschluss.datum) {
                    z.bis = abschluss.datum;
                    z.bisBetrag = abschluss.betrag;
                }
            }
        }
    }

    UnitOfWork uow(db);
    db.execute(QStringLiteral("update BANKEN set ONLNEU = 'N', ONLVON = NULL, ONLBIS = NULL, ONLUMS = NULL"));
    for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
        const Zeitraum& z = it.value();
        SqlParams p{{QStringLiteral("NR"), it.key()}, {QStringLiteral("BIS"), z.bis}, {QStringLiteral("BISB"), z.bisBetrag}};
        if (z.von.isValid()) {
            p.insert(QStringLiteral("VON"), z.von);
            p.insert(QStringLiteral("VONB"), z.vonBetrag);
            db.execute(QStringLiteral("update BANKEN set ONLNEU = 'J', ONLVON = :VON, ONLUMSVON = :VONB, ONLBIS = :BIS, "
                                      "ONLUMSBIS = :BISB where NR = :NR"),
                       p);
        } else {
            db.execute(QStringLiteral("update BANKEN set ONLNEU = 'J', ONLBIS = :BIS, ONLUMSBIS = :BISB where NR = :NR"), p);
        }
        v.onlineStand.insert(it.key(), z.bisBetrag);
    }
    QHash<int, int> anzahl;
    {
        Query q(db, QStringLiteral("select count(NR) as ANZ, BKONTOC from BAUSZUG940 where GEBUCHT = 'N' group by BKONTOC"));
        q.exec();
        while (q.next())
            anzahl.insert(q.value(1).toInt(), q.value(0).toInt());
    }
    for (int b : angeboteneBanken)
        if (anzahl.contains(b))
            db.execute(QStringLiteral("update BANKEN set ONLUMS = :ANZ where NR = :NR"),
                       {{QStringLiteral("ANZ"), anzahl.value(b)}, {QStringLiteral("NR"), b}});
    uow.commit();
    return v;
}

}
