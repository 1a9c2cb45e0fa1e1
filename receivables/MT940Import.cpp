#include "receivables/MT940Import.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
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

// Widths of the name and purpose columns; earlier versions stored 27 and 255.
constexpr int kNameBreite = 54, kZweckBreite = 400;
constexpr int kFruehereNameBreite = 27, kFruehereZweckBreite = 255;

// A line as the message shows it: control characters (a NUL byte) made visible.
QString sichtbar(const QString& zeile)
{
    QString out;
    for (QChar c : zeile)
        out += c.unicode() < 0x20 ? QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper() : QString(c);
    return out;
}

QString betragText(double v)
{
    return formatFloat(QStringLiteral("#,##0.00"), v);
}

}

std::optional<int> bankDesKontos(const MT940::Konto& konto, const QHash<QString, int>& banken)
{
    if (!konto.gelesen)
        return std::nullopt;
    if (!konto.iban.isEmpty() && banken.contains(konto.iban))
        return banken.value(konto.iban);
    if (!konto.konto.isEmpty() && banken.contains(konto.schluessel()))
        return banken.value(konto.schluessel());
    return std::nullopt;
}

struct MT940Import::Zeile {
    QDate datum;
    double betrag = 0.0;
    QString sh, verwBlz, verwKonto, name, zweck, umsInfo, kundeBlz, kundeKonto;
    QString frueherName, frueherZweck;
    int gvc = 0;
    int bank = 0;
    QString schluessel() const
    {
        return MT940::DublettenSchluessel(betrag, datum, sh, verwBlz, verwKonto, name, zweck, kundeBlz, kundeKonto);
    }
    // The key the row would have had from earlier versions, which read less of the details.
    QString fruehererSchluessel() const
    {
        return MT940::DublettenSchluessel(betrag, datum, sh, verwBlz, verwKonto, frueherName, frueherZweck, kundeBlz,
                                          kundeKonto);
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
    m_schluessel.clear();
    Query q(m_db, QStringLiteral("select BETRAG, DATUM, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, VZWECK1, KUNDEBLZ, KUNDEKONTO "
                                 "from BAUSZUG940 where DATUM >= :AB"));
    q.bind(QStringLiteral("AB"), ab);
    q.exec();
    while (q.next())
        m_schluessel.insert(MT940::DublettenSchluessel(q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toString(),
                                                      q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                                      q.value(6).toString(), q.value(7).toString(), q.value(8).toString()));
}

void MT940Import::schreiben(const Zeile& z)
{
    // The number is drawn inside the insert: a statement of its own per row
    // would be prepared anew for each of a file's thousands of turnovers.
    Query& q = m_db.prepared(QStringLiteral(
        "insert into BAUSZUG940 (NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, VZWECK1, UMSINFO, "
        "KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC) values (gen_id(MT940_NR_GEN, 1), 0, :BETRAG, :SH, :VERWBLZ, "
        ":VERWKONTO, :NAMEKUNDE, :DATUM, :VZWECK1, :UMSINFO, :KUNDEBLZ, :KUNDEKONTO, 'N', :GVC, :BKONTOC)"));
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
    int letzterCode = m_letzterCode;
    int verarbeitet = 0, importiert = 0, dubletten = 0, ohneBetrag = 0;
    QList<int> banken;

    auto betragFehler = [&](int i) {
        return MT940Fehler(QStringLiteral("Der Betrag in Zeile %1 der Datei %2 kann nicht gelesen werden (erlaubt sind "
                                          "Ziffern mit höchstens einem Dezimalkomma und zwei Nachkommastellen, "
                                          "höchstens 15 Ziffern):\r%3\r\rAus dieser Datei wurden keine Umsätze eingelesen.")
                               .arg(i + 1)
                               .arg(name, sichtbar(zeilen[i])));
    };
    // The turnover read last, with its details (or none).
    auto uebernehmen = [&](const MT940::Details& d) {
        const MT940::Umsatz u = *umsatz;
        umsatz.reset();
        ++verarbeitet;
        Zeile z;
        z.datum = u.datum;
        z.betrag = u.betrag;
        z.sh = u.sh;
        z.verwBlz = spalte(konto.blz, 10);
        z.verwKonto = spalte(konto.konto, 16);
        z.name = spalte(d.name, kNameBreite);
        z.zweck = spalte(d.zweck, kZweckBreite);
        z.frueherName = spalte(d.frueherName, kFruehereNameBreite);
        z.frueherZweck = spalte(d.frueherZweck, kFruehereZweckBreite);
        z.umsInfo = spalte(d.umsInfo, 30);
        z.kundeBlz = spalte(d.kundeBlz, 11);
        z.kundeKonto = spalte(d.kundeKonto, 34);
        z.gvc = d.gvc;
        z.bank = bank;
        if (d.strukturiert && z.betrag == 0.0) {
            ++ohneBetrag;
            return;
        }
        if (m_schluessel.contains(z.schluessel()) || m_schluessel.contains(z.fruehererSchluessel())) {
            ++dubletten;
            return;
        }
        schreiben(z);
        ++importiert;
        if (!banken.contains(bank))
            banken << bank;
    };

    for (int i = 0; i < zeilen.size(); ++i) {
        if (fortschritt)
            fortschritt(i);
        const QString& zeile = zeilen[i];
        const QString tag = MT940::feldTag(zeile);
        if (tag.isEmpty())
            continue; // a continuation of the field before
        // A turnover without details is imported with an empty purpose.
        if (umsatz && tag != QLatin1String("86"))
            uebernehmen({});
        if (tag == QLatin1String("25")) {
            konto = MT940::KontoZeileLesen(zeile, m_land);
            const std::optional<int> b = bankDesKontos(konto, m_banken);
            bekannt = b.has_value();
            bank = b.value_or(0);
            continue;
        }
        if (!bekannt)
            continue;
        if (tag == QLatin1String("61")) {
            umsatz = MT940::UmsatzLesen(MT940::umsatzFeld(zeilen, i), m_heute);
            if (!umsatz)
                throw MT940Fehler(QStringLiteral("Die Umsatzzeile %1 der Datei %2 kann nicht gelesen werden "
                                                 "(Datum oder Soll/Haben-Kennzeichen ungültig):\r%3\r\r"
                                                 "Aus dieser Datei wurden keine Umsätze eingelesen.")
                                      .arg(i + 1)
                                      .arg(name, sichtbar(zeile)));
            if (!umsatz->betragGelesen)
                throw betragFehler(i);
            if (!dublettenGelesen) {
                dublettenLaden(umsatz->datum.addDays(-90));
                dublettenGelesen = true;
            }
        } else if (tag == QLatin1String("60F") || tag == QLatin1String("60M") || tag == QLatin1String("62F")
                   || tag == QLatin1String("62M")) {
            if (!MT940::SaldoZeileLesen(zeile, m_heute).betragGelesen)
                throw betragFehler(i);
        } else if (tag == QLatin1String("86") && umsatz) {
            // Details complete the turnover read last, once: further details of the
            // statement (after its closing balance) belong to no turnover.
            uebernehmen(MT940::DetailsLesen(MT940::feld(zeilen, i), konto.konto, m_land, letzterCode));
        }
    }
    if (umsatz)
        uebernehmen({});
    const QStringList warnungen = bilanzPruefen(name, zeilen);
    uow.commit();
    m_letzterCode = letzterCode;
    m_verarbeitet += verarbeitet;
    m_importiert += importiert;
    m_dubletten += dubletten;
    m_ohneBetrag += ohneBetrag;
    m_warnungen << warnungen;
    for (int b : banken)
        if (!m_bankenMitZeilen.contains(b))
            m_bankenMitZeilen << b;
}

QStringList MT940Import::bilanzPruefen(const QString& name, const QStringList& zeilen) const
{
    QStringList out;
    for (const MT940::Auszug& a : MT940::Auszuege(zeilen, m_land, m_heute)) {
        if (!a.gelesen || !bankDesKontos(a.konto, m_banken))
            continue;
        const QString nummer = a.nummer.isEmpty() ? QStringLiteral("ab Zeile %1").arg(a.zeile) : a.nummer;
        // A file cut off in transfer ends inside a statement: its turnovers are
        // in, but whether some are missing only the bank's file can tell.
        if (!a.abgeschlossen) {
            out << QStringLiteral("Der Kontoauszug %1 des Kontos %2 in der Datei %3 endet ohne Schlusssaldo (eingelesene "
                                  "Umsätze: %4). Weitere Umsätze können fehlen; bitte prüfen Sie die Datei und laden Sie "
                                  "den Kontoauszug gegebenenfalls erneut von der Bank.")
                       .arg(nummer, MT940::kontoText(a.konto), name)
                       .arg(a.anzahl);
            continue;
        }
        if (a.differenz() == 0.0)
            continue;
        out << QStringLiteral("Der Kontoauszug %1 des Kontos %2 in der Datei %3 geht nicht auf: Anfangssaldo %4 "
                              "und Umsätze %5 ergeben %6, der Schlusssaldo ist %7 (Differenz %8).")
                   .arg(nummer, MT940::kontoText(a.konto), name, betragText(a.anfang), betragText(a.umsaetze),
                        betragText(Money::Round2(a.anfang + a.umsaetze)), betragText(a.schluss), betragText(a.differenz()));
    }
    return out;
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
    QString t = QStringLiteral("Es wurden insgesamt %1 Umsätze gelesen. Davon wurden %2 Umsätze importiert und %3 bereits "
                               "importierte Umsätze übersprungen.")
                    .arg(m_verarbeitet)
                    .arg(m_importiert)
                    .arg(m_dubletten);
    if (m_ohneBetrag > 0)
        t += QStringLiteral(" %1 Umsätze mit dem Betrag 0 wurden nicht importiert.").arg(m_ohneBetrag);
    return t;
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
                const std::optional<int> b = bankDesKontos(k, banken);
                bekannt = b.has_value();
                bank = b.value_or(0);
                if (!k.gelesen)
                    k.konto = zeile.mid(4).trimmed();
                const QString schluessel = k.iban.isEmpty() ? k.schluessel() : k.iban;
                if (!bekannt && !unbekannt.contains(schluessel)) {
                    unbekannt.insert(schluessel);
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
