#include "receivables/Sollstellungslauf.h"
#include "accounting/Buchungsroutinen.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QLocale>
#include <exception>

namespace domv {

const QString Sollstellungslauf::kMsgErneut = QStringLiteral(
    "Die Sollstellungen für diesen Monat wurden bereits durchgeführt.\r\rSollstellung erneut durchführen?");
const QString Sollstellungslauf::kMsgTeilweise = QStringLiteral(
    "Die Sollstellung für diesen Monat wurden bereits für einige Häuser durchgeführt (siehe Schalter \"?\").\r\r"
    "Wollen Sie die Sollstellung für die noch nicht sollgestellten Häuser durchführen?");
const QString Sollstellungslauf::kMsgAlleErneut = QStringLiteral("Sind Sie sicher, dass Sie alle Häuser erneut sollstellen möchten?");
const QString Sollstellungslauf::kMsgAndererMonat = QStringLiteral(
    "Das Datum, der zu erzeugenden Sollbuchungen, liegt nicht im Monat der Sollstellung. Fortfahren?");
const QString Sollstellungslauf::kMsgErstellt = QStringLiteral("Folgende Sollstellungen wurden erstellt:");

namespace {

const QString kNeueZeile = QStringLiteral("000000000000");

void fehlerMelden(const QString& text)
{
    TaskMsgDlg(QStringLiteral("Ein Fehler ist aufgetreten."), text, TaskOK, MsgKind::Information,
               QStringLiteral("Informationen"));
}

int ganzzahl(const QVariant& v, int ersatz)
{
    return v.isNull() ? ersatz : v.toInt();
}

}

QString Sollstellungslauf::FehlerText(int onr)
{
    return QStringLiteral("Die Sollstellungen konnten aufgrund eines Fehlers im Objekt %1 nicht erzeugt werden. "
                          "Kontrollieren Sie die Eingabe.")
        .arg(onr);
}

QString Sollstellungslauf::BelegtText(int onr)
{
    const QString was = onr > 0 ? QStringLiteral("Die Sollstellungen des Objekts %1 werden").arg(onr)
                                : QStringLiteral("Die Sollstellungen dieses Monats werden");
    return was + QStringLiteral(" gerade an einem anderen Arbeitsplatz erzeugt. Warten Sie, bis der Lauf dort beendet ist, "
                                "und starten Sie ihn dann erneut.");
}

QString Sollstellungslauf::KeineZahlungenText(int monat, int jahr)
{
    return QStringLiteral("Es müssen keine Zahlungen in diesem Monat geleistet werden.\r\rEs sind keine Sollstellungen für %1 %2 "
                          "erforderlich.")
        .arg(MonatsName(monat))
        .arg(jahr);
}

QString Sollstellungslauf::MonatsName(int monat)
{
    return QLocale(QLocale::German).standaloneMonthName(monat, QLocale::LongFormat);
}

Sollstellungslauf::Sollstellungslauf(Database& db, TVars& vars, TMain_DM& dm, TU1_DM& u1, Dataset& ergebnis)
    : m_db(db)
    , m_vars(vars)
    , m_dm(dm)
    , m_u1(u1)
    , m_ergebnis(ergebnis)
    , m_routinen(std::make_unique<Buchungsroutinen>(db, vars))
{
}

Sollstellungslauf::~Sollstellungslauf() = default;

bool Sollstellungslauf::ZahlungFaellig(int soll, int monat, int buchMonat)
{
    auto imIntervall = [&](int laenge) {
        const int m = buchMonat % laenge;
        return (m == 0 ? laenge : m) == monat;
    };
    switch (soll) {
    case 1:
        return true;
    case 2:
        return imIntervall(3);
    case 3:
        return imIntervall(6);
    case 4:
        return imIntervall(12);
    case 5:
        return imIntervall(2);
    default:
        return false;
    }
}

double Sollstellungslauf::MonatsAnteil(const QDate& beginn, const QDate& ende, const QDate& erster, const QDate& letzter)
{
    if ((beginn.isValid() && beginn > letzter) || (ende.isValid() && ende < erster))
        return 0.0;
    const QDate von = beginn.isValid() && beginn > erster ? beginn : erster;
    const QDate bis = ende.isValid() && ende < letzter ? ende : letzter;
    if (von == erster && bis == letzter)
        return 1.0;
    return double(von.daysTo(bis) + 1) / double(erster.daysInMonth());
}

QDate Sollstellungslauf::FaelligkeitsDatum(int solltag) const
{
    if (MitDatum)
        return m_buchungsdatum;
    const QDate d(Jahr, Monat, solltag);
    return d.isValid() ? d : m_buchungsdatum;
}

QString Sollstellungslauf::flagTabelle() const
{
    return Verwaltergebuehr ? QStringLiteral("SOLLGEST_VERWGEB") : QStringLiteral("SOLLGEST");
}

std::array<int, 12> Sollstellungslauf::MonatsStatusLaden()
{
    std::array<bool, 12> keinerOffen;
    std::array<bool, 12> keinerGebucht;
    keinerOffen.fill(true);
    keinerGebucht.fill(true);
    const QList<int> auswahl = AlleHaeuser ? HausListe : QList<int>{HausNr};
    // The table name is one of two fixed texts.
    Query lesen(m_db, QStringLiteral("select SMONAT from %1 where ONR=:ONR and JAHR=:JAHR").arg(flagTabelle()));
    QList<int> fehlend;
    for (int onr : auswahl) {
        lesen.bind(QStringLiteral("ONR"), onr);
        lesen.bind(QStringLiteral("JAHR"), Jahr);
        lesen.exec();
        if (lesen.next()) {
            const QString s = lesen.value(0).toString();
            for (int m = 0; m < 12; ++m) {
                if (s.mid(m, 1) == QLatin1String("0"))
                    keinerOffen[size_t(m)] = false;
                else
                    keinerGebucht[size_t(m)] = false;
            }
            lesen.close();
        } else {
            lesen.close();
            keinerOffen.fill(false);
            if (!Verwaltergebuehr)
                fehlend.append(onr);
        }
    }
    // The missing rows of the selection are saved together, in one commit.
    if (!fehlend.isEmpty()) {
        UnitOfWork uow(m_db);
        {
            Query neu(m_db, QStringLiteral("insert into SOLLGEST (ONR, JAHR, SMONAT) values (:ONR, :JAHR, :S)"));
            for (int onr : fehlend) {
                neu.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("JAHR"), Jahr}, {QStringLiteral("S"), kNeueZeile}});
                neu.exec();
            }
        }
        uow.commit();
    }
    std::array<int, 12> status{};
    for (size_t m = 0; m < 12; ++m)
        status[m] = keinerOffen[m] ? Gebucht : keinerGebucht[m] ? NichtGebucht : Teilweise;
    return status;
}

QStringList Sollstellungslauf::GebuchtListe(Database& db, bool verwaltergebuehr, const QList<int>& haeuser, int jahr, int monat)
{
    return GebuchtListe(db, verwaltergebuehr ? SollMerkliste::Verwaltergebuehr : SollMerkliste::Sollstellung, haeuser, jahr, monat);
}

QStringList Sollstellungslauf::GebuchtListe(Database& db, SollMerkliste liste, const QList<int>& haeuser, int jahr, int monat)
{
    Query q(db, liste == SollMerkliste::Verwaltergebuehr ? QStringLiteral("select SMONAT from SOLLGEST_VERWGEB where ONR=:ONR and JAHR=:JAHR")
                : liste == SollMerkliste::Sondereigentum ? QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=:ONR and JAHR=:JAHR")
                                                         : QStringLiteral("select SMONAT from SOLLGEST where ONR=:ONR and JAHR=:JAHR"));
    QStringList ergebnis;
    for (int onr : haeuser) {
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("JAHR"), jahr);
        q.exec();
        const bool ja = q.next() && q.value(0).toString().mid(monat - 1, 1) == QLatin1String("1");
        q.close();
        ergebnis << (ja ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    }
    return ergebnis;
}

Sollstellungslauf::Ausgang Sollstellungslauf::Sollstellen(const QString& datumText)
{
    const QString fehler = QStringLiteral("Die Sollstellungen konnten aufgrund eines Fehlers nicht erzeugt werden. "
                                          "Kontrollieren Sie die Eingabe.");
    const QDate erster(Jahr, Monat, 1);
    QDate eingegeben = QDate::fromString(datumText.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (MitDatum) {
        if (!eingegeben.isValid()) {
            fehlerMelden(fehler);
            return Ausgang::Fehler;
        }
        if (eingegeben.month() != Monat
            && MsgDlg(kMsgAndererMonat, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return Ausgang::Abgebrochen;
        m_buchungsdatum = eingegeben;
    } else {
        m_buchungsdatum = erster;
    }
    try {
        return SollstellungenErzeugen();
    } catch (const DbError& e) {
        // A failure outside the houses' own units (the month statuses).
        m_db.rollbackRetaining();
        fehlerMelden(e.isLockConflict() || e.isKeyViolation() ? BelegtText(0) : fehler);
        return Ausgang::Fehler;
    } catch (const std::exception&) {
        m_db.rollbackRetaining();
        fehlerMelden(fehler);
        return Ausgang::Fehler;
    }
}

Sollstellungslauf::Ausgang Sollstellungslauf::SollstellungenErzeugen()
{
    if (!m_buchungsdatum.isValid())
        m_buchungsdatum = QDate(Jahr, Monat, 1);
    switch (MonatsStatusLaden()[size_t(Monat - 1)]) {
    case Gebucht:
        if (MsgDlg(kMsgErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
            return Ausgang::Abgebrochen;
        m_alleErneut = true;
        break;
    case Teilweise:
        if (MsgDlg(kMsgTeilweise, MsgKind::Information, MsgButton::Yes | MsgButton::No) == mrYes) {
            m_alleErneut = false;
        } else {
            if (MsgDlg(kMsgAlleErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
                return Ausgang::Abgebrochen;
            m_alleErneut = true;
        }
        break;
    default:
        m_alleErneut = true;
    }

    ergebnisLeeren();
    m_anzahl = 0;
    m_erster = QDate(Jahr, Monat, 1);
    m_letzter = QDate(Jahr, Monat, m_erster.daysInMonth());

    // Administrator and house reach the select as parameters.
    QList<Haus> haeuser;
    {
        Query q(m_db, !AlleHaeuser ? QStringLiteral("select ONR, BSONST, LEVBANKNR, LEVBANKNR2 from OBJEKTE where ONR=:ONR")
                      : m_vars.AlleObjekte
                          ? QStringLiteral("select ONR, BSONST, LEVBANKNR, LEVBANKNR2 from OBJEKTE where ONR<>0 order by ONR")
                          : QStringLiteral("select ONR, BSONST, LEVBANKNR, LEVBANKNR2 from OBJEKTE where VERWNR=:V order by ONR"));
        if (!AlleHaeuser)
            q.bind(QStringLiteral("ONR"), HausNr);
        else if (!m_vars.AlleObjekte)
            q.bind(QStringLiteral("V"), m_vars.AktVerwNr);
        q.exec();
        while (q.next())
            haeuser.append({q.value(0).toInt(), q.value(1).toInt(), ganzzahl(q.value(2), -1), ganzzahl(q.value(3), -1)});
    }

    Query bewohner(m_db, QStringLiteral("select B.KNR, B.VBEGINN, B.VENDE, B.BEWSTATUS, B.SOLLTAG, B.BLASTJA, B.BMWSTAUSW, "
                                        "B.BMWSTSATZ, B.BNAME, B.BVNAME, W.EBEZ from BEWOHNER B join WOHNUNG W on W.ONR=B.ONR "
                                        "and W.ENR=B.ENR where B.ONR=:ONR order by B.ONR, B.KNR"));
    Query eigentuemer(m_db, QStringLiteral("select E.KNR, E.EZBEGINN, E.EZENDE, 0, E.SOLLTAG, E.ELASTJA, E.EMWSTAUSW, "
                                           "E.EMWSTSATZ, A.ENAME, A.EVNAME, W.EBEZ from EIGENTUEMER E join WOHNUNG W on "
                                           "W.ONR=E.ONR and W.ENR=E.ENR join EIGADR A on A.EIGNR=E.EIGNR where E.ONR=:ONR "
                                           "order by E.ONR, E.KNR"));
    for (const Haus& haus : haeuser) {
        try {
            UnitOfWork uow(m_db);
            const int was = HausPruefen(haus.onr, haus.bsonst);
            if (was == 0 || was == 2) {
                bewohner.bind(QStringLiteral("ONR"), haus.onr);
                bewohner.exec();
                while (bewohner.next())
                    PersonSollstellen(true, haus, bewohner);
                bewohner.close();
            }
            if (was == 1 || was == 2) {
                eigentuemer.bind(QStringLiteral("ONR"), haus.onr);
                eigentuemer.exec();
                while (eigentuemer.next())
                    PersonSollstellen(false, haus, eigentuemer);
                eigentuemer.close();
            }
            uow.commit();
        } catch (const std::exception& e) {
            // The guard has undone this house's mark and debits; the houses before stay.
            bewohner.close();
            eigentuemer.close();
            // The month mark of a house held or just written by another workstation's run.
            const auto* db = dynamic_cast<const DbError*>(&e);
            fehlerMelden(db && (db->isLockConflict() || db->isKeyViolation()) ? BelegtText(haus.onr) : FehlerText(haus.onr));
            return Ausgang::Fehler;
        }
    }

    if (m_anzahl > 0) {
        m_ergebnis.first();
        return Ausgang::Erstellt;
    }
    MsgDlg(KeineZahlungenText(Monat, Jahr), MsgKind::Information);
    return Ausgang::KeineZahlungen;
}

int Sollstellungslauf::HausPruefen(int onr, int bsonst)
{
    // Once per house of a run: the statements stay prepared with the connection.
    bool gefunden = false;
    QString flags = kNeueZeile;
    {
        Query& q = m_db.prepared(QStringLiteral("select SMONAT from SOLLGEST where ONR=:ONR and JAHR=:JAHR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("JAHR"), Jahr);
        q.exec();
        if (q.next()) {
            gefunden = true;
            flags = q.value(0).toString();
        }
        q.close();
    }
    flags = flags.leftJustified(12, u'0', true);
    if (gefunden && flags.at(Monat - 1) != u'0' && !m_alleErneut)
        return -1;
    flags[Monat - 1] = u'1';
    Query& schreiben = m_db.prepared(gefunden ? QStringLiteral("update SOLLGEST set SMONAT=:S where ONR=:ONR and JAHR=:JAHR")
                                              : QStringLiteral("insert into SOLLGEST (ONR, JAHR, SMONAT) values (:ONR, :JAHR, :S)"));
    schreiben.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("JAHR"), Jahr}, {QStringLiteral("S"), flags}});
    schreiben.exec();

    m_vars.LoadVZArten(onr, m_db);
    int ergebnis = -1;
    bool mieterFaellig = false;
    auto faellig = [&](TVorauszArten& seite) {
        bool eine = false;
        for (size_t i = 1; i <= 8; ++i) {
            if (!seite.Belegt[i])
                continue;
            seite.Belegt[i] = ZahlungFaellig(seite.Soll[i], seite.Monat[i], Monat) ? 1 : 0;
            eine = eine || seite.Belegt[i];
        }
        return eine;
    };
    if (bsonst != 1 && faellig(m_vars.VZMieter)) {
        mieterFaellig = true;
        ergebnis = 0;
    }
    if (bsonst != 0 && faellig(m_vars.VZEigentuemer))
        ergebnis = (bsonst == 1 || !mieterFaellig) ? 1 : 2;
    return ergebnis;
}

void Sollstellungslauf::PersonSollstellen(bool bewohner, const Haus& haus, const Query& person)
{
    const int knr = person.value(0).toInt();
    const QDate beginn = person.value(1).toDate();
    const QDate ende = person.value(2).toDate();
    const double faktor = bewohner && person.value(3).toInt() == 1 ? 0.0 : MonatsAnteil(beginn, ende, m_erster, m_letzter);
    if (Fortschritt)
        Fortschritt(QStringLiteral("Sollstellung läuft: Haus %1 Konto %2").arg(haus.onr).arg(TVarsRoutines::KNRToStr(knr)));
    if (faktor == 0.0)
        return;

    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    const double total = Money::Round2(m_dm.GetVZAmounts(haus.onr, knr, betraege, daten, m_buchungsdatum, faktor));
    if (total == 0.0)
        return;

    const QDate datum = FaelligkeitsDatum(ganzzahl(person.value(4), 0));
    const QString lastschrift = person.value(5).toString();
    const QString text = (bewohner ? BSollText : ESollText) + u' ' + QStringLiteral("%1").arg(Monat, 2, 10, QLatin1Char('0'))
                         + u'.' + QString::number(Jahr).right(2) + u' ' + person.value(8).toString() + u' '
                         + person.value(9).toString() + QStringLiteral(", ") + person.value(10).toString();
    Sollstellung s;
    s.ONR = haus.onr;
    s.KNR = knr;
    s.Datum = datum;
    s.Gewerblich = person.value(6).toString();
    s.MwstIndex = ganzzahl(person.value(7), 0);
    s.Total = total;
    s.IsLastschr = lastschrift;
    s.Text = text;
    s.LastBank = bewohner ? haus.levBank : haus.levBank2;
    s.VZArten = bewohner ? m_vars.VZMieter : m_vars.VZEigentuemer;
    s.Betraege = betraege;
    s.SEVKNR = bewohner ? 0 : m_u1.SEVKontoZuEigentuemer(haus.onr, knr, m_buchungsdatum);
    s.Art = 7;
    m_routinen->SollstellungBuchen(s);

    m_ergebnis.append();
    m_ergebnis.setValue(QStringLiteral("ONR"), QString::number(haus.onr));
    m_ergebnis.setValue(QStringLiteral("KNR"), TVarsRoutines::KNRToStr(knr));
    m_ergebnis.setValue(QStringLiteral("DATUM"), datum.toString(QStringLiteral("dd.MM.yyyy")));
    m_ergebnis.setValue(QStringLiteral("TEXT"), text.left(80));
    m_ergebnis.setValue(QStringLiteral("LS"), lastschrift);
    m_ergebnis.setValue(QStringLiteral("BETRAG"), total);
    m_ergebnis.post();
    ++m_anzahl;
}

void Sollstellungslauf::ergebnisLeeren()
{
    ErgebnisOeffnen(m_ergebnis);
}

void Sollstellungslauf::ErgebnisOeffnen(Dataset& ergebnis, const QString& lsTitel)
{
    ergebnis.close();
    ergebnis.defineFields({QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("DATUM"), QStringLiteral("TEXT"),
                             QStringLiteral("LS"), QStringLiteral("BETRAG")});
    ergebnis.open();
    ergebnis.setCaption(QStringLiteral("ONR"), QStringLiteral("Haus"));
    ergebnis.setCaption(QStringLiteral("KNR"), QStringLiteral("Konto"));
    ergebnis.setCaption(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    ergebnis.setCaption(QStringLiteral("TEXT"), QStringLiteral("Text"));
    ergebnis.setCaption(QStringLiteral("LS"), lsTitel);
    ergebnis.setCaption(QStringLiteral("BETRAG"), QStringLiteral("Betrag"));
    ergebnis.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00"));
}

}
