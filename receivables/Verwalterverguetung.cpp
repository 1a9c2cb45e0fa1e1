#include "receivables/Verwalterverguetung.h"
#include "accounting/Buchungsroutinen.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Sollstellungslauf.h"

#include <QMap>
#include <exception>

namespace domv {

const QString Verwalterverguetung::kMsgKeinePositionen = QStringLiteral(
    "Es wurden noch keine Berechnungsarten in den Haus-Stammdaten-Register Verwalter & Vergütung definiert. "
    "Sollstellung nicht möglich.");
const QString Verwalterverguetung::kMsgKontenFehlen = QStringLiteral("Fehler! Zugeordnete Konten nicht vorhanden.");
const QString Verwalterverguetung::kMsgErneut = QStringLiteral(
    "Die Sollstellungen für die Verwaltervergütung wurden diesen Monat wurden bereits durchgeführt.\r\r"
    "Sollstellung erneut durchführen?");
const QString Verwalterverguetung::kMsgTeilweise = QStringLiteral(
    "Die Sollstellung für diesen Monat wurden bereits für einige Häuser durchgeführt (siehe Schalter \"?\").");
const QString Verwalterverguetung::kMsgErstellt = QStringLiteral(
    "Die Verwaltervergütung wurde sollgestellt.\r\rEine Liste der erstellten Sollstellungen wird angezeigt.");

namespace {

const QString kNeueZeile = QStringLiteral("000000000000");

QString geld(double betrag, const QString& symbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + symbol;
}

double zahl(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The house (O) and the first and last day of the month (V, B).
SqlParams monatsParameter(int onr, int jahr, int monat)
{
    const QDate von(jahr, monat, 1);
    return {{QStringLiteral("O"), onr}, {QStringLiteral("V"), von}, {QStringLiteral("B"), QDate(jahr, monat, von.daysInMonth())}};
}

// "(:K1, :K2)" for the accounts, their values bound into p.
QString kontenListe(const QList<int>& konten, SqlParams& p)
{
    QStringList t;
    for (qsizetype i = 0; i < konten.size(); ++i) {
        const QString name = QStringLiteral("K%1").arg(i + 1);
        t << u':' + name;
        p.insert(name, konten[i]);
    }
    return u'(' + t.join(QStringLiteral(", ")) + u')';
}

void fehlerMelden()
{
    TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."),
               QStringLiteral("Die Sollstellungen konnten aufgrund eines Fehlers nicht erzeugt werden. Kontrollieren Sie die Eingabe."),
               TaskOK, MsgKind::Information, QStringLiteral("Informationen"));
}

}

QString Verwalterverguetung::KeineVerguetungText(int monat, int jahr)
{
    return QStringLiteral("Aufgrund der definierten Vergütungs-Positionen in den Haus-Daten-Register Verwalter und Vergütung "
                          "müssen keine Vergütungen im %1 %2 sollgestellt werden.")
        .arg(Sollstellungslauf::MonatsName(monat))
        .arg(jahr);
}

QString Verwalterverguetung::BerechnungsInfo(bool keine, int monat, int jahr)
{
    if (keine)
        return QStringLiteral("Aufgrund der Vergütungs-Positionen in Haus-Daten müssen keine Vergütungen im %1 %2 "
                              "sollgestellt werden.")
            .arg(Sollstellungslauf::MonatsName(monat))
            .arg(jahr);
    return QStringLiteral("Ergebnis der Berechnung. Klicken Sie oben auf \"Sollstellen\", wenn Sie die Positionen "
                          "automatisch sollstellen möchten.");
}

Verwalterverguetung::Verwalterverguetung(Database& db, TVars& vars, TMain_DM& dm, Dataset& ergebnis)
    : m_db(db)
    , m_vars(vars)
    , m_dm(dm)
    , m_ergebnis(ergebnis)
    , m_routinen(std::make_unique<Buchungsroutinen>(db, vars))
{
}

Verwalterverguetung::~Verwalterverguetung() = default;

bool Verwalterverguetung::VerwVergFaellig(int intervall, int monat)
{
    switch (intervall) {
    case 0:
        return true;
    case 1:
        return monat % 3 == 0;
    case 2:
        return monat % 6 == 0;
    case 3:
        return monat == 12;
    case 4:
        return monat % 2 == 0;
    default:
        return false;
    }
}

Verwalterverguetung::Teilergebnis Verwalterverguetung::Berechnen(const VerwVergPosition& p, double basis,
                                                                 const QString& schluesselName, const QString& geldsymbol)
{
    Teilergebnis r;
    switch (p.Berechnung) {
    case 1:
        r.Betrag = p.Festbetrag;
        r.Text = QStringLiteral("Festbetrag ") + geld(r.Betrag, geldsymbol);
        break;
    case 2:
    case 3:
        r.Text = formatFloat(QStringLiteral("#,##0.00 %"), p.ProzMiete) + QStringLiteral(" von ") + geld(basis, geldsymbol)
                 + (p.Berechnung == 2 ? QStringLiteral(" Sollmiete") : QStringLiteral(" Ist-Miete"));
        r.Betrag = p.ProzMiete / 100.0 * basis;
        break;
    case 0:
        r.Betrag = p.UschlNr >= 1 && p.UschlNr <= 99 ? p.BetragUschl * basis : 0.0;
        r.Text = geld(p.BetragUschl, geldsymbol) + QStringLiteral(" x ") + formatFloat(QStringLiteral("#,##0.00 "), basis)
                 + u' ' + schluesselName;
        break;
    default:
        break;
    }
    if (r.Betrag != 0.0 && p.MwstArt == 1)
        r.Text += QStringLiteral(" (netto)");
    if (p.Berechnung != 1) {
        if (p.BetragMin > 0.0 && p.BetragMin > r.Betrag) {
            r.Betrag = p.BetragMin;
            r.Text += QStringLiteral(" <min. ") + geld(p.BetragMin, geldsymbol);
        } else if (p.BetragMax > 0.0 && p.BetragMax < r.Betrag) {
            r.Betrag = p.BetragMax;
            r.Text += QStringLiteral(" >max. ") + geld(p.BetragMax, geldsymbol);
        }
    }
    return r;
}

double Verwalterverguetung::MwstProzent(int slot, const TVars& vars)
{
    if (slot < 0 || slot > 7)
        return 0.0;
    return Money::RoundTo(4, vars.MwStSatz[size_t(slot + 1)] * 100.0);
}

double Verwalterverguetung::VerwVergBrutto(double betrag, int mwstArt, int mwstSatz, const TVars& vars)
{
    if (mwstArt != 1)
        return betrag;
    return betrag * (1.0 + MwstProzent(mwstSatz, vars) / 100.0);
}

QList<int> Verwalterverguetung::Erloeskonten(int vzarten)
{
    QList<int> konten;
    for (int k = 1; k <= 8; ++k)
        if (vzarten & (1 << (k - 1)))
            konten << 60000 + 10 * (k - 1);
    return konten;
}

bool Verwalterverguetung::VerwVergKontenPruefen(int onr, int knr, int liefknr, int banknr)
{
    const QVariant bank = m_db.scalar(QStringLiteral("select count(*) from OBJBANKEN where ONR=:O and BANKNR=:B"),
                                      {{QStringLiteral("O"), onr}, {QStringLiteral("B"), banknr}});
    if (bank.toInt() == 0)
        return false;
    const QString konto = QStringLiteral("select count(*) from KONTEN where ONR=:O and KNR=:K");
    if (m_db.scalar(konto, {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}}).toInt() == 0)
        return false;
    return m_db.scalar(konto, {{QStringLiteral("O"), 0}, {QStringLiteral("K"), liefknr}}).toInt() > 0;
}

double Verwalterverguetung::SollmieteSumme(int onr, int vzarten)
{
    const QList<int> konten = Erloeskonten(vzarten);
    if (konten.isEmpty())
        return 0.0;
    SqlParams p = monatsParameter(onr, Jahr, Monat);
    const QString in = kontenListe(konten, p);
    return zahl(m_db.scalar(QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL=:O and DATUM between :V and :B "
                                           "and KSOLL>100000 and KSOLL<200000 and KHABEN in ")
                                + in,
                            p));
}

double Verwalterverguetung::IstmieteSumme(int onr, int vzarten)
{
    const QList<int> konten = Erloeskonten(vzarten);
    if (konten.isEmpty())
        return 0.0;
    SqlParams p = monatsParameter(onr, Jahr, Monat);
    const QString in = kontenListe(konten, p);
    const double direkt = zahl(m_db.scalar(QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL=:O and DATUM between "
                                                          ":V and :B and KHABEN>100000 and KHABEN<200000 and KNROP in ")
                                               + in,
                                           p));
    const double geteilt = zahl(m_db.scalar(QStringLiteral("select sum(Z.BETRAG) from BUCHZAHL Z join BUCHUNG B on B.BNR=Z.BNR "
                                                           "where B.ONRSOLL=:O and B.DATUM between :V and :B and B.KHABEN>100000 "
                                                           "and B.KHABEN<200000 and B.ARTOP=0 and Z.KNR in ")
                                                + in,
                                            p));
    return direkt + geteilt;
}

bool Verwalterverguetung::VerwVergBerechnen()
{
    m_berechnet = false;
    m_positionen.clear();
    {
        const QString spalten = QStringLiteral(
            "select NR, ONR, BEZEICHNUNG, BERECHNUNG, SOLLSTELLEN, MWST_ART, MWST_SATZ, BETRAG_MIN, BETRAG_MAX, FESTBETRAG, "
            "BETRAG_USCHL, USCHLNR, PROZMIETE, VZARTEN, KNR, LIEFKNR, BANKNR, UEBERW, TEXT_BUCHEN from VERWVERG ");
        Query q(m_db, !AlleHaeuser ? spalten + QStringLiteral("where ONR=:ONR order by NR")
                      : m_vars.AlleObjekte ? spalten + QStringLiteral("where ONR<>0 order by ONR, NR")
                                           : spalten + QStringLiteral("where ONR<>0 and ONR in (select ONR from OBJEKTE where "
                                                                      "VERWNR=:V) order by ONR, NR"));
        if (!AlleHaeuser)
            q.bind(QStringLiteral("ONR"), HausNr);
        else if (!m_vars.AlleObjekte)
            q.bind(QStringLiteral("V"), m_vars.AktVerwNr);
        q.exec();
        while (q.next()) {
            VerwVergPosition p;
            int i = 0;
            p.NR = q.value(i++).toInt();
            p.ONR = q.value(i++).toInt();
            p.Bezeichnung = q.value(i++).toString();
            p.Berechnung = q.value(i++).toInt();
            p.Sollstellen = q.value(i++).toInt();
            p.MwstArt = q.value(i++).toInt();
            p.MwstSatz = q.value(i++).toInt();
            p.BetragMin = zahl(q.value(i++));
            p.BetragMax = zahl(q.value(i++));
            p.Festbetrag = zahl(q.value(i++));
            p.BetragUschl = zahl(q.value(i++));
            p.UschlNr = q.value(i++).toInt();
            p.ProzMiete = zahl(q.value(i++));
            p.VZArten = q.value(i++).toInt();
            p.KNR = q.value(i++).toInt();
            p.LIEFKNR = q.value(i++).toInt();
            p.BANKNR = q.value(i++).toInt();
            p.Ueberw = q.value(i++).toString().trimmed();
            p.TextBuchen = q.value(i++).toString().trimmed();
            m_positionen.append(p);
        }
    }
    if (m_positionen.isEmpty())
        return false;

    int schluesselHaus = -1;
    QMap<int, QString> schluesselNamen;
    for (VerwVergPosition& p : m_positionen) {
        p.Betrag = 0.0;
        p.Info.clear();
        p.Soll = VerwVergFaellig(p.Sollstellen, Monat);
        if (!p.Soll)
            continue;
        if (!VerwVergKontenPruefen(p.ONR, p.KNR, p.LIEFKNR, p.BANKNR)) {
            p.Info = kMsgKontenFehlen;
            continue;
        }
        double basis = 0.0;
        QString name;
        if (p.Berechnung == 2) {
            basis = SollmieteSumme(p.ONR, p.VZArten);
        } else if (p.Berechnung == 3) {
            basis = IstmieteSumme(p.ONR, p.VZArten);
        } else if (p.Berechnung == 0) {
            // The key totals of the year, once per house.
            if (schluesselHaus != p.ONR) {
                m_vars.LoadUmlageschluessel(p.ONR, false, m_db);
                m_vars.LoadHeizKeys(p.ONR, m_db);
                m_dm.SumShares(p.ONR, QDate(Jahr, 12, 31));
                schluesselNamen.clear();
                Query q(m_db, QStringLiteral("select NR, BEZ from BUSCHLU where ONR=:O"));
                q.bind(QStringLiteral("O"), p.ONR);
                q.exec();
                while (q.next())
                    schluesselNamen.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
                schluesselHaus = p.ONR;
            }
            if (p.UschlNr >= 1 && p.UschlNr <= 99) {
                basis = m_vars.Schluessel[size_t(p.UschlNr)].Gesamt;
                name = schluesselNamen.value(p.UschlNr);
            }
        }
        const Teilergebnis t = Berechnen(p, basis, name, m_vars.Geldsymbol);
        double a = t.Betrag;
        if (a != 0.0)
            a = VerwVergBrutto(a, p.MwstArt, p.MwstSatz, m_vars);
        p.Betrag = Money::Round2(a);
        p.Info = t.Text.left(80);
    }

    // The work columns show the last calculation in the house dialog.
    {
        UnitOfWork uow(m_db);
        Query u(m_db, QStringLiteral("update VERWVERG set BETRAG_BUCHEN=:B, SOLL_BUCHEN=:S, INFO_BUCHEN=:I where NR=:NR and ONR=:ONR"));
        for (const VerwVergPosition& p : m_positionen) {
            u.bind({{QStringLiteral("B"), p.Betrag},
                    {QStringLiteral("S"), p.Soll ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("I"), p.Info.isEmpty() ? QVariant() : QVariant(p.Info)},
                    {QStringLiteral("NR"), p.NR},
                    {QStringLiteral("ONR"), p.ONR}});
            u.exec();
        }
        uow.commit();
    }
    m_berechnet = true;
    m_berechnetMonat = Monat;
    m_berechnetJahr = Jahr;
    return true;
}

QList<VerwVergPosition> Verwalterverguetung::Faellige() const
{
    QList<VerwVergPosition> r;
    for (const VerwVergPosition& p : m_positionen)
        if (p.Soll)
            r.append(p);
    return r;
}

int Verwalterverguetung::monatsStatus() const
{
    const QList<int> auswahl = AlleHaeuser ? HausListe : QList<int>{HausNr};
    const QStringList gebucht = Sollstellungslauf::GebuchtListe(m_db, true, auswahl, m_berechnetJahr, m_berechnetMonat);
    const qsizetype ja = gebucht.count(QStringLiteral("Ja"));
    if (ja == 0)
        return Sollstellungslauf::NichtGebucht;
    return ja == gebucht.size() ? Sollstellungslauf::Gebucht : Sollstellungslauf::Teilweise;
}

Verwalterverguetung::Ausgang Verwalterverguetung::Sollstellen(const QString& datumText)
{
    if (!m_berechnet)
        return Ausgang::Abgebrochen;
    const QDate eingegeben = QDate::fromString(datumText.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!eingegeben.isValid()) {
        fehlerMelden();
        return Ausgang::Fehler;
    }
    if ((eingegeben.month() != m_berechnetMonat || eingegeben.year() != m_berechnetJahr)
        && MsgDlg(Sollstellungslauf::kMsgAndererMonat, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return Ausgang::Abgebrochen;
    m_buchungsdatum = eingegeben;
    try {
        return VerwVergSollstellen();
    } catch (const DbError& e) {
        m_db.rollbackRetaining();
        if (e.isLockConflict() || e.isKeyViolation())
            TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."), Sollstellungslauf::BelegtText(0), TaskOK,
                       MsgKind::Information, QStringLiteral("Informationen"));
        else
            fehlerMelden();
        return Ausgang::Fehler;
    } catch (const std::exception&) {
        m_db.rollbackRetaining();
        fehlerMelden();
        return Ausgang::Fehler;
    }
}

Verwalterverguetung::Ausgang Verwalterverguetung::VerwVergSollstellen()
{
    if (!m_buchungsdatum.isValid())
        m_buchungsdatum = QDate(m_berechnetJahr, m_berechnetMonat, 1);
    switch (monatsStatus()) {
    case Sollstellungslauf::Gebucht:
        if (MsgDlg(kMsgErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
            return Ausgang::Abgebrochen;
        break;
    case Sollstellungslauf::Teilweise:
        MsgDlg(kMsgTeilweise, MsgKind::Information);
        if (MsgDlg(Sollstellungslauf::kMsgAlleErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
            return Ausgang::Abgebrochen;
        break;
    default:
        break;
    }

    Sollstellungslauf::ErgebnisOeffnen(m_ergebnis, QStringLiteral("Überweisung"));
    m_anzahl = 0;
    const QList<VerwVergPosition> liste = Faellige();
    if (liste.isEmpty()) {
        MsgDlg(kMsgKeinePositionen, MsgKind::Information);
        return Ausgang::KeineVerguetung;
    }

    const QString monatText = u' ' + Sollstellungslauf::MonatsName(m_berechnetMonat) + u' ' + QString::number(m_berechnetJahr);
    UnitOfWork uow(m_db);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const VerwVergPosition& p = liste[i];
        const double betrag = p.Betrag;
        if (betrag != 0.0) {
            const QString text = (p.TextBuchen.isEmpty() ? QStringLiteral("Verwaltervergütung") : p.TextBuchen) + monatText;
            // The run leaves the house's voucher counter as it is.
            const int belegNr = m_db.scalar(QStringLiteral("select BELNR from OBJEKTE where ONR=:O"), {{QStringLiteral("O"), p.ONR}})
                                    .toInt();
            Buchungszeile z{.ONR = p.ONR,
                            .KSoll = p.KNR,
                            .KHaben = p.LIEFKNR,
                            .KlasseSoll = 1,
                            .KlasseHaben = 71,
                            .Datum = m_buchungsdatum,
                            .WDatum = m_buchungsdatum,
                            .Mwst = MwstProzent(p.MwstSatz, m_vars),
                            .Betrag = betrag,
                            .BelegNr = belegNr,
                            .Text = text,
                            .LastBank = p.BANKNR,
                            .Art = 7};
            const int bnr = m_routinen->InsertBuchung(z);
            if (bnr < 0)
                throw DbError(QStringLiteral("Die Buchung der Verwaltervergütung wurde abgebrochen."));
            const bool auftrag = p.Ueberw == u"J" && VerwVergUeberweisung(p.ONR, p.KNR, p.LIEFKNR, betrag, text, bnr, p.BANKNR);
            m_ergebnis.append();
            m_ergebnis.setValue(QStringLiteral("ONR"), QString::number(p.ONR));
            m_ergebnis.setValue(QStringLiteral("KNR"), TVarsRoutines::KNRToStr(p.KNR));
            m_ergebnis.setValue(QStringLiteral("DATUM"), m_buchungsdatum.toString(QStringLiteral("dd.MM.yyyy")));
            m_ergebnis.setValue(QStringLiteral("TEXT"), text.left(80));
            m_ergebnis.setValue(QStringLiteral("LS"), auftrag ? QStringLiteral("J") : QStringLiteral("N"));
            m_ergebnis.setValue(QStringLiteral("BETRAG"), betrag);
            m_ergebnis.post();
            ++m_anzahl;
        }
        if (i + 1 == liste.size() || liste[i + 1].ONR != p.ONR)
            monatMarkieren(p.ONR);
    }
    uow.commit();

    if (m_anzahl > 0) {
        m_ergebnis.first();
        MsgDlg(kMsgErstellt, MsgKind::Information);
        return Ausgang::Erstellt;
    }
    MsgDlg(KeineVerguetungText(m_berechnetMonat, m_berechnetJahr), MsgKind::Information);
    return Ausgang::KeineVerguetung;
}

void Verwalterverguetung::monatMarkieren(int onr)
{
    const SqlParams schluessel{{QStringLiteral("O"), onr}, {QStringLiteral("J"), m_berechnetJahr}};
    const QVariant alt = m_db.scalar(QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=:O and JAHR=:J"), schluessel);
    const bool gefunden = alt.isValid() && !alt.isNull();
    QString flags = (gefunden ? alt.toString() : kNeueZeile).leftJustified(12, u'0', true);
    flags[m_berechnetMonat - 1] = u'1';
    SqlParams p = schluessel;
    p.insert(QStringLiteral("S"), flags);
    if (gefunden)
        m_db.execute(QStringLiteral("update SOLLGEST_VERWGEB set SMONAT=:S where ONR=:O and JAHR=:J"), p);
    else
        m_db.execute(QStringLiteral("insert into SOLLGEST_VERWGEB (ONR, JAHR, SMONAT) values (:O, :J, :S)"), p);
}

bool Verwalterverguetung::VerwVergUeberweisung(int onr, int knr, int liefknr, double betrag, const QString& text, int op,
                                               int banknr)
{
    return TVarsRoutines::AuftragAnlegen(onr, knr, betrag, text, op, banknr, liefknr, m_vars.Geldsymbol, SEPAFormat, m_db);
}

}
