#include "accounting/DatevFormat.h"
#include "accounting/DatevJournal.h"
#include "core/BankIdent.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Win1252.h"

#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <set>

namespace domv {

const QString DatevFormat::kMsgNichtErstellt = QStringLiteral(
    "Die DATEV-Exportdateien wurden nicht erstellt, weil eine Angabe nicht in das DATEV-Format passt:");

namespace {

using Art = DatevFormat::Art;

struct Spalte {
    QString name;
    bool text;
};

QString n(const char* s) { return QString::fromUtf8(s); }

// The booking batch of format version 13: 125 fields.
std::vector<Spalte> buchungsspalten()
{
    std::vector<Spalte> s;
    auto t = [&s](const QString& name) { s.push_back({name, true}); };
    auto z = [&s](const QString& name) { s.push_back({name, false}); };
    z(n("Umsatz (ohne Soll/Haben-Kz)"));
    t(n("Soll/Haben-Kennzeichen"));
    t(n("WKZ Umsatz"));
    z(n("Kurs"));
    z(n("Basis-Umsatz"));
    t(n("WKZ Basis-Umsatz"));
    z(n("Konto"));
    z(n("Gegenkonto (ohne BU-Schlüssel)"));
    t(n("BU-Schlüssel"));
    z(n("Belegdatum"));
    t(n("Belegfeld 1"));
    t(n("Belegfeld 2"));
    z(n("Skonto"));
    t(n("Buchungstext"));
    z(n("Postensperre"));
    t(n("Diverse Adressnummer"));
    z(n("Geschäftspartnerbank"));
    z(n("Sachverhalt"));
    z(n("Zinssperre"));
    t(n("Beleglink"));
    for (int i = 1; i <= 8; ++i) {
        t(n("Beleginfo - Art %1").arg(i));
        t(n("Beleginfo - Inhalt %1").arg(i));
    }
    t(n("KOST1 - Kostenstelle"));
    t(n("KOST2 - Kostenstelle"));
    z(n("Kost-Menge"));
    t(n("EU-Land u. UStID (Bestimmung)"));
    z(n("EU-Steuersatz (Bestimmung)"));
    t(n("Abw. Versteuerungsart"));
    z(n("Sachverhalt L+L"));
    z(n("Funktionsergänzung L+L"));
    z(n("BU 49 Hauptfunktionstyp"));
    z(n("BU 49 Hauptfunktionsnummer"));
    z(n("BU 49 Funktionsergänzung"));
    for (int i = 1; i <= 20; ++i) {
        t(n("Zusatzinformation - Art %1").arg(i));
        t(n("Zusatzinformation - Inhalt %1").arg(i));
    }
    z(n("Stück"));
    z(n("Gewicht"));
    z(n("Zahlweise"));
    t(n("Forderungsart"));
    z(n("Veranlagungsjahr"));
    z(n("Zugeordnete Fälligkeit"));
    z(n("Skontotyp"));
    t(n("Auftragsnummer"));
    t(n("Buchungstyp"));
    z(n("USt-Schlüssel (Anzahlungen)"));
    t(n("EU-Mitgliedstaat (Anzahlungen)"));
    z(n("Sachverhalt L+L (Anzahlungen)"));
    z(n("EU-Steuersatz (Anzahlungen)"));
    z(n("Erlöskonto (Anzahlungen)"));
    t(n("Herkunft-Kz"));
    t(n("Buchungs GUID"));
    z(n("KOST-Datum"));
    t(n("SEPA-Mandatsreferenz"));
    z(n("Skontosperre"));
    t(n("Gesellschaftername"));
    z(n("Beteiligtennummer"));
    t(n("Identifikationsnummer"));
    t(n("Zeichnernummer"));
    z(n("Postensperre bis"));
    t(n("Bezeichnung SoBil-Sachverhalt"));
    z(n("Kennzeichen SoBil-Buchung"));
    z(n("Festschreibung"));
    z(n("Leistungsdatum"));
    z(n("Datum Zuord. Steuerperiode"));
    z(n("Fälligkeit"));
    t(n("Generalumkehr (GU)"));
    z(n("Steuersatz"));
    t(n("Land"));
    t(n("Abrechnungsreferenz"));
    z(n("BVV-Position"));
    t(n("EU-Land u. UStID (Ursprung)"));
    z(n("EU-Steuersatz (Ursprung)"));
    z(n("Abw. Skontokonto"));
    return s;
}

// Debtors and creditors of format version 5: 254 fields.
std::vector<Spalte> personenspalten()
{
    std::vector<Spalte> s;
    auto t = [&s](const QString& name) { s.push_back({name, true}); };
    auto z = [&s](const QString& name) { s.push_back({name, false}); };
    auto bank = [&](int i) {
        for (const char* f : {"Bankleitzahl %1", "Bankbezeichnung %1", "Bankkonto-Nummer %1", "Länderkennzeichen %1", "IBAN %1",
                              "Leerfeld %1", "SWIFT-Code %1", "Abw. Kontoinhaber %1"})
            t(n(f).arg(i));
        for (const char* f : {"Kennz. Haupt-Bankverb. %1", "Bankverb. %1 Gültig von", "Bankverb. %1 Gültig bis"})
            z(n(f).arg(i));
    };
    z(n("Konto"));
    for (const char* f : {"Name (Adressatentyp Unternehmen)", "Unternehmensgegenstand", "Name (Adressatentyp natürl. Person)",
                          "Vorname (Adressatentyp natürl. Person)", "Name (Adressatentyp keine Angabe)", "Adressatentyp",
                          "Kurzbezeichnung", "EU-Land", "EU-USt-IdNr.", "Anrede", "Titel/Akad. Grad", "Adelstitel", "Namensvorsatz",
                          "Adressart", "Straße", "Postfach", "Postleitzahl", "Ort", "Land", "Versandzusatz", "Adresszusatz",
                          "Abweichende Anrede", "Abw. Zustellbezeichnung 1", "Abw. Zustellbezeichnung 2"})
        t(n(f));
    for (const char* f : {"Kennz. Korrespondenzadresse", "Adresse Gültig von", "Adresse Gültig bis"})
        z(n(f));
    for (const char* f : {"Telefon", "Bemerkung (Telefon)", "Telefon Geschäftsleitung", "Bemerkung (Telefon GL)", "E-Mail",
                          "Bemerkung (E-Mail)", "Internet", "Bemerkung (Internet)", "Fax", "Bemerkung (Fax)", "Sonstige",
                          "Bemerkung (Sonstige)"})
        t(n(f));
    for (int i = 1; i <= 5; ++i)
        bank(i);
    z(n("Leerfeld 11"));
    for (const char* f : {"Briefanrede", "Grußformel", "Kundennummer", "Steuernummer"})
        t(n(f));
    z(n("Sprache"));
    for (const char* f : {"Ansprechpartner", "Vertreter", "Sachbearbeiter"})
        t(n(f));
    for (const char* f : {"Diverse-Konto", "Ausgabeziel", "Währungssteuerung", "Kreditlimit (Debitor)", "Zahlungsbedingung",
                          "Fälligkeit in Tagen (Debitor)", "Skonto in Prozent (Debitor)", "Kreditoren-Ziel 1 (Tage)",
                          "Kreditoren-Skonto 1 (%)", "Kreditoren-Ziel 2 (Tage)", "Kreditoren-Skonto 2 (%)",
                          "Kreditoren-Ziel 3 Brutto (Tage)", "Kreditoren-Ziel 4 (Tage)", "Kreditoren-Skonto 4 (%)",
                          "Kreditoren-Ziel 5 (Tage)", "Kreditoren-Skonto 5 (%)", "Mahnung", "Kontoauszug", "Mahntext", "Mahntext 2",
                          "Mahntext 3", "Kontoauszugstext", "Mahnlimit Betrag", "Mahnlimit %", "Zinsberechnung", "Mahnzinssatz 1",
                          "Mahnzinssatz 2", "Mahnzinssatz 3"})
        z(n(f));
    t(n("Lastschrift"));
    t(n("Verfahren"));
    z(n("Mandantenbank"));
    t(n("Zahlungsträger"));
    for (int i = 1; i <= 15; ++i)
        t(n("Indiv. Feld %1").arg(i));
    for (const char* f : {"Abweichende Anrede", "Adressart", "Straße", "Postfach", "Postleitzahl", "Ort", "Land", "Versandzusatz",
                          "Adresszusatz", "Abw. Zustellbezeichnung 1", "Abw. Zustellbezeichnung 2"})
        t(n(f) + n(" (Rechnungsadresse)"));
    z(n("Adresse Gültig von (Rechnungsadresse)"));
    z(n("Adresse Gültig bis (Rechnungsadresse)"));
    for (int i = 6; i <= 10; ++i)
        bank(i);
    t(n("Nummer Fremdsystem"));
    z(n("Insolvent"));
    for (int i = 1; i <= 10; ++i)
        t(n("SEPA-Mandatsreferenz %1").arg(i));
    for (const char* f : {"Verknüpftes OPOS-Konto", "Mahnsperre bis", "Lastschriftsperre bis", "Zahlungssperre bis",
                          "Gebührenberechnung", "Mahngebühr 1", "Mahngebühr 2", "Mahngebühr 3", "Pauschalberechnung",
                          "Verzugspauschale 1", "Verzugspauschale 2", "Verzugspauschale 3"})
        z(n(f));
    t(n("Alternativer Suchname"));
    z(n("Status"));
    z(n("Anschrift manuell geändert (Korrespondenzadresse)"));
    t(n("Anschrift individuell (Korrespondenzadresse)"));
    z(n("Anschrift manuell geändert (Rechnungsadresse)"));
    t(n("Anschrift individuell (Rechnungsadresse)"));
    for (const char* f : {"Fristberechnung bei Debitor", "Mahnfrist 1", "Mahnfrist 2", "Mahnfrist 3", "Letzte Frist"})
        z(n(f));
    return s;
}

// Ledger account labels of format version 3.
std::vector<Spalte> beschriftungsspalten()
{
    return {{n("Konto"), false}, {n("Kontenbeschriftung"), true}, {n("Sprach-ID"), true}, {n("Kontenbeschriftung lang"), true}};
}

const std::vector<Spalte>& spaltenVon(Art art)
{
    static const std::vector<Spalte> buchung = buchungsspalten();
    static const std::vector<Spalte> personen = personenspalten();
    static const std::vector<Spalte> beschriftung = beschriftungsspalten();
    switch (art) {
    case Art::Buchungsstapel: return buchung;
    case Art::Kontenbeschriftungen: return beschriftung;
    case Art::DebitorenKreditoren: break;
    }
    return personen;
}

// Field numbers (from 1) of what the program fills.
namespace B {
constexpr int Umsatz = 1, SollHaben = 2, Konto = 7, Gegenkonto = 8, BuSchluessel = 9, Belegdatum = 10, Belegfeld1 = 11,
              Buchungstext = 14;
}
namespace P {
constexpr int Konto = 1, NameUnternehmen = 2, NameNatuerlich = 4, Vorname = 5, NameKeineAngabe = 6, Adressatentyp = 7,
              Anrede = 11, Titel = 12, Adressart = 15, Strasse = 16, Postleitzahl = 18, Ort = 19, Land = 20, Telefon = 29,
              EMail = 33, Iban = 45, Swift = 47, Kontoinhaber = 48, Hauptbankverbindung = 49, Briefanrede = 97;
}

// A text as a field holds it: control characters (a line break) become
// blanks, and what passes the field's length is cut.
QString feldtext(const QString& text, int laenge)
{
    QString t = text.trimmed();
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return t.left(laenge).trimmed();
}

QString zitiert(const QString& text)
{
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One line of a file: the fields' values by number, quoted where the column holds text.
class Zeile {
public:
    explicit Zeile(Art art)
        : m_art(art)
        , m_werte(spaltenVon(art).size())
    {
    }
    void setzen(int nr, const QString& wert) { m_werte[size_t(nr - 1)] = wert; }
    QString text() const
    {
        QStringList teile;
        for (size_t i = 0; i < m_werte.size(); ++i)
            teile << (spaltenVon(m_art)[i].text ? zitiert(m_werte[i]) : m_werte[i]);
        return teile.join(u';');
    }

private:
    Art m_art;
    std::vector<QString> m_werte;
};

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QString betragText(qint64 cent)
{
    return QString::number(cent / 100) + u',' + QStringLiteral("%1").arg(cent % 100, 2, 10, QLatin1Char('0'));
}

QString kopfzeile(Art art, const DatevFormat::Kopf& k)
{
    const bool buchungen = art == Art::Buchungsstapel;
    int kategorie = 16, version = 5;
    QString name = QStringLiteral("Debitoren/Kreditoren");
    if (art == Art::Buchungsstapel) {
        kategorie = 21;
        version = 13;
        name = QStringLiteral("Buchungsstapel");
    } else if (art == Art::Kontenbeschriftungen) {
        kategorie = 20;
        version = 3;
        name = QStringLiteral("Kontenbeschriftungen");
    }
    const QString tag = QStringLiteral("yyyyMMdd");
    const QStringList f{
        zitiert(QStringLiteral("EXTF")),
        QStringLiteral("700"),
        QString::number(kategorie),
        zitiert(name),
        QString::number(version),
        k.erzeugt.toString(QStringLiteral("yyyyMMddHHmmsszzz")),
        {},                                  // imported
        zitiert(QStringLiteral("DV")),       // origin
        zitiert({}),                         // exported by
        zitiert({}),                         // imported by
        QString::number(k.beraterNr),
        QString::number(k.mandantenNr),
        QDate(k.von.year(), 1, 1).toString(tag), // business year from 1 January
        QString::number(DatevFormat::kSachkontenlaenge),
        buchungen ? k.von.toString(tag) : QString(),
        buchungen ? k.bis.toString(tag) : QString(),
        zitiert(feldtext(k.bezeichnung, 30)),
        zitiert(k.diktatkuerzel),
        buchungen ? QStringLiteral("1") : QString(), // financial accounting
        buchungen ? QStringLiteral("0") : QString(), // for every purpose
        buchungen ? QStringLiteral("0") : QString(), // not fixed: the adviser checks first
        zitiert(buchungen ? k.waehrung : QString()),
        {},
        zitiert({}),
        {},
        {},
        zitiert(k.kontenrahmen),
        {},
        {},
        zitiert({}),
        zitiert({}),
    };
    return f.join(u';');
}

QString datei(Art art, const DatevFormat::Kopf& k, const QStringList& zeilen)
{
    QStringList namen;
    for (const Spalte& s : spaltenVon(art))
        namen << s.name;
    QString out = kopfzeile(art, k) + QStringLiteral("\r\n") + namen.join(u';') + QStringLiteral("\r\n");
    for (const QString& z : zeilen)
        out += z + QStringLiteral("\r\n");
    return out;
}

bool personenkonto(int konto) { return konto >= 10000; }

// "12345 Musterstadt", "D-12345 Musterstadt": postcode and town.
std::pair<QString, QString> plzUndOrt(const QString& plzOrt)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:[A-Za-z]{1,3}-)?(\\d{4,5})\\s+(.*)$"));
    const auto m = re.match(plzOrt);
    if (!m.hasMatch())
        return {QString(), plzOrt.trimmed()};
    return {m.captured(1), m.captured(2).trimmed()};
}

QString landKennzeichen(const QString& land)
{
    const QString l = land.trimmed().toUpper();
    if (l == QLatin1String("D"))
        return QStringLiteral("DE");
    if (l == QLatin1String("A"))
        return QStringLiteral("AT");
    static const QRegularExpression zwei(QStringLiteral("^[A-Z]{2}$"));
    return zwei.match(l).hasMatch() ? l : QString();
}

QString str(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}

DatevFormat::Kopf DatevFormat::kopf(Database& db, const DatevMandant& m, const QDate& von, const QDate& bis,
                                    const QDateTime& erzeugt)
{
    Kopf k;
    k.beraterNr = m.beraterNr;
    k.mandantenNr = m.mandantenNr;
    k.mandant = m.name;
    k.von = von;
    k.bis = bis;
    k.bezeichnung = m.name;
    static const QRegularExpression kuerzel(QStringLiteral("^[A-Z]{2}$"));
    const QString s = m.sachbearb.trimmed().toUpper();
    k.diktatkuerzel = kuerzel.match(s).hasMatch() ? s : QString();
    k.erzeugt = erzeugt;
    k.waehrung = Land == 3 ? QStringLiteral("CHF") : QStringLiteral("EUR");
    // The chart chosen in the settings ("3": SKR 03).
    const QVariant kr = db.scalar(QStringLiteral("select VERWTEL2 from STATUS where NR=1"));
    k.kontenrahmen = str(kr) == QLatin1String("3") ? QStringLiteral("03") : QStringLiteral("04");
    return k;
}

DatevFormat::Stammdaten DatevFormat::stammdatenLesen(Database& db, const std::vector<DatevExport::Satz>& saetze)
{
    Stammdaten st;
    // Per DATEV account the house accounts that reach it.
    QMap<int, std::set<std::tuple<int, int, int>>> hauskonten;
    for (const DatevExport::Satz& s : saetze)
        for (const DatevExport::Seite& seite : {s.soll, s.haben})
            hauskonten[seite.konto].insert({seite.klasse, seite.onr, seite.knr});
    {
        Query q(db, QStringLiteral("select KNR, KONTO from DATEVS04"));
        q.exec();
        while (q.next())
            if (hauskonten.contains(q.value(0).toInt()))
                st.kontennamen.insert(q.value(0).toInt(), str(q.value(1)));
    }
    // One statement per kind of person, each with the same columns: salutation,
    // title, first name, name, letter salutation, street, postcode and town,
    // phone, e-mail, account holder, IBAN, BIC, country.
    const QHash<int, QString> quellen{
        {60, QStringLiteral("select BANREDE, BTITEL, BVNAME, BNAME, BBRIEFAN, BSTR, BPLZORT, BTEL, BEMAIL, BKONTOINH, BIBAN, "
                            "BBIC, cast(null as varchar(3)) from BEWOHNER where ONR=:O and KNR=:K")},
        {62, QStringLiteral("select a.EANREDE, a.ETITEL, a.EVNAME, a.ENAME, a.EBRIEFAN, a.ESTR, a.EPLZORT, a.ETEL1, a.EEMAIL, "
                            "a.EKONTOINH, a.EIBAN, a.EBIC, a.ELAND from EIGENTUEMER e join EIGADR a on a.EIGNR = e.EIGNR "
                            "where e.ONR=:O and e.KNR=:K")},
        {71, QStringLiteral("select ANREDE, TITEL, VORNAME, NAME, BRIEFAN, STRASSE, trim(coalesce(PLZ, '') || ' ' || "
                            "coalesce(ORT, '')), TEL1, EMAIL, KONTOINH, IBAN, BIC, LAND from LIEFERAN "
                            "where LIEFKNR=:K")},
    };
    for (auto it = hauskonten.cbegin(); it != hauskonten.cend(); ++it) {
        if (!personenkonto(it.key()) || it.value().size() != 1)
            continue;
        const auto [klasse, onr, knr] = *it.value().begin();
        if (!quellen.contains(klasse))
            continue;
        Query q(db, quellen.value(klasse));
        q.bind(QStringLiteral("K"), knr);
        if (klasse != 71) // a supplier's account is the same in every house
            q.bind(QStringLiteral("O"), onr);
        q.exec();
        if (!q.next())
            continue;
        Person x;
        x.anrede = str(q.value(0));
        x.titel = str(q.value(1));
        x.vorname = str(q.value(2));
        x.name = str(q.value(3));
        x.briefanrede = str(q.value(4));
        x.strasse = str(q.value(5));
        x.plzOrt = str(q.value(6));
        x.telefon = str(q.value(7));
        x.email = str(q.value(8));
        x.kontoinhaber = str(q.value(9));
        x.iban = str(q.value(10));
        x.bic = str(q.value(11));
        x.land = str(q.value(12));
        // Without a first name a supplier is a firm; of a tenant or owner it is not said.
        if (!x.vorname.isEmpty())
            x.typ = Person::Typ::NatuerlichePerson;
        else
            x.typ = klasse == 71 ? Person::Typ::Unternehmen : Person::Typ::KeineAngabe;
        st.personen.insert(it.key(), x);
    }
    return st;
}

QString DatevFormat::buchungstext(const DatevExport::Satz& s, bool onrText)
{
    return feldtext(DatevJournal::exportText(*s.zeile, onrText, 60), 60);
}

DatevFormat::Dateien DatevFormat::erzeugen(const std::vector<DatevExport::Satz>& saetze, const Stammdaten& stamm,
                                           const Kopf& kopf, const DatevMandant& m)
{
    Dateien d;
    auto nein = [&d](const QString& wo, const QString& feld, const QString& grund) {
        d.fehler = kMsgNichtErstellt + QStringLiteral("\n\n") + wo + QStringLiteral(", Feld \"") + feld + QStringLiteral("\": ")
            + grund;
        return d;
    };
    const QString mandant = QStringLiteral("Mandant \"") + kopf.mandant + u'"';
    if (kopf.beraterNr < 1001 || kopf.beraterNr > 9999999)
        return nein(mandant, QStringLiteral("Beraternummer"),
                    QString::number(kopf.beraterNr) + QStringLiteral(" liegt nicht zwischen 1001 und 9999999."));
    if (kopf.mandantenNr < 1 || kopf.mandantenNr > 99999)
        return nein(mandant, QStringLiteral("Mandantennummer"),
                    QString::number(kopf.mandantenNr) + QStringLiteral(" liegt nicht zwischen 1 und 99999."));

    // A personal account has one digit more than the ledger accounts.
    int hoechstesKonto = 9;
    for (int i = 0; i < kSachkontenlaenge; ++i)
        hoechstesKonto = hoechstesKonto * 10 + 9;
    static const QRegularExpression beleg(QStringLiteral("^[A-Za-z0-9$&%*+\\-/]*$"));
    static const QRegularExpression bu(QStringLiteral("^\\d{1,4}$"));
    QStringList buchungen;
    std::set<int> konten;
    for (const DatevExport::Satz& s : saetze) {
        const DatevJournalZeile& z = *s.zeile;
        const QString wo = QStringLiteral("Buchung Nr. ") + QString::number(z.bnr) + QStringLiteral(" vom ") + datumText(z.datum);
        const qint64 cent = std::llround(Money::Round2(std::fabs(s.umsatz)) * 100.0);
        if (cent == 0)
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::Umsatz - 1].name, QStringLiteral("0,00 ist kein zulässiger Umsatz."));
        if (cent > 999999999999LL)
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::Umsatz - 1].name,
                        betragText(cent) + QStringLiteral(" hat mehr als 10 Stellen vor dem Komma."));
        for (const auto& [nr, konto] : {std::pair{B::Konto, s.soll.konto}, std::pair{B::Gegenkonto, s.haben.konto}})
            if (konto < 1 || konto > hoechstesKonto)
                return nein(wo, spaltenVon(Art::Buchungsstapel)[size_t(nr - 1)].name,
                            QStringLiteral("DATEV-Konto ") + QString::number(konto) + QStringLiteral(" hat mehr als ")
                                + QString::number(kSachkontenlaenge + 1) + QStringLiteral(" Stellen."));
        if (s.soll.konto == s.haben.konto)
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::Gegenkonto - 1].name,
                        QStringLiteral("Konto und Gegenkonto sind beide DATEV-Konto ") + QString::number(s.soll.konto)
                            + QStringLiteral("; sie dürfen nicht gleich sein."));
        const QString schluessel = z.stSatz.trimmed();
        if (!schluessel.isEmpty() && !bu.match(schluessel).hasMatch())
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::BuSchluessel - 1].name,
                        u'"' + schluessel + QStringLiteral("\" ist kein Schlüssel aus höchstens 4 Ziffern."));
        const QString belegfeld = z.belegfeld1.trimmed();
        if (belegfeld.size() > 36)
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::Belegfeld1 - 1].name,
                        u'"' + belegfeld + QStringLiteral("\" hat mehr als 36 Zeichen."));
        if (!beleg.match(belegfeld).hasMatch())
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::Belegfeld1 - 1].name,
                        u'"' + belegfeld
                            + QStringLiteral("\" enthält andere Zeichen als Buchstaben, Ziffern und $ & % * + - /."));
        if (z.datum < kopf.von || z.datum > kopf.bis)
            return nein(wo, spaltenVon(Art::Buchungsstapel)[B::Belegdatum - 1].name,
                        QStringLiteral("liegt nicht im Zeitraum ") + datumText(kopf.von) + QStringLiteral(" bis ")
                            + datumText(kopf.bis) + u'.');
        Zeile zeile(Art::Buchungsstapel);
        zeile.setzen(B::Umsatz, betragText(cent));
        // The sign says which side of Konto the amount is on: a negative amount is a credit.
        zeile.setzen(B::SollHaben, s.vorzeichen == QLatin1String("-") ? QStringLiteral("H") : QStringLiteral("S"));
        zeile.setzen(B::Konto, QString::number(s.soll.konto));
        zeile.setzen(B::Gegenkonto, QString::number(s.haben.konto));
        zeile.setzen(B::BuSchluessel, schluessel);
        zeile.setzen(B::Belegdatum, z.datum.toString(QStringLiteral("ddMM")));
        zeile.setzen(B::Belegfeld1, belegfeld);
        zeile.setzen(B::Buchungstext, buchungstext(s, m.onrText));
        buchungen << zeile.text();
        konten.insert(s.soll.konto);
        konten.insert(s.haben.konto);
    }

    QStringList beschriftungen, personen;
    for (const int konto : konten) {
        const QString kontoname = stamm.kontennamen.value(konto);
        if (!personenkonto(konto)) {
            if (kontoname.isEmpty())
                continue;
            Zeile zeile(Art::Kontenbeschriftungen);
            zeile.setzen(1, QString::number(konto));
            zeile.setzen(2, feldtext(kontoname, 40));
            zeile.setzen(3, QStringLiteral("de-DE"));
            zeile.setzen(4, feldtext(kontoname, 300));
            beschriftungen << zeile.text();
            continue;
        }
        Zeile zeile(Art::DebitorenKreditoren);
        zeile.setzen(P::Konto, QString::number(konto));
        const auto gefunden = stamm.personen.constFind(konto);
        if (gefunden == stamm.personen.cend()) {
            // A collective account, or one without a person behind it: its name in the chart.
            if (kontoname.isEmpty())
                continue;
            zeile.setzen(P::NameKeineAngabe, feldtext(kontoname, 50));
            zeile.setzen(P::Adressatentyp, QStringLiteral("0"));
            personen << zeile.text();
            continue;
        }
        const Person& x = *gefunden;
        const QString wo = QStringLiteral("Personenkonto ") + QString::number(konto) + QStringLiteral(" (")
            + (x.vorname.isEmpty() ? x.name : x.name + QStringLiteral(", ") + x.vorname) + u')';
        switch (x.typ) {
        case Person::Typ::NatuerlichePerson:
            zeile.setzen(P::NameNatuerlich, feldtext(x.name, 30));
            zeile.setzen(P::Vorname, feldtext(x.vorname, 30));
            zeile.setzen(P::Titel, feldtext(x.titel, 25));
            break;
        case Person::Typ::Unternehmen: zeile.setzen(P::NameUnternehmen, feldtext(x.name, 50)); break;
        case Person::Typ::KeineAngabe: zeile.setzen(P::NameKeineAngabe, feldtext(x.name, 50)); break;
        }
        zeile.setzen(P::Adressatentyp, QString::number(int(x.typ)));
        zeile.setzen(P::Anrede, feldtext(x.anrede, 30));
        if (!x.strasse.isEmpty()) {
            zeile.setzen(P::Adressart, QStringLiteral("STR"));
            zeile.setzen(P::Strasse, feldtext(x.strasse, 36));
        }
        const auto [plz, ort] = plzUndOrt(x.plzOrt);
        zeile.setzen(P::Postleitzahl, feldtext(plz, 10));
        zeile.setzen(P::Ort, feldtext(ort, 30));
        zeile.setzen(P::Land, landKennzeichen(x.land));
        zeile.setzen(P::Telefon, feldtext(x.telefon, 60));
        zeile.setzen(P::EMail, feldtext(x.email, 60));
        const QString iban = QString(x.iban).remove(u' ').toUpper();
        const QString bic = QString(x.bic).remove(u' ').toUpper();
        if (!iban.isEmpty()) {
            if (BankIdent::IBANPruefen(iban) != 1)
                return nein(wo, spaltenVon(Art::DebitorenKreditoren)[P::Iban - 1].name,
                            u'"' + x.iban + QStringLiteral("\" ist keine IBAN."));
            zeile.setzen(P::Iban, iban);
            zeile.setzen(P::Hauptbankverbindung, QStringLiteral("1"));
            const QString name = (x.vorname + u' ' + x.name).trimmed();
            if (!x.kontoinhaber.isEmpty() && x.kontoinhaber.compare(name, Qt::CaseInsensitive) != 0)
                zeile.setzen(P::Kontoinhaber, feldtext(x.kontoinhaber, 70));
        }
        if (!bic.isEmpty()) {
            if (!BankIdent::BICGueltig(bic))
                return nein(wo, spaltenVon(Art::DebitorenKreditoren)[P::Swift - 1].name,
                            u'"' + x.bic + QStringLiteral("\" ist kein BIC."));
            zeile.setzen(P::Swift, bic);
        }
        zeile.setzen(P::Briefanrede, feldtext(x.briefanrede, 100));
        personen << zeile.text();
    }
    d.buchungsstapel = win1252::encode(datei(Art::Buchungsstapel, kopf, buchungen));
    d.kontenbeschriftungen = win1252::encode(datei(Art::Kontenbeschriftungen, kopf, beschriftungen));
    d.debitorenKreditoren = win1252::encode(datei(Art::DebitorenKreditoren, kopf, personen));
    return d;
}

QString DatevFormat::dateiname(Art art, const QDate& von, const QDate& bis)
{
    const QString zeitraum = von.toString(QStringLiteral("yyyyMMdd")) + u'_' + bis.toString(QStringLiteral("yyyyMMdd"));
    switch (art) {
    case Art::Buchungsstapel: return QStringLiteral("EXTF_Buchungsstapel_") + zeitraum + QStringLiteral(".csv");
    case Art::Kontenbeschriftungen: return QStringLiteral("EXTF_Kontenbeschriftungen_") + zeitraum + QStringLiteral(".csv");
    case Art::DebitorenKreditoren: break;
    }
    return QStringLiteral("EXTF_Debitoren_Kreditoren_") + zeitraum + QStringLiteral(".csv");
}

const QStringList& DatevFormat::spalten(Art art)
{
    static const auto namen = [](Art a) {
        QStringList l;
        for (const Spalte& s : spaltenVon(a))
            l << s.name;
        return l;
    };
    static const QStringList buchung = namen(Art::Buchungsstapel), beschriftung = namen(Art::Kontenbeschriftungen),
                             personen = namen(Art::DebitorenKreditoren);
    switch (art) {
    case Art::Buchungsstapel: return buchung;
    case Art::Kontenbeschriftungen: return beschriftung;
    case Art::DebitorenKreditoren: break;
    }
    return personen;
}

bool DatevFormat::textfeld(Art art, int nr)
{
    const auto& s = spaltenVon(art);
    return nr >= 1 && nr <= int(s.size()) && s[size_t(nr - 1)].text;
}

}
