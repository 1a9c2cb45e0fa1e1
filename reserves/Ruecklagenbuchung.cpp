#include "reserves/Ruecklagenbuchung.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Kontensalden.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/Zinsbuchungen.h"

#include <cmath>

namespace domv {

const QString Ruecklagenbuchung::kAnlagefrage = QStringLiteral(
    "Rücklagen müssen gewinnbringend angelegt werden. Sind Sie sicher, dass Sie den Rücklagenbetrag nicht auf ein "
    "Festgeldkonto/Sparbuch umbuchen möchten?");

namespace {
const QString kPositionSql = QStringLiteral("select NR, NAME, KZUF, KENTN, KNRP, KONTO_VZ from RUECKPOS ");
const QString kBestandSql = QStringLiteral("select NR, KNR, RUECKPOS, BEZ, BEZ2, ENDSTAND from RUECKBKT ");

Ruecklagenbuchung::Position positionLesen(const Query& q)
{
    Ruecklagenbuchung::Position p;
    p.NR = q.value(0).toInt();
    p.Name = q.value(1).toString().trimmed();
    p.KZUF = q.value(2).toInt();
    p.KENTN = q.value(3).toInt();
    p.KNRP = q.value(4).toInt();
    p.KONTO_VZ = q.value(5).toInt();
    return p;
}

Ruecklagenbuchung::Bestandskonto bestandLesen(const Query& q)
{
    Ruecklagenbuchung::Bestandskonto b;
    b.NR = q.value(0).toInt();
    b.KNR = q.value(1).toInt();
    b.RueckPos = q.value(2).toInt();
    b.BEZ = q.value(3).toString().trimmed();
    b.BEZ2 = q.value(4).toString().trimmed();
    b.ENDSTAND = q.value(5).toDouble();
    return b;
}

bool null(double b) { return std::fabs(Money::Round2(b)) < 0.005; }
}

Ruecklagenbuchung::Ruecklagenbuchung(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

QList<Ruecklagenbuchung::Position> Ruecklagenbuchung::positionen(int onr)
{
    QList<Position> out;
    Query q(m_db, kPositionSql + QStringLiteral("where ONR = :ONR order by NR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        out << positionLesen(q);
    return out;
}

std::optional<Ruecklagenbuchung::Position> Ruecklagenbuchung::position(int nr)
{
    Query q(m_db, kPositionSql + QStringLiteral("where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return positionLesen(q);
}

QList<Ruecklagenbuchung::Bestandskonto> Ruecklagenbuchung::bestandskonten(int onr, int rueckpos)
{
    QList<Bestandskonto> out;
    Query q(m_db, kBestandSql + QStringLiteral("where ONR = :ONR and RUECKPOS = :P order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("P"), rueckpos);
    q.exec();
    while (q.next())
        out << bestandLesen(q);
    return out;
}

std::optional<Ruecklagenbuchung::Bestandskonto> Ruecklagenbuchung::bestandskontoNr(int nr)
{
    Query q(m_db, kBestandSql + QStringLiteral("where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return bestandLesen(q);
}

std::optional<Ruecklagenbuchung::Bestandskonto> Ruecklagenbuchung::bestandskontoKnr(int onr, int knr)
{
    Query q(m_db, kBestandSql + QStringLiteral("where ONR = :ONR and KNR = :KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return bestandLesen(q);
}

Ruecklagenbuchung::Konto Ruecklagenbuchung::konto(int onr, int knr, bool wirtschaftsjahr)
{
    Konto k;
    Query q(m_db, QStringLiteral("select KNRSTR, KBEZ, KBRUTTOWJ, KBRUTTO from KONTEN where (ONR = :ONR or ONR = 0) and KNR = :KNR "
                                 "order by ONR desc"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    if (!q.next()) {
        k.text = QString::number(knr);
        return k;
    }
    k.gefunden = true;
    const QString nr = q.value(0).toString().trimmed();
    k.text = (nr.isEmpty() ? QString::number(knr) : nr) + QStringLiteral("  ") + q.value(1).toString().trimmed();
    k.saldo = q.value(wirtschaftsjahr ? 2 : 3).toDouble();
    return k;
}

QStringList Ruecklagenbuchung::texte(int onr, int knr) { return Zinsbuchungen(m_db).texte(onr, knr); }

Ruecklagenbuchung::Bank Ruecklagenbuchung::bank(int nr)
{
    Bank b;
    Query q(m_db, QStringLiteral("select KSTAND, KAUSZUGNR, KAUSZUGBLATT from BANKEN where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (q.next()) {
        b.KSTAND = q.value(0).toDouble();
        b.KAUSZUGNR = q.value(1).toInt();
        b.KAUSZUGBLATT = q.value(2).toInt();
    }
    return b;
}

int Ruecklagenbuchung::kostenkontoVorschlag(int onr)
{
    return m_db.scalar(QStringLiteral("select first 1 KNR from KONTEN where ONR = :ONR and KKLASSE = 1 and RLPOS is null "
                                      "and upper(KBEZ) containing 'INSTANDHALTUNG' order by KNR"),
                       {{QStringLiteral("ONR"), onr}})
        .toInt();
}

int Ruecklagenbuchung::bankKonto(int onr, int bankNr)
{
    return m_db.scalar(QStringLiteral("select first 1 KNR from KONTEN where ONR = :ONR and BANKNR = :B and KKLASSE = 20"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("B"), bankNr}})
        .toInt();
}

std::optional<int> Ruecklagenbuchung::positionWaehlen(const QList<Position>& liste, int konto, bool& zufuehrung)
{
    std::optional<int> gewaehlt;
    for (int i = 0; i < liste.size(); ++i) {
        const Position& p = liste.at(i);
        if (p.KZUF == konto || konto == -1) {
            gewaehlt = i;
            zufuehrung = true;
        } else if (p.KENTN == konto || konto == -2) {
            gewaehlt = i;
            zufuehrung = false;
        }
    }
    return gewaehlt;
}

Ruecklagenbuchung::Info Ruecklagenbuchung::info(int onr, const Position& p, const QDate& von, const QDate& bis)
{
    Info i;
    double netto = 0.0;
    i.zugefuehrt = Money::Round2(Kontensalden(m_db).GetKontoSaldo(onr, p.KZUF, von, bis, true, netto));
    // The reserve number n of the position names the column RLn of the advances.
    int n = p.KONTO_VZ == 0 ? 1 : (p.KONTO_VZ - 60100) / 10;
    n = std::clamp(n, 1, 7);
    const QString spalte = QStringLiteral("RL") + QString::number(n);
    Query eig(m_db, QStringLiteral("select KNR from EIGENTUEMER where ONR = :ONR and (EZBEGINN is null or EZBEGINN <= :BIS) "
                                   "and (EZENDE is null or EZENDE >= :VON)"));
    eig.bind(QStringLiteral("ONR"), onr);
    eig.bind(QStringLiteral("VON"), von);
    eig.bind(QStringLiteral("BIS"), bis);
    eig.exec();
    QList<int> konten;
    while (eig.next())
        konten << eig.value(0).toInt();
    double summe = 0.0;
    for (int knr : konten) {
        // The whole year counts, not only the days owned.
        summe += m_db.scalar(QStringLiteral("select ") + spalte
                                 + QStringLiteral(" from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, 'J')"),
                             {{QStringLiteral("IONR"), onr},
                              {QStringLiteral("IKNR"), knr},
                              {QStringLiteral("DTVON"), von},
                              {QStringLiteral("DTBIS"), bis}})
                     .toDouble();
    }
    i.vorauszahlungen = Money::Round2(summe);
    const double rest = Money::Round2(i.vorauszahlungen - i.zugefuehrt);
    i.differenz = std::fabs(rest);
    i.nochZufuehren = rest > 0;
    return i;
}

Ruecklagenbuchung::Pruefung Ruecklagenbuchung::pruefen(const Eingabe& e)
{
    const QString betragFehlt = QStringLiteral("Bitte geben Sie einen Betrag ein.");
    if (e.Online && !e.Buchung2)
        return {Feld::Buchung2, QStringLiteral("Bitte \"") + e.Buchung2Text + QStringLiteral("\" anklicken.")};
    if (e.Text.trimmed().isEmpty())
        return {Feld::Text, QStringLiteral("Bitte geben Sie einen Buchungstext ein.")};
    if (e.Buchung1 && null(e.Betrag))
        return {Feld::Betrag, betragFehlt};
    if (e.Buchung2 && null(e.BankBetrag))
        return {Feld::BankBetrag, betragFehlt};
    if (e.Buchung2 && e.RlbKnr < 0)
        return {Feld::Rlb, e.Ausgabe ? QStringLiteral("Bitte wählen Sie das Kostenkonto der Ausgabe aus.")
                                     : QStringLiteral("Bitte wählen Sie ein RLB-Konto aus.")};
    if (!e.Buchung1 && !e.Buchung2)
        return {Feld::Keine, QStringLiteral("Bitte klicken Sie an, welche Buchung(en) Sie durchführen möchten.")};
    if (const QString fehlt = kontenFehlen(e); !fehlt.isEmpty())
        return {Feld::Konten, fehlt};
    if (e.Zufuehrung && !e.Buchung2)
        return {Feld::Anlagefrage, kAnlagefrage};
    return {};
}

QString Ruecklagenbuchung::kontenFehlen(const Eingabe& e)
{
    QStringList fehlt;
    if (e.Buchung1) {
        if (e.Pos.NR < 0)
            return QStringLiteral("Für dieses Haus ist keine Rücklagenposition angelegt. Bitte zuerst unter \"Rücklagekonten\" "
                                  "eine Rücklagenposition anlegen.");
        if (e.Zufuehrung && e.Pos.KZUF <= 0)
            fehlt << QStringLiteral("das Zuführungskonto");
        if (!e.Zufuehrung && e.Pos.KENTN <= 0)
            fehlt << QStringLiteral("das Entnahmekonto");
        if (e.Pos.KNRP <= 0)
            fehlt << QStringLiteral("das Rücklagen-Passivkonto");
    }
    if (e.Buchung2 && e.BankKnr <= 0)
        fehlt << QStringLiteral("das Konto der Bank im Kontenrahmen des Hauses");
    if (fehlt.isEmpty())
        return {};
    return QStringLiteral("Es kann nicht gebucht werden: Bei der Rücklagenposition \"") + e.Pos.Name + QStringLiteral("\" fehlt ")
        + fehlt.join(QStringLiteral(", ")) + QStringLiteral(". Bitte ergänzen Sie es unter \"Rücklagekonten\".");
}

int Ruecklagenbuchung::buchen(const Eingabe& e)
{
    Buchungsroutinen routinen(m_db, m_vars);
    routinen.KAuszugNrAktiv = e.KAuszugAktiv;
    UnitOfWork uow(m_db);
    if (e.Buchung1) {
        Buchungszeile z{.ONR = e.Haus,
                        .KSoll = e.Zufuehrung ? e.Pos.KZUF : e.Pos.KNRP,
                        .KHaben = e.Zufuehrung ? e.Pos.KNRP : e.Pos.KENTN,
                        .KlasseSoll = e.Zufuehrung ? 1 : 27,
                        .KlasseHaben = e.Zufuehrung ? 27 : 19,
                        .Datum = e.Datum,
                        .WDatum = e.WDatum,
                        .Mwst = 0.0,
                        .Betrag = Money::Round2(e.Betrag),
                        .BelegNr = e.BelegNr,
                        .KAuszugNr = e.KAuszugNr,
                        .KAuszugBlatt = e.KAuszugBlatt,
                        .Text = e.Text};
        routinen.InsertBuchung(z);
    }
    int bnr = -1;
    if (e.Buchung2) {
        // An allocation moves the money to the stock account, a withdrawal back; an
        // expense paid from the reserve pays the invoice on its cost account.
        struct Seite {
            int knr, klasse, bank;
        };
        const Seite bank{e.BankKnr, 20, e.BankNr};
        const Seite gegen{e.RlbKnr, e.Ausgabe ? 1 : 22, -1};
        const bool bankHaben = e.Ausgabe || e.Zufuehrung;
        const Seite& soll = bankHaben ? gegen : bank;
        const Seite& haben = bankHaben ? bank : gegen;
        Buchungszeile z{.ONR = e.Haus,
                        .KSoll = soll.knr,
                        .KHaben = haben.knr,
                        .KlasseSoll = soll.klasse,
                        .KlasseHaben = haben.klasse,
                        .BankNrSoll = soll.bank,
                        .BankNrHaben = haben.bank,
                        .Datum = e.BankDatum,
                        .WDatum = e.WDatum,
                        .Mwst = 0.0,
                        .Betrag = Money::Round2(e.BankBetrag),
                        .BelegNr = e.BelegNr,
                        .KAuszugNr = e.KAuszugNr,
                        .KAuszugBlatt = e.KAuszugBlatt,
                        .Text = e.Text};
        bnr = routinen.InsertBuchung(z);
    }
    uow.commit();
    return bnr;
}

}
