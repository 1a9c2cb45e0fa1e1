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

// The key of a line by the bank's reference: account, day, amount, direction and
// reference; empty without a reference.
QString referenzSchluesselAus(const QString& referenz, const QString& blz, const QString& konto, const QDate& datum,
                              double betrag, const QString& sh)
{
    if (referenz.trimmed().isEmpty())
        return {};
    return blz.trimmed() + u'|' + konto.trimmed() + u'|' + QString::number(datum.toJulianDay()) + u'|'
        + QString::number(qRound64(betrag * 100)) + u'|' + sh.trimmed() + u'|' + referenz.trimmed();
}

// Widths of the columns of a line's transactions.
constexpr int kPostenNameBreite = 140;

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
    QString bankReferenz, rueckgabegrund;    // of a camt entry
    const QList<Camt::Posten>* posten = nullptr; // the transactions of a collective entry

    // A turnover of the account with its ":86:" details, cut to the columns.
    static Zeile aus(const QDate& datum, double betrag, const QString& sh, const MT940::Konto& konto, const MT940::Details& d,
                     int bank)
    {
        Zeile z;
        z.datum = datum;
        z.betrag = betrag;
        z.sh = sh;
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
        return z;
    }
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
    QString referenzSchluessel() const { return referenzSchluesselAus(bankReferenz, verwBlz, verwKonto, datum, betrag, sh); }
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
    m_ohneReferenz.clear();
    m_referenzen.clear();
    Query q(m_db, QStringLiteral("select BETRAG, DATUM, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, VZWECK1, KUNDEBLZ, KUNDEKONTO, "
                                 "BANKREFERENZ from BAUSZUG940 where DATUM >= :AB"));
    q.bind(QStringLiteral("AB"), ab);
    q.exec();
    while (q.next()) {
        const double betrag = q.value(0).toDouble();
        const QDate datum = q.value(1).toDate();
        const QString sh = q.value(2).toString(), blz = q.value(3).toString(), konto = q.value(4).toString();
        const QString s = MT940::DublettenSchluessel(betrag, datum, sh, blz, konto, q.value(5).toString(), q.value(6).toString(),
                                                     q.value(7).toString(), q.value(8).toString());
        m_schluessel.insert(s);
        const QString r = referenzSchluesselAus(q.value(9).toString(), blz, konto, datum, betrag, sh);
        if (r.isEmpty())
            m_ohneReferenz.insert(s);
        else
            m_referenzen.insert(r);
    }
}

int MT940Import::schreiben(const Zeile& z)
{
    // The number is drawn inside the insert: a statement of its own per row
    // would be prepared anew for each of a file's thousands of turnovers.
    static const QString kInsert = QStringLiteral(
        "insert into BAUSZUG940 (NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, VZWECK1, UMSINFO, "
        "KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC, BANKREFERENZ, RUECKGABEGRUND) values (gen_id(MT940_NR_GEN, 1), 0, "
        ":BETRAG, :SH, :VERWBLZ, :VERWKONTO, :NAMEKUNDE, :DATUM, :VZWECK1, :UMSINFO, :KUNDEBLZ, :KUNDEKONTO, 'N', :GVC, "
        ":BKONTOC, :BANKREFERENZ, :RUECKGABEGRUND)");
    static const QString kMitNummer = kInsert + QStringLiteral(" returning NR");
    const bool mitPosten = z.posten && !z.posten->isEmpty();
    Query& q = m_db.prepared(mitPosten ? kMitNummer : kInsert);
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
    q.bind(QStringLiteral("BANKREFERENZ"), text(z.bankReferenz));
    q.bind(QStringLiteral("RUECKGABEGRUND"), text(z.rueckgabegrund));
    q.exec();
    if (!mitPosten)
        return 0;
    // The insert hands back the number it drew.
    const int nr = q.value(0).toInt();
    for (qsizetype i = 0; i < z.posten->size(); ++i)
        postenSchreiben(nr, int(i) + 1, z.posten->at(i));
    return nr;
}

void MT940Import::postenSchreiben(int nr, int pos, const Camt::Posten& p)
{
    Query& q = m_db.prepared(QStringLiteral(
        "insert into BAUSZUG940POSTEN (NR, POS, BETRAG, SH, ENDTOENDID, MANDAT, GLAEUBIGERID, NAME, IBAN, BIC, ZWECK, "
        "RUECKGABEGRUND, BANKREFERENZ) values (:NR, :POS, :BETRAG, :SH, :ENDTOENDID, :MANDAT, :GLAEUBIGERID, :NAME, "
        ":IBAN, :BIC, :ZWECK, :RUECKGABEGRUND, :BANKREFERENZ)"));
    q.bind(QStringLiteral("NR"), nr);
    q.bind(QStringLiteral("POS"), pos);
    q.bind(QStringLiteral("BETRAG"), p.mitBetrag ? QVariant(p.betrag) : QVariant());
    q.bind(QStringLiteral("SH"), p.sh);
    q.bind(QStringLiteral("ENDTOENDID"), text(spalte(p.endToEndId, 35)));
    q.bind(QStringLiteral("MANDAT"), text(spalte(p.mandat, 35)));
    q.bind(QStringLiteral("GLAEUBIGERID"), text(spalte(p.glaeubigerId, 35)));
    q.bind(QStringLiteral("NAME"), text(spalte(p.gegenseite.name, kPostenNameBreite)));
    q.bind(QStringLiteral("IBAN"), text(spalte(p.gegenseite.iban.isEmpty() ? p.gegenseite.konto : p.gegenseite.iban, 34)));
    q.bind(QStringLiteral("BIC"), text(spalte(p.gegenseite.bic, 11)));
    q.bind(QStringLiteral("ZWECK"), text(spalte(p.zweck(), kZweckBreite)));
    q.bind(QStringLiteral("RUECKGABEGRUND"), text(spalte(p.rueckgabegrund, 35)));
    q.bind(QStringLiteral("BANKREFERENZ"), text(spalte(p.bankReferenz, 35)));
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
        const Zeile z = Zeile::aus(u.datum, u.betrag, u.sh, konto, d, bank);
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
    const QStringList warnungen = bilanzPruefen(name, MT940::Auszuege(zeilen, m_land, m_heute));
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

QStringList MT940Import::bilanzPruefen(const QString& name, const QList<MT940::Auszug>& auszuege) const
{
    QStringList out;
    for (const MT940::Auszug& a : auszuege) {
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

namespace {

// The sum check of a camt statement or report as MT940's of a statement: its
// opening balance, booked entries and closing balance. A report (camt.052) need
// not close; a notification (camt.054) has no balances.
std::optional<MT940::Auszug> summenAuszug(const Camt::Nachricht& n, const Camt::Auszug& a)
{
    const std::optional<Camt::Saldo> anfang = a.anfang(), schluss = a.schluss();
    if (n.fassung.art == Camt::Art::Mitteilung || !anfang || (n.fassung.art == Camt::Art::Bericht && !schluss))
        return std::nullopt;
    MT940::Auszug x;
    x.konto = a.konto;
    x.nummer = a.nummer;
    x.zeile = a.zeile;
    x.anfang = anfang->betrag;
    for (const Camt::Eintrag& e : a.eintraege) {
        if (!e.gebucht())
            continue;
        ++x.anzahl;
        x.umsaetze = Money::Round2(x.umsaetze + (e.sh == QLatin1String("H") ? e.betrag : -e.betrag));
    }
    x.abgeschlossen = schluss.has_value();
    x.schluss = schluss ? schluss->betrag : 0.0;
    return x;
}

}

void MT940Import::nachrichtenImportieren(const QString& name, const QList<Camt::Nachricht>& nachrichten,
                                         const std::function<void(int, int)>& fortschritt)
{
    UnitOfWork uow(m_db);
    int verarbeitet = 0, importiert = 0, dubletten = 0, ohneBetrag = 0, vorgemerkt = 0, posten = 0, zeilen = 0;
    QList<int> banken;
    QStringList warnungen;
    bool offen = false;

    // The stored lines of the 90 days before the earliest entry of the file.
    int gesamt = 0;
    QDate ab;
    for (const Camt::Nachricht& n : nachrichten)
        for (const Camt::Auszug& a : n.auszuege) {
            if (!bankDesKontos(a.konto, m_banken))
                continue;
            gesamt += int(a.eintraege.size());
            if (n.fassung.art != Camt::Art::Mitteilung)
                for (const Camt::Eintrag& e : a.eintraege)
                    if (e.gebucht() && (!ab.isValid() || e.datum < ab))
                        ab = e.datum;
        }
    if (ab.isValid())
        dublettenLaden(ab.addDays(-90));

    int lfd = 0;
    QList<MT940::Auszug> summen;
    for (const Camt::Nachricht& n : nachrichten) {
        // Lines of one document are not duplicates of each other, as in MT940; a
        // document after it (the day statement after the intraday report in one
        // archive) finds them.
        QList<std::pair<QString, QString>> neu;
        for (const Camt::Auszug& a : n.auszuege) {
            const std::optional<int> bank = bankDesKontos(a.konto, m_banken);
            if (!bank)
                continue;
            if (const std::optional<MT940::Auszug> x = summenAuszug(n, a))
                summen << *x;
            for (const Camt::Eintrag& e : a.eintraege) {
                if (fortschritt)
                    fortschritt(lfd, gesamt);
                ++lfd;
                if (n.fassung.art == Camt::Art::Mitteilung) {
                    const int neuePosten = postenErgaenzen(*bank, e, a, n.name, warnungen);
                    if (neuePosten < 0) {
                        offen = true;
                    } else if (neuePosten > 0) {
                        posten += neuePosten;
                        ++zeilen;
                    }
                    continue;
                }
                if (!e.gebucht()) {
                    ++vorgemerkt;
                    continue;
                }
                ++verarbeitet;
                Zeile z = Zeile::aus(e.datum, e.betrag, e.sh, a.konto, Camt::details(e, a, m_land), *bank);
                z.bankReferenz = spalte(e.bankReferenz, 35);
                z.rueckgabegrund = spalte(e.rueckgabegrund(), 35);
                z.posten = e.sammelbuchung() ? &e.posten : nullptr;
                if (z.betrag == 0.0) {
                    ++ohneBetrag;
                    continue;
                }
                const QString schluessel = z.schluessel(), referenz = z.referenzSchluessel();
                const bool doppelt = referenz.isEmpty() ? m_schluessel.contains(schluessel)
                                                        : m_referenzen.contains(referenz) || m_ohneReferenz.contains(schluessel);
                if (doppelt) {
                    ++dubletten;
                    continue;
                }
                schreiben(z);
                ++importiert;
                neu.append({schluessel, referenz});
                if (!banken.contains(*bank))
                    banken << *bank;
            }
        }
        for (const auto& [schluessel, referenz] : std::as_const(neu)) {
            m_schluessel.insert(schluessel);
            if (referenz.isEmpty())
                m_ohneReferenz.insert(schluessel);
            else
                m_referenzen.insert(referenz);
        }
    }
    warnungen << bilanzPruefen(name, summen);
    uow.commit();
    m_verarbeitet += verarbeitet;
    m_importiert += importiert;
    m_dubletten += dubletten;
    m_ohneBetrag += ohneBetrag;
    m_vorgemerkt += vorgemerkt;
    m_postenErgaenzt += posten;
    m_zeilenErgaenzt += zeilen;
    m_warnungen << warnungen;
    if (offen && !m_offen.contains(name))
        m_offen << name;
    for (int b : banken)
        if (!m_bankenMitZeilen.contains(b))
            m_bankenMitZeilen << b;
}

int MT940Import::postenErgaenzen(int bank, const Camt::Eintrag& e, const Camt::Auszug& a, const QString& name,
                                 QStringList& warnungen)
{
    if (e.posten.isEmpty() || !e.gebucht())
        return 0;
    // The line of the booking: by the bank's reference, else the only line of
    // that day, amount and direction.
    Query q(m_db, QStringLiteral("select NR, BANKREFERENZ, DATUM from BAUSZUG940 where BKONTOC = :B and SH = :SH and "
                                 "BETRAG = :BETRAG and (DATUM = :DATUM or BANKREFERENZ = :REF)"));
    q.bind(QStringLiteral("B"), bank);
    q.bind(QStringLiteral("SH"), e.sh);
    q.bind(QStringLiteral("BETRAG"), e.betrag);
    q.bind(QStringLiteral("DATUM"), e.datum);
    q.bind(QStringLiteral("REF"), text(e.bankReferenz));
    q.exec();
    QList<int> perReferenz, amTag;
    while (q.next()) {
        if (!e.bankReferenz.isEmpty() && q.value(1).toString().trimmed() == e.bankReferenz)
            perReferenz << q.value(0).toInt();
        if (q.value(2).toDate() == e.datum)
            amTag << q.value(0).toInt();
    }
    q.close();
    const int nr = perReferenz.size() == 1 ? perReferenz.first() : perReferenz.isEmpty() && amTag.size() == 1 ? amTag.first() : 0;
    if (nr == 0) {
        warnungen << QStringLiteral("Die %1 Einzelposten der Buchung vom %2 über %3 (%4, Konto %5) in der Datei %6 wurden keiner "
                                    "Kontoauszugszeile zugeordnet: der Kontoauszug mit dieser Buchung ist noch nicht "
                                    "eingelesen, oder sie ist nicht eindeutig. Lesen Sie die Datei erneut ein, wenn der "
                                    "Kontoauszug dieses Tages eingelesen ist; bis dahin wird sie nicht gelöscht.")
                         .arg(e.posten.size())
                         .arg(e.datum.toString(QStringLiteral("dd.MM.yyyy")), betragText(e.betrag),
                              e.sh == QLatin1String("H") ? QStringLiteral("Haben") : QStringLiteral("Soll"),
                              MT940::kontoText(a.konto), name);
        return -1;
    }
    struct Vorhanden {
        QString endToEndId, name, zweck;
        double betrag;
    };
    QList<Vorhanden> vorhanden;
    int pos = 0;
    {
        Query p(m_db, QStringLiteral("select POS, ENDTOENDID, BETRAG, NAME, ZWECK from BAUSZUG940POSTEN where NR = :NR"));
        p.bind(QStringLiteral("NR"), nr);
        p.exec();
        while (p.next()) {
            pos = std::max(pos, p.value(0).toInt());
            vorhanden.append({p.value(1).toString().trimmed(), p.value(3).toString().trimmed(), p.value(4).toString().trimmed(),
                              p.value(2).toDouble()});
        }
    }
    // The same transaction once: by its end-to-end id and amount, without one by
    // amount, name and purpose.
    int neu = 0;
    for (const Camt::Posten& p : e.posten) {
        const QString name = spalte(p.gegenseite.name, kPostenNameBreite), zweck = spalte(p.zweck(), kZweckBreite);
        const bool schonDa = std::any_of(vorhanden.cbegin(), vorhanden.cend(), [&](const Vorhanden& v) {
            if (qRound64(v.betrag * 100) != qRound64((p.mitBetrag ? p.betrag : 0.0) * 100))
                return false;
            return p.endToEndId.isEmpty() ? v.endToEndId.isEmpty() && v.name == name && v.zweck == zweck
                                          : v.endToEndId == spalte(p.endToEndId, 35);
        });
        if (schonDa)
            continue;
        postenSchreiben(nr, ++pos, p);
        vorhanden.append({spalte(p.endToEndId, 35), name, zweck, p.mitBetrag ? p.betrag : 0.0});
        ++neu;
    }
    return neu;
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
    if (m_vorgemerkt > 0)
        t += QStringLiteral(" %1 vorgemerkte, noch nicht gebuchte Umsätze wurden nicht importiert.").arg(m_vorgemerkt);
    if (m_postenErgaenzt > 0)
        t += QStringLiteral(" %1 Einzelposten aus Buchungsmitteilungen wurden %2 Kontoauszugszeilen zugeordnet.")
                 .arg(m_postenErgaenzt)
                 .arg(m_zeilenErgaenzt);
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

MT940Vorschau DateienVorschau(Database& db, const QList<Kontoauszugsdatei>& dateien, const QHash<QString, int>& banken,
                             const QList<int>& angeboteneBanken, int land, const QDate& heute)
{
    struct Zeitraum {
        QDate von, bis;
        double vonBetrag = 0.0, bisBetrag = 0.0;
    };
    QMap<int, Zeitraum> neu;
    MT940Vorschau v;
    QSet<QString> unbekannt;
    // The bank of an account; an unknown one is noted once.
    const auto bankVon = [&](const MT940::Konto& k) {
        const std::optional<int> b = bankDesKontos(k, banken);
        const QString schluessel = k.iban.isEmpty() ? k.schluessel() : k.iban;
        if (!b && !unbekannt.contains(schluessel)) {
            unbekannt.insert(schluessel);
            v.unbekannt << k;
        }
        return b;
    };
    // A complete statement widens its bank's period.
    const auto erweitern = [&](int bank, const std::optional<MT940::Saldo>& eroeffnung, const MT940::Saldo& abschluss) {
        Zeitraum& z = neu[bank];
        if (eroeffnung && (!z.von.isValid() || z.von > eroeffnung->datum)) {
            z.von = eroeffnung->datum;
            z.vonBetrag = eroeffnung->betrag;
        }
        if (!z.bis.isValid() || z.bis < abschluss.datum) {
            z.bis = abschluss.datum;
            z.bisBetrag = abschluss.betrag;
        }
    };
    for (const Kontoauszugsdatei& datei : dateien) {
        if (datei.form == Kontoauszugsdatei::Form::Camt) {
            for (const Camt::Nachricht& n : datei.nachrichten)
                for (const Camt::Auszug& a : n.auszuege) {
                    const std::optional<int> bank = bankVon(a.konto);
                    const std::optional<Camt::Saldo> schluss = a.schluss();
                    if (!bank || !schluss || n.fassung.art == Camt::Art::Mitteilung)
                        continue;
                    std::optional<MT940::Saldo> eroeffnung;
                    if (const std::optional<Camt::Saldo> anfang = a.anfang())
                        eroeffnung = MT940::Saldo{anfang->datum, anfang->betrag, true};
                    erweitern(*bank, eroeffnung, MT940::Saldo{schluss->datum, schluss->betrag, true});
                }
            continue;
        }
        std::optional<int> bank;
        std::optional<MT940::Saldo> eroeffnung;
        for (const QString& zeile : datei.zeilen) {
            if (zeile.startsWith(QLatin1String(":25:"))) {
                MT940::Konto k = MT940::KontoZeileLesen(zeile, land);
                if (!k.gelesen)
                    k.konto = zeile.mid(4).trimmed();
                bank = bankVon(k);
            } else if (zeile.startsWith(QLatin1String(":60F:"))) {
                eroeffnung = MT940::SaldoZeileLesen(zeile, heute);
            } else if (zeile.startsWith(QLatin1String(":62F:")) && bank) {
                erweitern(*bank, eroeffnung, MT940::SaldoZeileLesen(zeile, heute));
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
