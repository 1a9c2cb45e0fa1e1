#include "core/datamod/GlobaleSuche.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"

#include <QLoggingCategory>
#include <QTime>

Q_LOGGING_CATEGORY(lcSuche, "domv.suche")

namespace domv {

namespace {

// Rows the spare query reads at once; the rest follow as the scan needs them.
constexpr int kSeite = 250;

const char* const kStatements[] = {
    // 1 houses
    "Select ONR, OBEZ, OSTRASSE, OPLZORT, objekte.BANK, NAME, KTO, objekte.BLZ, verwalter.VERWNAME, verwalter.VERWFIRMA, "
    "verwalter.VERWORT, verwalter.VERWTEL, verwalter.VERWFAX, verwalter.VERWSTR, FRINH1, FRINH2, FRINH3, FRINH4,FRINH5, FRINH6, "
    "FRINH7, FRINH8, FRINH9, FRINH10, FRINH11, FRINH12, verwalter.VERWTEL2, verwalter.VERWMOB as VERWHANDY, verwalter.VERWMAIL as "
    "VERWEMAIL, HMNAME, HMFIRMA, HMSTR, HMORT, HMTEL, HMTEL2, HMHANDY, HMFAX, HMEMAIL, NOTIZ, ZAEHLNAM1, ZAEHLNAM2, ZAEHLNAM3, "
    "ZAEHLNAM4, ZAEHLNAM5, ZAEHLNAM6, ZAEHLNAM7, ZAEHLNAM8, ZAEHLNAM9, ZAEHLNAM10, ZAEHLNAM11, ZAEHLNAM12, objekte.USTID, "
    "objekte.RECHNR, objekte.RECHNRSTR from OBJEKTE, VERWALTER where verwalter.nr=objekte.verwnr",
    // 2 units
    "Select wohnung.ONR, ENR, EBEZ, WNOTIZ, wohnung.FRINH1, wohnung.FRINH2, wohnung.FRINH3, wohnung.FRINH4, wohnung.FRINH5, "
    "wohnung.FRINH6,wohnung.FRINH7, wohnung.FRINH8, wohnung.FRINH9, wohnung.FRINH10, wohnung.FRINH11, wohnung.FRINH12, "
    "wohnung.ART,  ZAEHLNR1, ZAEHLNR2, ZAEHLNR3, ZAEHLNR4, ZAEHLNR5, ZAEHLNR6, ZAEHLNR7, ZAEHLNR8, ZAEHLNR9, ZAEHLNR10, "
    "ZAEHLNR11, ZAEHLNR12 from WOHNUNG, OBJEKTE where wohnung.onr=objekte.onr",
    // 3 tenants
    "Select bewohner.ONR, KNR, BVNAME, BNAME,  BVNAME2, BNAME2, BAGEBER, BSTR, BPLZORT, BBANK, BTEL, BFAX, BTEL2, BBLZ,  BKONTO,  "
    "BKONTOINH, BKURZ, BZUSATZ, BZUSATZ2, BEMAIL, BHANDY, BINTERNET, VNOTIZ from bewohner,objekte where bewohner.onr=objekte.onr",
    // 4 owners
    "Select eigentuemer.eignr, eigentuemer.ONR, KNR, EBEMERKUNG, EVNAME, EVNAME2, ENAME, ENAME2, EZUSATZ, EZUSATZ2, ESTR, EPLZORT, "
    "ETEL1, ETEL2, EFAX, EEMAIL, EHANDY, ENOTIZ,  EKONTO, EKONTOINH, EBANK, INTERNET from EIGENTUEMER, EIGADR, OBJEKTE where "
    "eigentuemer.eignr>0 and eigentuemer.eignr=eigadr.eignr and eigentuemer.onr=objekte.onr",
    // 5 contacts (and 9 suppliers)
    "Select KNR, NAME, BANK, KONTO,  STRASSE, PLZ, ORT, BRANCHE, KATEGORIE, VZWECK1, VZWECK2, EMAIL, MOBIL, TEL1, TEL2, FAX, "
    "ANSPRECH,  VORNAME, ZUSATZ,   KONTOINH, NOTIZ, INTERNET, LIEFKNR from LIEFERAN",
    // 6 appointments
    "Select NR as NO_NR, DATUM,  ZEIT,  BETREFF,  OBJEKT,  LIEF,  EIG,  BEARBEITER,  KATEGORIE,  BEMERKUNG,  GEAENDERTVON,  "
    "DOKUMENT from TERMINE, OBJEKTE where Datum>=:DTVON and termine.objekt=objekte.onr",
    // 7 evidence records
    "Select NR as NO_NR, DATUM,  ZEIT,  BETREFF,  OBJEKT,  LIEF,  EIG,  BEARBEITER,  KATEGORIE,  BEMERKUNG,  GEAENDERTVON,  "
    "DOKUMENT from NACHWEIS, OBJEKTE where Datum>=:DTVON and nachweis.objekt=objekte.onr",
    // 8 bookings
    "Select BNR as NO_BNR, ONRSOLL AS ONR, KSOLL AS NO_KONTO, DATUM, BELEGNR, BETRAG, TEXT, KAUSZUGNR, KAUSZUGBLATT from "
    "BUCHUNG,Objekte where Datum>=:DTVON and buchung.onrsoll=objekte.onr",
};

QString nr3(const QVariant& v)
{
    return QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0'));
}

bool gesetzt(const QVariant& v)
{
    return v.isValid() && !v.isNull();
}
}

GlobaleSuche::GlobaleSuche(Dataset& abfrage, Dataset& treffer)
    : m_abfrage(abfrage)
    , m_treffer(treffer)
{
    m_treffer.defineFields({QStringLiteral("ID"), QStringLiteral("ART"), QStringLiteral("TITEL"), QStringLiteral("TEXT"),
                            QStringLiteral("DATENBANK"), QStringLiteral("FELD"), QStringLiteral("ONR"), QStringLiteral("ENR"),
                            QStringLiteral("KNR"), QStringLiteral("NR")});
}

QString GlobaleSuche::SuchArtText(int art)
{
    switch (art) {
    case Objekt:
        return QStringLiteral("Objekt->");
    case Wohnung:
        return QStringLiteral("Wohnung->");
    case Bewohner:
        return QStringLiteral("Bewohner->");
    case Eigentuemer:
        return QStringLiteral("Eigentümer->");
    case Kontakt:
        return QStringLiteral("Kontakt->");
    case Termin:
        return QStringLiteral("Termine->");
    case Nachweis:
        return QStringLiteral("Nachweis->");
    case Buchung:
        return QStringLiteral("Buchung->");
    case Lieferant:
        return QStringLiteral("Lieferant->");
    default:
        return {};
    }
}

QString GlobaleSuche::statement(int art, bool alleObjekte)
{
    if (art == Lieferant)
        art = Kontakt;
    if (art < Objekt || art > Buchung)
        return {};
    QString sql = QString::fromUtf8(kStatements[art - 1]);
    if (alleObjekte || art == Kontakt)
        return sql;
    // Only the houses of the current administrator and what belongs to them.
    return sql + (art <= Wohnung ? QStringLiteral(" and objekte.verwnr=:verwnr") : QStringLiteral(" and verwnr=:verwnr"));
}

QDate GlobaleSuche::datumVon(const QDate& heute, int suchMonate)
{
    // Counted in 30-day steps, not calendar months: 3 months are 90 days.
    return DateProc::StrToDate(DateProc::IncDatumStr(DateProc::DateToStr(heute), -30 * suchMonate));
}

QString GlobaleSuche::feldText(const QVariant& v)
{
    if (!gesetzt(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest text with the German decimal comma, as the user types it.
        QString s = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        s.replace(u'.', u',');
        return s;
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

GlobaleSuche::Vergleich GlobaleSuche::vergleiche(const QString& wert, const QString& text, bool ganzeWoerter)
{
    if (text.isEmpty())
        return Vergleich::Nicht;
    const qsizetype pos = wert.indexOf(text, 0, Qt::CaseInsensitive);
    if (pos < 0)
        return Vergleich::Nicht;
    if (!ganzeWoerter)
        return Vergleich::Treffer;
    const qsizetype ende = pos + text.size();
    const bool vorne = pos == 0 || wert.at(pos - 1) == u' ';
    const bool hinten = ende == wert.size() || wert.at(ende) == u' ';
    return vorne && hinten ? Vergleich::Treffer : Vergleich::KeinGanzesWort;
}

QString GlobaleSuche::trefferText(int nr, int von) const
{
    return QStringLiteral("Treffer %1 von %2 für ->%3").arg(nr).arg(von).arg(m_suchtext);
}

QString GlobaleSuche::keinTrefferText() const
{
    return QStringLiteral("0 Treffer für -> ") + m_suchtext;
}

QString GlobaleSuche::grenzeText(const QString& suchtext)
{
    return QStringLiteral("Die Suche nach '") + suchtext
        + QStringLiteral("' ergab mehr als 50 Treffer. Bitte einen eindeutigeren Suchbegriff eingeben.");
}

QString GlobaleSuche::fehlerText(const QString& text)
{
    return QStringLiteral("Die Suche wurde wegen eines Datenbankfehlers abgebrochen. Die bisher gefundenen Treffer bleiben "
                          "erhalten.\r\r")
        + text;
}

void GlobaleSuche::beschriften(const QString& text) const
{
    if (beschriftung)
        beschriftung(text);
}

void GlobaleSuche::starten(const QString& suchtext, const Optionen& optionen, const Umgebung& umgebung)
{
    schliessen();
    m_suchtext = suchtext;
    m_optionen = optionen;
    m_umgebung = umgebung;
    if (!m_umgebung.heute.isValid())
        m_umgebung.heute = QDate::currentDate();
    m_anzahl = 0;
    m_fehler.clear();
    m_abgebrochen = false;
    m_arten.clear();
    m_naechste = 0;
    // The fixed order of the kinds.
    if (optionen.objekte)
        m_arten.push_back(Objekt);
    if (optionen.wohnungen)
        m_arten.insert(m_arten.end(), {Wohnung, Bewohner, Eigentuemer});
    if (optionen.kontakte)
        m_arten.insert(m_arten.end(), {Kontakt, Termin, Nachweis});
    if (optionen.buchungen)
        m_arten.push_back(Buchung);
    m_laeuft = true;
    beschriften(QStringLiteral("Suche läuft. Bitte warten..."));
}

void GlobaleSuche::abbrechen()
{
    m_abgebrochen = true;
    if (m_laeuft)
        ende();
}

void GlobaleSuche::oeffnen(int art)
{
    m_art = art;
    m_zeile = 0;
    m_abfrage.close();
    m_abfrage.clearParams();
    m_abfrage.setSelectSql(statement(art, m_umgebung.alleObjekte));
    if (!m_umgebung.alleObjekte && art != Kontakt)
        m_abfrage.setParam(QStringLiteral("verwnr"), m_umgebung.verwNr);
    if (art == Termin || art == Nachweis || art == Buchung)
        m_abfrage.setParam(QStringLiteral("DTVON"), datumVon(m_umgebung.heute, m_umgebung.suchMonate));
    m_abfrage.setFetchInPages(kSeite);
    m_abfrage.open();
    // Keys ("NO_") are never compared; the house number only in the house statement.
    m_spalten.clear();
    const QStringList felder = m_abfrage.fieldNames();
    for (int i = 0; i < felder.size(); ++i) {
        const QString& f = felder[i];
        if (f.startsWith(QLatin1String("NO_"), Qt::CaseInsensitive))
            continue;
        if (art != Objekt && f.compare(QLatin1String("ONR"), Qt::CaseInsensitive) == 0)
            continue;
        m_spalten.push_back(i);
    }
}

void GlobaleSuche::schliessen()
{
    if (m_art == 0)
        return;
    m_art = 0;
    m_abfrage.close();
    m_abfrage.setFetchInPages(0);
}

void GlobaleSuche::ende()
{
    schliessen();
    m_laeuft = false;
}

bool GlobaleSuche::weiter(qint64 nsecs)
{
    if (!m_laeuft)
        return false;
    m_uhr.start();
    try {
        while (m_laeuft) {
            if (m_art == 0) {
                if (m_abgebrochen || m_naechste >= m_arten.size()) {
                    ende();
                    break;
                }
                oeffnen(m_arten[m_naechste++]);
            }
            if (SucheInAbfrage(nsecs ? std::max<qint64>(1, nsecs - m_uhr.nsecsElapsed()) : 0))
                schliessen();
            if (nsecs && m_uhr.nsecsElapsed() >= nsecs)
                break;
        }
    } catch (const DbError& e) {
        scheitern(e.message());
    } catch (const std::exception& e) {
        scheitern(QString::fromLocal8Bit(e.what()));
    }
    return m_laeuft;
}

void GlobaleSuche::scheitern(const QString& text)
{
    // The search ends here; what it found so far stays.
    m_fehler = text.isEmpty() ? QStringLiteral("?") : text;
    qCWarning(lcSuche) << "search ended by an error:" << m_fehler;
    m_abgebrochen = true;
    try {
        if (m_treffer.isEditing())
            m_treffer.cancel();
        ende();
    } catch (const std::exception&) {
        m_art = 0;
        m_laeuft = false;
    }
    MsgDlg(fehlerText(m_fehler), MsgKind::Error);
}

bool GlobaleSuche::SucheInAbfrage(qint64 nsecs)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!m_abgebrochen) {
        if (m_zeile >= m_abfrage.recordCount()) {
            // The next rows of the statement, read as they are needed.
            if (!m_abfrage.canFetchMore({}))
                return true;
            m_abfrage.fetchMore({});
            if (m_zeile >= m_abfrage.recordCount())
                return true;
        }
        const int row = m_zeile++;
        if (zeile(row) && m_anzahl > kGrenze) {
            // The 51st hit: shown with the others, and nothing more is searched.
            if (vorGrenzMeldung)
                vorGrenzMeldung();
            MsgDlg(grenzeText(m_suchtext), MsgKind::Information);
            m_abgebrochen = true;
            return true;
        }
        if (nsecs && (m_zeile & 15) == 0 && uhr.nsecsElapsed() >= nsecs)
            return false;
    }
    return true;
}

bool GlobaleSuche::zeile(int row)
{
    for (int spalte : m_spalten) {
        const QString wert = feldText(m_abfrage.data(m_abfrage.index(row, spalte), Qt::EditRole));
        switch (vergleiche(wert, m_suchtext, m_optionen.ganzeWoerter)) {
        case Vergleich::Nicht:
            continue;
        case Vergleich::KeinGanzesWort:
            // The first column that holds the text decides the row.
            return false;
        case Vergleich::Treffer:
            return trefferAnlegen(row, spalte, wert);
        }
    }
    return false;
}

bool GlobaleSuche::trefferAnlegen(int row, int spalte, const QString& text)
{
    Dataset& q = m_abfrage;
    auto v = [&q, row](const char* feld) { return q.value(row, QString::fromLatin1(feld)); };
    auto t = [&v](const char* feld) { return feldText(v(feld)); };

    int art = m_art;
    if (art == Kontakt) {
        const QVariant lief = v("LIEFKNR");
        if (gesetzt(lief) && lief.toInt() != 0)
            art = Lieferant;
    }
    QString titel;
    QVariant onr, enr, knr, nr;
    auto personEnr = [&enr](int konto) {
        bool frueher = false;
        int einheit = -1;
        TVarsRoutines::SplitPersonKNR(konto, frueher, einheit);
        enr = einheit;
    };
    switch (art) {
    case Objekt:
        titel = QStringLiteral("Haus ") + nr3(v("ONR")) + u' ' + t("OBEZ") + QStringLiteral(", ") + t("OSTRASSE");
        onr = v("ONR");
        // House 0 holds the shared accounts; it is no house to find.
        if (onr.toInt() < 1)
            return false;
        break;
    case Wohnung:
        titel = QStringLiteral("Haus ") + nr3(v("ONR")) + QStringLiteral(" Whg. ") + nr3(v("ENR")) + u' ' + t("EBEZ") + QStringLiteral(", ")
            + t("ART");
        onr = v("ONR");
        enr = v("ENR");
        break;
    case Bewohner:
    case Eigentuemer:
        titel = QStringLiteral("Haus ") + nr3(v("ONR")) + u' ' + TVarsRoutines::KNRToStr(v("KNR").toInt()) + u' '
            + (art == Bewohner ? t("BNAME") + u' ' + t("BVNAME") : t("ENAME") + u' ' + t("EVNAME"));
        onr = v("ONR");
        knr = v("KNR");
        personEnr(knr.toInt());
        break;
    case Kontakt:
    case Lieferant:
        titel = (art == Lieferant ? QStringLiteral("Lieferant: ") : QStringLiteral("Kontakt: ")) + t("NAME") + u' ' + t("VORNAME") + u' '
            + t("ZUSATZ") + QStringLiteral("Tel. ") + t("TEL1") + QStringLiteral(" Fax ") + t("FAX");
        nr = v("KNR");
        break;
    case Termin:
    case Nachweis:
        titel = (art == Termin ? QStringLiteral("Termin: ") : QStringLiteral("Nachweis: ")) + t("DATUM") + u' ' + t("ZEIT")
            + QStringLiteral(" Uhr ") + t("BETREFF");
        nr = v("NO_NR");
        break;
    case Buchung: {
        const QVariant konto = v("NO_KONTO");
        titel = QStringLiteral("Buchung: ") + t("DATUM") + u' ' + t("TEXT") + QStringLiteral("   ")
            + formatFloat(QStringLiteral("#,##0.00 "), v("BETRAG").toDouble()) + m_umgebung.geldsymbol + QStringLiteral("  (Haus ")
            + nr3(v("ONR")) + QStringLiteral("  Kto. ") + TVarsRoutines::KNRToStr(konto.toInt()) + u')';
        nr = v("NO_BNR");
        if (gesetzt(v("ONR")))
            onr = v("ONR");
        if (gesetzt(konto)) {
            knr = konto;
            if (konto.toInt() > 100000)
                personEnr(konto.toInt());
        }
        break;
    }
    default:
        return false;
    }

    m_treffer.append();
    m_treffer.setValue(QStringLiteral("ID"), 0);
    m_treffer.setValue(QStringLiteral("DATENBANK"), SuchArtText(art));
    m_treffer.setValue(QStringLiteral("FELD"), q.fieldNames().value(spalte).left(50));
    m_treffer.setValue(QStringLiteral("TEXT"), text);
    m_treffer.setValue(QStringLiteral("TITEL"), titel.left(150));
    m_treffer.setValue(QStringLiteral("ONR"), onr);
    m_treffer.setValue(QStringLiteral("ENR"), enr);
    m_treffer.setValue(QStringLiteral("KNR"), knr);
    m_treffer.setValue(QStringLiteral("NR"), nr);
    m_treffer.post();
    ++m_anzahl;
    beschriften(QStringLiteral("Treffer %1").arg(m_anzahl));
    return true;
}

}
