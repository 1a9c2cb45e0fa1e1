#include "receivables/Umsatzbuchung.h"
#include "accounting/BuchenDaten.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace domv {

namespace {

QString q(const QString& s)
{
    return QStringLiteral("\"") + s + QStringLiteral("\"");
}

int ganz(const QVariant& v, int leer = 0)
{
    return v.isNull() ? leer : v.toInt();
}

}

Umsatz Umsatz::lesen(const Dataset& ds, int row)
{
    // The columns' positions are looked up once per list of fields: a batch
    // reads each of its lines several times.
    enum { NR, STATUS, ONR, KNR, GVC, BKONTOC, OPBNR, BETRAG, SH, DATUM, VZWECK1, NAMEKUNDE, TEXT, UMSINFO, KNRSTR, KBEZ,
           KUNDEBLZ, KUNDEKONTO, RUECKBKTO, BETRAGOPC, Anzahl };
    static const char* const namen[Anzahl] = {"NR", "STATUS", "ONR", "KNR", "GVC", "BKONTOC", "OPBNR", "BETRAG", "SH", "DATUM",
                                              "VZWECK1", "NAMEKUNDE", "TEXT", "UMSINFO", "KNRSTR", "KBEZ", "KUNDEBLZ",
                                              "KUNDEKONTO", "RUECKBKTO", "BETRAGOPC"};
    thread_local QStringList felder;
    thread_local int spalte[Anzahl];
    const QStringList f = ds.fieldNames();
    if (f != felder || felder.isEmpty()) {
        felder.clear();
        for (int i = 0; i < Anzahl; ++i) {
            spalte[i] = ds.fieldIndex(QLatin1String(namen[i]));
            if (spalte[i] < 0)
                throw DbError(QStringLiteral("%1: Feld \"%2\" nicht gefunden.").arg(ds.name(), QLatin1String(namen[i])));
        }
    }
    // the dataset's own list: the next comparison is one of the same list
    felder = f;
    auto v = [&](int i) { return ds.value(row, spalte[i]); };
    auto t = [&](int i) { return v(i).toString(); };
    Umsatz u;
    u.NR = ganz(v(NR));
    u.STATUS = ganz(v(STATUS));
    u.ONR = ganz(v(ONR));
    u.KNR = ganz(v(KNR));
    u.GVC = ganz(v(GVC));
    u.BKONTOC = ganz(v(BKONTOC));
    u.OPBNR = ganz(v(OPBNR));
    u.BETRAG = v(BETRAG).toDouble();
    u.SH = t(SH).trimmed();
    u.DATUM = v(DATUM).toDate();
    u.VZWECK1 = t(VZWECK1);
    u.NAMEKUNDE = t(NAMEKUNDE);
    u.TEXT = t(TEXT);
    u.UMSINFO = t(UMSINFO);
    u.KNRSTR = t(KNRSTR);
    u.KBEZ = t(KBEZ);
    u.KUNDEBLZ = t(KUNDEBLZ);
    u.KUNDEKONTO = t(KUNDEKONTO);
    u.RUECKBKTO = v(RUECKBKTO);
    u.BETRAGOPC = v(BETRAGOPC);
    return u;
}

const QString Umsatzbuchung::kMsgKeinSuchlauf = QStringLiteral(
    "Für diesen Umsatz wurde noch kein Suchlauf durchgeführt. Suchlauf wird jetzt durchgeführt. Klicken Sie anschliessend "
    "erneut auf \"Buchen\".");
const QString Umsatzbuchung::kMsgSLEV = QStringLiteral(
    "Dieser Umsatz ist eine Sammellastschrift (SLEV) und kann nicht gebucht werden, da keine SLEV mit Domvira erzeugt wurde. "
    "Erstellen Sie zuerst im Register Buchhaltung-Lastschriften erstellen eine SLEV (DTA-Diskette oder QIF-Format). Wenn Sie "
    "die SLEV schon verbucht haben, klicken Sie auf \"Später manuell buchen\" damit der Umsatz als gebucht markiert wird.");
const QString Umsatzbuchung::kMsgKeineGruenen =
    QStringLiteral("Es gibt keine grün markierten Umsätze die im Stapel gebucht werden können.");
const QString Umsatzbuchung::kFrageStapel =
    QStringLiteral("Wollen Sie alle grün markierten Umsätze im Stapel automatisch verbuchen?");
const QString Umsatzbuchung::kMsgListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");

QString Umsatzbuchung::bereitsGebuchtText(const Umsatz& u)
{
    return QStringLiteral("Der Umsatz vom %1 über %2 (%3) wurde inzwischen an einem anderen Arbeitsplatz gebucht. "
                          "Er wird nicht noch einmal gebucht.")
        .arg(u.DATUM.toString(QStringLiteral("dd.MM.yyyy")), formatFloat(QStringLiteral("#,##0.00"), u.BETRAG) + u' ' + u.SH,
             (u.NAMEKUNDE.trimmed().isEmpty() ? u.VZWECK1 : u.NAMEKUNDE).trimmed());
}

void Umsatzbuchung::zeileHalten(const Umsatz& u)
{
    QVariant gebucht;
    bool vorhanden = false;
    try {
        // Prepared once: a batch holds each of its lines in turn.
        Query& q = m_db.prepared(QStringLiteral("select GEBUCHT from BAUSZUG940 where NR=:NR with lock"));
        q.bind(QStringLiteral("NR"), u.NR);
        q.exec();
        vorhanden = q.next();
        if (vorhanden)
            gebucht = q.value(0);
        q.close();
    } catch (const DbError& e) {
        if (!e.isLockConflict())
            throw;
        throw DbError(m_vars.MsgDatensatzGesperrt.isEmpty() ? kMsgDatensatzGesperrt : m_vars.MsgDatensatzGesperrt, e.codes(),
                      e.sqlState());
    }
    if (!vorhanden || gebucht.toString().trimmed() == QLatin1String("J"))
        throw std::runtime_error(bereitsGebuchtText(u).toStdString());
}

QString Umsatzbuchung::kMsgOPGebucht(const QString& zweck)
{
    return QStringLiteral("Umsatz ") + q(zweck) + QStringLiteral(" kann nicht automatisch gebucht werden, ")
           + QStringLiteral("da OP bereits gebucht oder gelöscht wurde. Bitte manuell buchen bzw. Umsatz löschen wenn schon gebucht..");
}

QString Umsatzbuchung::kMsgSammelKeinOP(const QString& zweck)
{
    return QStringLiteral("Der Umsatz ") + q(zweck) + QStringLiteral(" kann nicht automatisch verbucht werden, ")
           + QStringLiteral("da mindestens für eine Position kein offener Posten vorhanden ist bzw. gelöscht wurde. Die position "
                            "muss manuell verbucht werden.");
}

QString Umsatzbuchung::kMsgSammelKeinKonto(const QString& zweck)
{
    return QStringLiteral("Umsatz ") + q(zweck) + QStringLiteral(" kann nicht automatisch gebucht werden, ")
           + QStringLiteral("da einige Überweisungen keiner Objekt/Kontonummer zugeordnet wurden bzw. das Konto nicht mehr "
                            "vorhanden ist. Bitte manuell buchen.");
}

QString Umsatzbuchung::kFrageGebuehrenkonto(const QString& konto)
{
    return QStringLiteral("Soll das Konto ") + konto
           + QStringLiteral(" zukünftig immer zum Buchen von Kontoführungsgebühren verwendet werden?");
}

QString Umsatzbuchung::kMsgKeinLieferantenOP(const QString& konto)
{
    return QStringLiteral("Für das Lieferantenkonto ") + konto + QStringLiteral(" gibt es keine OP.") + QStringLiteral("\r")
           + QStringLiteral("Zahlung kann deshalb nicht gebucht werden. Bitte wählen Sie ein anderes Konto aus bzw. erstellen "
                            "Sie zuerst einen OP.");
}

struct Umsatzbuchung::KontoZeilen {
    Dataset* ds = nullptr;
    bool gueltig = false;
    int cKnr = -1;
    int cOnr = -1;
    QHash<QPair<int, int>, QList<int>> zeilen; // rows ascending
    QList<QPair<int, int>> schluessel;         // each row's key as filed
    QList<QMetaObject::Connection> verbindungen;

    ~KontoZeilen() { loesen(); }

    void loesen()
    {
        for (const QMetaObject::Connection& c : verbindungen)
            QObject::disconnect(c);
        verbindungen.clear();
        ds = nullptr;
        gueltig = false;
    }

    void binden(Dataset& d)
    {
        loesen();
        ds = &d;
        auto ungueltig = [this] { gueltig = false; };
        verbindungen << QObject::connect(&d, &QAbstractItemModel::dataChanged,
                                         [this](const QModelIndex& a, const QModelIndex& b) { geaendert(a.row(), b.row()); })
                     << QObject::connect(&d, &QAbstractItemModel::modelReset, ungueltig)
                     << QObject::connect(&d, &QAbstractItemModel::rowsInserted, ungueltig)
                     << QObject::connect(&d, &QAbstractItemModel::rowsRemoved, ungueltig)
                     << QObject::connect(&d, &QAbstractItemModel::rowsMoved, ungueltig)
                     << QObject::connect(&d, &QAbstractItemModel::layoutChanged, ungueltig)
                     << QObject::connect(&d, &QObject::destroyed, [this] {
                            verbindungen.clear();
                            ds = nullptr;
                            gueltig = false;
                        });
    }

    QPair<int, int> schluesselVon(int r) const { return {ganz(ds->value(r, cKnr)), ganz(ds->value(r, cOnr))}; }

    void aufbauen()
    {
        zeilen.clear();
        schluessel.clear();
        cKnr = ds->fieldIndex(QStringLiteral("KNR"));
        cOnr = ds->fieldIndex(QStringLiteral("ONR"));
        const int n = ds->recordCount();
        schluessel.reserve(n);
        for (int r = 0; r < n; ++r) {
            schluessel << schluesselVon(r);
            zeilen[schluessel.last()] << r;
        }
        gueltig = true;
    }

    void geaendert(int von, int bis)
    {
        if (!gueltig)
            return;
        if (von < 0 || bis >= schluessel.size()) {
            gueltig = false;
            return;
        }
        for (int r = von; r <= bis; ++r) {
            const QPair<int, int> neu = schluesselVon(r);
            if (neu == schluessel[r])
                continue;
            zeilen[schluessel[r]].removeOne(r);
            QList<int>& ziel = zeilen[neu];
            ziel.insert(std::lower_bound(ziel.begin(), ziel.end(), r) - ziel.begin(), r);
            schluessel[r] = neu;
        }
    }
};

Umsatzbuchung::Umsatzbuchung(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

Umsatzbuchung::~Umsatzbuchung() = default;

QList<int> Umsatzbuchung::zeilenDesKontos(Dataset& umsaetze, int knr, int onr)
{
    if (!m_kontoZeilen)
        m_kontoZeilen = std::make_unique<KontoZeilen>();
    KontoZeilen& k = *m_kontoZeilen;
    if (k.ds != &umsaetze)
        k.binden(umsaetze);
    if (!k.gueltig)
        k.aufbauen();
    return k.zeilen.value(qMakePair(knr, onr));
}

bool Umsatzbuchung::stapelStatus(int status)
{
    switch (status) {
    case 1: case 2: case 3: case 5: case 6: case 8:
        return true;
    default:
        return false;
    }
}

bool Umsatzbuchung::opModus(int status)
{
    switch (status) {
    case 1: case 2: case 111: case 222: case 3: case 223:
        return true;
    default:
        return false;
    }
}

QString Umsatzbuchung::stapelMeldung(int anzahl, double summe, const QString& geld)
{
    return QStringLiteral("Es wurden insgesamt\r\r") + QString::number(anzahl) + QStringLiteral(" Umsätze ( ")
           + formatFloat(QStringLiteral("#,##0.00 "), summe) + geld + QStringLiteral(")\r\rim Stapel gebucht.");
}

// ---- Open items of a line ----

Umsatzbuchung::OPParameter Umsatzbuchung::opParameter(const Umsatz& u, int bankNr, bool automatisch)
{
    OPParameter p;
    if (u.STATUS == 2) {
        p.ISTATUS = 2;
        p.IBNR = u.OPBNR;
        return p;
    }
    if (u.STATUS == 222) {
        p.ISTATUS = 222;
        p.BANKNR = u.BKONTOC;
        p.RBETRAG = u.BETRAG;
        return p;
    }
    p.BANKNR = bankNr;
    if (u.KNR < 200000 || automatisch) {
        p.ISTATUS = 4;
        p.IONR = u.ONR;
        p.KNR = u.KNR;
    } else {
        p.ISTATUS = 3;
        p.EIGNR = m_db.scalar(QStringLiteral("select eignr from eigentuemer where ONR=:IONR and KNR=:IKNR"),
                              {{QStringLiteral("IONR"), u.ONR}, {QStringLiteral("IKNR"), u.KNR}});
    }
    if (u.KNR < 100000)
        p.SOLL_HABEN = u.SH == QLatin1String("S") ? QStringLiteral("H") : QStringLiteral("S");
    else
        p.SOLL_HABEN = u.SH;
    return p;
}

QList<OffenerPosten> Umsatzbuchung::offenePosten(const OPParameter& p)
{
    Query& abfrage = m_db.prepared(QStringLiteral(
        "select * from ONL_OFFENE_SOLLSTELLUNGEN(:IBNR,:IONR,:KNR,:BANKNR, :BANKNR2, :EIGNR, :RBETRAG,:ISTATUS,:SOLL_HABEN)"));
    abfrage.bind({{QStringLiteral("IBNR"), p.IBNR},
                  {QStringLiteral("IONR"), p.IONR},
                  {QStringLiteral("KNR"), p.KNR},
                  {QStringLiteral("BANKNR"), p.BANKNR},
                  {QStringLiteral("BANKNR2"), p.BANKNR2},
                  {QStringLiteral("EIGNR"), p.EIGNR},
                  {QStringLiteral("RBETRAG"), p.RBETRAG},
                  {QStringLiteral("ISTATUS"), p.ISTATUS},
                  {QStringLiteral("SOLL_HABEN"), p.SOLL_HABEN}});
    abfrage.exec();
    return OffenePosten::zeilenLesen(abfrage);
}

std::optional<Umsatzbuchung::SEVTreffer> Umsatzbuchung::sevSammler(const Umsatz& u)
{
    if (u.OPBNR != 0) {
        const QVariant sev = m_db.scalar(QStringLiteral("select sevknr from buchung where BNR=:BNR"), {{QStringLiteral("BNR"), u.OPBNR}});
        if (!sev.isNull() && sev.toInt() >= 1)
            return SEVTreffer{u.OPBNR, std::nullopt};
        return std::nullopt;
    }
    const QVariant lbnr = m_db.scalar(QStringLiteral("SELECT LBNR from sevmieten where KNR>=60 and status=2 group by LBNR "
                                                     "having SUM(Betrag)=:SB and lbnr is not null"),
                                      {{QStringLiteral("SB"), u.BETRAG}});
    if (lbnr.isNull())
        return std::nullopt;
    return SEVTreffer{lbnr.toInt(), lbnr.toInt()};
}

// ---- Collective transfer ----

QList<Umsatzbuchung::OffenerSammler> Umsatzbuchung::offeneSammler(const Umsatz& u)
{
    QList<OffenerSammler> liste;
    if (u.SH != QLatin1String("H") || u.BKONTOC <= 0 || Money::Round2(u.BETRAG) <= 0.0)
        return liste;
    Query q(m_db, QStringLiteral("select S.LBNR, S.DATUM, S.OPBETRAG, S.TEXT, "
                                 "(select count(*) from BUCHUNG B where B.LBNR = S.LBNR and B.OPBETRAG <> 0 "
                                 "and (B.SPLITNR is null or B.SPLITNR = B.BNR)) "
                                 "from SLEVBUCH S where S.BANKNR = :BANK and S.OPBETRAG = :BETRAG "
                                 "and not exists (select 1 from BAUSZUG940 Z where Z.BKONTOC = S.BANKNR and Z.GEBUCHT = 'N' "
                                 "and Z.STATUS = 2 and Z.OPBNR = S.LBNR and Z.NR <> :NR) "
                                 "order by S.DATUM, S.LBNR"));
    q.bind({{QStringLiteral("BANK"), u.BKONTOC}, {QStringLiteral("BETRAG"), Money::Round2(u.BETRAG)}, {QStringLiteral("NR"), u.NR}});
    q.exec();
    while (q.next()) {
        OffenerSammler s;
        s.lbnr = q.value(0).toInt();
        s.datum = q.value(1).toDate();
        s.offen = q.value(2).toDouble();
        s.text = q.value(3).toString().trimmed();
        s.posten = q.value(4).toInt();
        liste << s;
    }
    return liste;
}

QString Umsatzbuchung::kFrageSammler(const Umsatz& u, const OffenerSammler& s, const QString& geld)
{
    const auto betrag = [&](double b) { return formatFloat(QStringLiteral("#,##0.00 "), b) + geld; };
    const QString posten = s.posten == 1 ? QStringLiteral("1 offene Sollstellung") : QStringLiteral("%1 offene Sollstellungen").arg(s.posten);
    return QStringLiteral("Die Gutschrift vom %1 über %2 wurde vom Suchlauf keiner Buchung zugeordnet. Ihr Betrag ist der offene "
                          "Betrag der Sammel-Lastschrift vom %3 (%4, %5).\r\rSoll die Gutschrift als Zahlung dieser "
                          "Sammel-Lastschrift gebucht werden? Damit %6 bezahlt.")
        .arg(u.DATUM.toString(QStringLiteral("dd.MM.yyyy")), betrag(u.BETRAG), s.datum.toString(QStringLiteral("dd.MM.yyyy")),
             betrag(s.offen), posten,
             s.posten == 1 ? QStringLiteral("wird ihre Sollstellung") : QStringLiteral("werden alle ihre Sollstellungen"));
}

Umsatzbuchung::SammelErgebnis Umsatzbuchung::SammelUeberweisungBuchen(const Umsatz& u, const SammelVorgaben& v,
                                                                        Buchungsroutinen& routinen, Buchungswerte& w)
{
    SammelErgebnis e;
    e.haus = v.haus;
    struct Ueberweisung {
        int nr = 0, op = 0, onr = 0, knr = 0;
        double betrag = 0.0;
        QString text;
    };
    QList<Ueberweisung> liste;
    {
        Query t(m_db, QStringLiteral("select * from uebdta where LBNR=:ILBNR and GKONTO=:GKONTO and art<>3 order by NR"));
        t.bind({{QStringLiteral("ILBNR"), u.OPBNR}, {QStringLiteral("GKONTO"), v.bankNr}});
        t.exec();
        while (t.next())
            liste << Ueberweisung{t.value(QStringLiteral("NR")).toInt(), ganz(t.value(QStringLiteral("OP"))),
                                  ganz(t.value(QStringLiteral("ONR"))), ganz(t.value(QStringLiteral("KNR"))),
                                  t.value(QStringLiteral("BETRAG")).toDouble(), t.value(QStringLiteral("TEXT")).toString().trimmed()};
    }
    if (liste.isEmpty()) {
        e.art = SammelErgebnis::KeineUeberweisungen;
        return e;
    }
    // Every position must pay an existing posting, and not more than it (a cent of rounding allowed).
    for (const Ueberweisung& t : liste) {
        const QVariant b = t.op == 0 ? QVariant()
                                     : m_db.scalar(QStringLiteral("select betrag from buchung where bnr=:bnr"), {{QStringLiteral("bnr"), t.op}});
        if (b.isNull() || Money::Round2(std::abs(t.betrag) - std::abs(b.toDouble())) > 0.01) {
            e.meldungen << kMsgSammelKeinOP(u.VZWECK1);
            return e;
        }
    }
    for (const Ueberweisung& t : liste) {
        // A creditor's account is kept in house 0.
        const QVariant k = m_db.scalar(QStringLiteral("select KNR from konten where knr=:iknr and (onr=:ionr or (onr=0 and kklasse=71))"),
                                       {{QStringLiteral("ionr"), t.onr}, {QStringLiteral("iknr"), t.knr}});
        if (k.isNull())
            e.meldungen << kMsgSammelKeinKonto(u.VZWECK1);
    }
    if (!e.meldungen.isEmpty())
        return e;

    BuchenDaten daten(m_db);
    const Voreinstellungen& vor = voreinstellungen();
    int haus = v.haus;
    if (vor.BelegSUEB && !v.automatisch && v.belegFrage) {
        const auto nr = v.belegFrage(w.LfdBelegNr);
        if (!nr) {
            e.art = SammelErgebnis::Abbruch;
            return e;
        }
        w.LfdBelegNr = *nr;
    }
    UnitOfWork uow(m_db);
    int ersterBeleg = -1;
    QString letzterText;
    QList<int> gebucht;
    for (const Ueberweisung& t : liste) {
        if (t.onr != haus) {
            if (haus > 0)
                daten.SaveBelegNr(haus, w.LfdBelegNr);
            if (!vor.BelegSUEB)
                w.LfdBelegNr = daten.GetBelegNr(t.onr);
            haus = t.onr;
        }
        const int bankKonto = m_db.scalar(QStringLiteral("select KNR from OBJBANKEN where ONR=:O and BANKNR=:B"),
                                          {{QStringLiteral("O"), t.onr}, {QStringLiteral("B"), v.bankNr}}).toInt();
        const int beleg = w.LfdBelegNr;
        Query bq(m_db, QStringLiteral("select BNR, OPNR, OPBETRAG, ArtSoll, ArtHaben, MWST, KSOLL, KHABEN, Text, Datum, GN "
                                      "from buchung where BNR=:IBNR"));
        bq.bind(QStringLiteral("IBNR"), t.op);
        bq.exec();
        if (!bq.next())
            continue; // checked above
        const int artSoll = ganz(bq.value(QStringLiteral("ARTSOLL")));
        const int artHaben = ganz(bq.value(QStringLiteral("ARTHABEN")));
        const int kSoll = ganz(bq.value(QStringLiteral("KSOLL")));
        const int kHaben = ganz(bq.value(QStringLiteral("KHABEN")));
        const double mwst = bq.value(QStringLiteral("MWST")).toDouble();
        const QVariant opBetrag = bq.value(QStringLiteral("OPBETRAG"));
        const bool eigenerOP = ganz(bq.value(QStringLiteral("OPNR")), -1) == t.op && !opBetrag.isNull() && opBetrag.toDouble() != 0.0;
        const QString text = bq.value(QStringLiteral("TEXT")).toString().trimmed();

        Buchungszeile z;
        z.ONR = t.onr;
        z.Datum = u.DATUM;
        z.WDatum = bq.value(QStringLiteral("DATUM")).toDate();
        z.Text = text;
        z.BelegNr = beleg;
        z.GN = ganz(bq.value(QStringLiteral("GN")));
        int gegenKonto = 0, gegenKlasse = 0, andereKonto = 0, andereKlasse = 0;
        if (artSoll == 1 && artHaben == 27) {
            gegenKonto = t.knr;
            gegenKlasse = 22;
            z.Art = 1;
            z.Mwst = mwst;
        } else if (eigenerOP) {
            const bool sollSeite = artSoll == 71 || (artSoll >= 60 && artSoll <= 64);
            gegenKonto = sollSeite ? kSoll : kHaben;
            gegenKlasse = sollSeite ? artSoll : artHaben;
            andereKonto = sollSeite ? kHaben : kSoll;
            andereKlasse = sollSeite ? artHaben : artSoll;
            z.Art = 5;
            z.OPNR = t.op;
            z.ArtOP = andereKlasse;
            z.KnrOP = andereKonto;
            z.MwstOP = mwst;
            z.Mwst = 0.0;
        } else {
            // Fits no rule: listed for the user with its payee (the account's name), its transfer row kept.
            const QString name = m_db.scalar(QStringLiteral("select first 1 KBEZ from KONTEN where KNR=:K and (ONR=:O or ONR=0) "
                                                            "order by ONR desc"),
                                             {{QStringLiteral("K"), t.knr}, {QStringLiteral("O"), t.onr}})
                                     .toString()
                                     .trimmed();
            e.nichtGebucht << (name.isEmpty() ? t.text : name) + QStringLiteral(" ") + formatFloat(QStringLiteral("#,##0.00"), t.betrag);
            continue;
        }
        if (ersterBeleg < 0)
            ersterBeleg = beleg;
        int bnr = -1;
        if (t.knr >= 100000) {
            z.KSoll = bankKonto;
            z.KlasseSoll = 20;
            z.BankNrSoll = v.bankNr;
            z.KHaben = gegenKonto;
            z.KlasseHaben = gegenKlasse;
            z.Betrag = -t.betrag;
            bnr = routinen.InsertBuchung(z);
        } else if (m_vars.IstBuchhaltung == 1 && z.Art == 5) {
            // Cash basis: the invoice becomes the expense paid from the bank, with its household-service shares.
            Buchungszeile c;
            c.ONR = t.onr;
            c.Datum = z.Datum;
            c.WDatum = z.WDatum;
            c.Text = text;
            c.BelegNr = beleg;
            c.GN = z.GN;
            c.KSoll = andereKonto;
            c.KlasseSoll = andereKlasse;
            c.KHaben = bankKonto;
            c.KlasseHaben = 20;
            c.BankNrHaben = v.bankNr;
            c.Betrag = t.betrag;
            c.Mwst = mwst;
            bnr = routinen.InsertBuchung(c);
            m_db.execute(QStringLiteral("update hdbuch set BNR=:BNR where BNR=:BNR1"),
                         {{QStringLiteral("BNR"), bnr}, {QStringLiteral("BNR1"), t.op}});
            m_db.execute(QStringLiteral("delete from buchung where BNR=:BNR"), {{QStringLiteral("BNR"), t.op}});
        } else {
            z.KSoll = gegenKonto;
            z.KlasseSoll = gegenKlasse;
            z.KHaben = bankKonto;
            z.KlasseHaben = 20;
            z.BankNrHaben = v.bankNr;
            z.Betrag = t.betrag;
            bnr = routinen.InsertBuchung(z);
        }
        e.bnr = bnr;
        e.belegNr = beleg;
        letzterText = text;
        gebucht << t.nr;
        if (vor.BuchAutoBel)
            ++w.LfdBelegNr;
    }
    if (gebucht.isEmpty()) {
        e.art = SammelErgebnis::Abgelehnt;
        return e;
    }
    for (int nr : gebucht)
        m_db.execute(QStringLiteral("delete from uebdta where NR=:NR"), {{QStringLiteral("NR"), nr}});
    if (e.nichtGebucht.isEmpty())
        m_db.execute(QStringLiteral("delete from uebdta where LBNR=:LBNR and GKONTO=:GKONTO"),
                     {{QStringLiteral("LBNR"), u.OPBNR}, {QStringLiteral("GKONTO"), v.bankNr}});
    uow.commit();
    e.art = SammelErgebnis::Gebucht;
    e.haus = haus;
    e.text = letzterText + QStringLiteral(" Bel.Nr. ") + QString::number(ersterBeleg) + u'-' + QString::number(w.LfdBelegNr - 1);
    return e;
}

int Umsatzbuchung::bankKonto(int onr, int bankNr)
{
    const auto key = qMakePair(onr, bankNr);
    const auto it = m_bankKonten.constFind(key);
    if (it != m_bankKonten.constEnd())
        return *it;
    Query& q = m_db.prepared(QStringLiteral("select knr from konten where ONR=:ONR and BANKNR=:BANKNR"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("BANKNR"), bankNr}});
    q.exec();
    const int knr = q.next() ? ganz(q.value(0)) : 0;
    m_bankKonten.insert(key, knr);
    return knr;
}

// ---- The other lines after a booking ----

int Umsatzbuchung::statusNachOffen(int status, bool passt)
{
    if (!passt) {
        switch (status) {
        case 1: return 111;
        case 5: return 555;
        case 6: return 666;
        case 8: return 888;
        default: return status;
        }
    }
    switch (status) {
    case 111: return 1;
    case 555: return 5;
    case 666: return 6;
    case 888: return 8;
    default: return status;
    }
}

void Umsatzbuchung::UmsaetzeNachfuehren(Dataset& umsaetze, const Umsatz& g)
{
    if (!umsaetze.isOpen())
        return;
    const int merk = umsaetze.currentRow();
    auto setzen = [&](int row, const std::function<void()>& f) {
        umsaetze.setCurrentRow(row);
        umsaetze.edit();
        f();
        umsaetze.post();
    };
    if (g.STATUS == 2 || g.STATUS == 222) {
        Query s(m_db, QStringLiteral("select Count(LBNR) as Anz, Sum(LBNR) as LBNR from slevbuch "
                                     "where OPBETRAG>0 and BANKNR=:IG and (OPBetrag>=:RB1 and OPBetrag<=:RB2)"));
        s.bind({{QStringLiteral("IG"), g.BKONTOC},
                {QStringLiteral("RB1"), Money::Round2(g.BETRAG - 0.01)},
                {QStringLiteral("RB2"), Money::Round2(g.BETRAG + 0.01)}});
        s.exec();
        int anzahl = 0;
        int lbnr = 0;
        if (s.next()) {
            anzahl = ganz(s.value(0));
            lbnr = ganz(s.value(1));
        }
        if (g.STATUS == 222 && anzahl == 0)
            anzahl = 1;
        for (int r = 0; r < umsaetze.recordCount(); ++r) {
            const int nr = ganz(umsaetze.value(r, QStringLiteral("NR")));
            const int status = ganz(umsaetze.value(r, QStringLiteral("STATUS")));
            if (nr == g.NR || (status != 2 && status != 222)
                || Money::Round2(umsaetze.value(r, QStringLiteral("BETRAG")).toDouble()) != Money::Round2(g.BETRAG))
                continue;
            if (anzahl == 0) {
                setzen(r, [&] {
                    umsaetze.setValue(QStringLiteral("STATUS"), 2222);
                    umsaetze.setValue(QStringLiteral("BETRAGOPC"), QVariant());
                });
            } else if (anzahl == 1) {
                setzen(r, [&] {
                    umsaetze.setValue(QStringLiteral("STATUS"), 2);
                    umsaetze.setValue(QStringLiteral("OPBNR"), lbnr);
                });
            } else {
                --anzahl;
            }
        }
    } else if (g.STATUS != 3 && g.STATUS != 333 && !g.BETRAGOPC.isNull() && g.BETRAGOPC.toDouble() != 0.0) {
        const bool mindern = (g.SH == QLatin1String("H") && g.KNR >= 100000) || (g.SH == QLatin1String("S") && g.KNR < 100000);
        const double offen = Money::Round2(g.BETRAGOPC.toDouble() + (mindern ? -g.BETRAG : g.BETRAG));
        const int cKnr = umsaetze.fieldIndex(QStringLiteral("KNR"));
        const int cOnr = umsaetze.fieldIndex(QStringLiteral("ONR"));
        const int cNr = umsaetze.fieldIndex(QStringLiteral("NR"));
        // A copy: the writes below refile the rows they change.
        for (const int r : zeilenDesKontos(umsaetze, g.KNR, g.ONR)) {
            if (ganz(umsaetze.value(r, cKnr)) != g.KNR || ganz(umsaetze.value(r, cOnr)) != g.ONR || ganz(umsaetze.value(r, cNr)) == g.NR)
                continue;
            const bool passt = Money::Round2(umsaetze.value(r, QStringLiteral("BETRAG")).toDouble()) == offen;
            const int status = ganz(umsaetze.value(r, QStringLiteral("STATUS")));
            setzen(r, [&] {
                umsaetze.setValue(QStringLiteral("BETRAGOPC"), offen == 0.0 ? QVariant() : QVariant(offen));
                umsaetze.setValue(QStringLiteral("STATUS"), statusNachOffen(status, passt));
            });
        }
    }
    if (merk >= 0 && merk < umsaetze.recordCount())
        umsaetze.setCurrentRow(merk);
    if (ganz(umsaetze.value(QStringLiteral("NR"))) != g.NR)
        umsaetze.locate(QStringLiteral("NR"), g.NR);
}

}
