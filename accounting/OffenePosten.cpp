#include "accounting/OffenePosten.h"
#include "core/datamod/TU1_DM.h"
#include "accounting/BuchenZustand.h"
#include "accounting/Buchungswerte.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"

#include <QHash>
#include <QMap>

#include <cmath>

namespace domv {

namespace {

int ganz(const QVariant& v, int leer = -1)
{
    return v.isNull() || !v.isValid() ? leer : v.toInt();
}

// A text whose leading word is cut off ("OP ", "Soll ").
QString ohne(const QString& text, const QString& vorn)
{
    return text.startsWith(vorn) ? text.mid(vorn.size()) : text;
}

QVariantMap zeileLesen(Query& q)
{
    QVariantMap m;
    for (int i = 0; i < q.columnCount(); ++i)
        m.insert(q.columnName(i).trimmed().toUpper(), q.value(i));
    return m;
}


}

namespace {

// The columns of the open-items procedures that a row is read from.
constexpr const char* kNamen[] = {"BNR", "LBNR", "SPLITNR", "ONR", "KNR", "KKLASSE", "KNRSTR", "DATUM", "TEXT", "MWST",
                                  "OPGESBETRAG", "OPBETRAG", "BEZ", "LASTERZEUGT", "ISDEBITOR", "ISGN", "KSOLL", "KHABEN",
                                  "ARTSOLL", "ARTHABEN", "LASTBANK", "ARTOP", "KNROP", "GN", "OPKONTO"};

// The columns of the open-items procedures, found once per statement: a long
// list is read row by row without a map per row.
class Spaltenleser {
public:
    explicit Spaltenleser(const QStringList& spalten)
    {
        for (int i = 0; i < spalten.size(); ++i)
            m_index.insert(spalten[i].trimmed().toUpper(), i);
        for (const char* n : kNamen)
            m_pos.push_back(m_index.value(QString::fromLatin1(n), -1));
    }
    explicit Spaltenleser(Query& q)
        : Spaltenleser(spaltenVon(q))
    {
    }
    OffenerPosten lesen(Query& q) const
    {
        return lesen([&q](int i) { return q.value(i); });
    }
    // wert(i): the value of column i of the row.
    template <class Wert>
    OffenerPosten lesen(const Wert& wert) const
    {
        auto v = [&](int k) { return m_pos[size_t(k)] < 0 ? QVariant() : wert(m_pos[size_t(k)]); };
        OffenerPosten p;
        p.BNR = ganz(v(0), 0);
        p.LBNR = ganz(v(1));
        p.SPLITNR = ganz(v(2));
        p.ONR = ganz(v(3), 0);
        p.KNR = ganz(v(4), 0);
        p.KKLASSE = ganz(v(5), 0);
        p.KNRSTR = v(6).toString().trimmed();
        p.DATUM = v(7).toDate();
        p.TEXT = v(8).toString().trimmed();
        p.MWST = v(9).toDouble();
        p.OPGESBETRAG = v(10).toDouble();
        p.OPBETRAG = v(11).toDouble();
        p.BEZ = v(12).toString().trimmed();
        p.LASTERZEUGT = ganz(v(13));
        p.ISDEBITOR = ganz(v(14), 1);
        p.ISGN = ganz(v(15), 0);
        p.KSOLL = ganz(v(16), 0);
        p.KHABEN = ganz(v(17), 0);
        p.ARTSOLL = ganz(v(18), 0);
        p.ARTHABEN = ganz(v(19), 0);
        p.LASTBANK = ganz(v(20));
        p.ARTOP = ganz(v(21), 0);
        p.KNROP = ganz(v(22), 0);
        p.GN = ganz(v(23), 0);
        p.OPKONTO = v(24).toString().trimmed();
        return p;
    }

private:
    static QStringList spaltenVon(Query& q)
    {
        QStringList s;
        for (int i = 0; i < q.columnCount(); ++i)
            s << q.columnName(i);
        return s;
    }
    QHash<QString, int> m_index;
    std::vector<int> m_pos;
};

}

// ---- The list ----

QList<OffenerPosten> OffenePosten::zeilenLesen(const Dataset& ds, int von, int bis)
{
    QList<OffenerPosten> out;
    const Spaltenleser leser(ds.fieldNames());
    for (int r = von; r <= bis && r < ds.recordCount(); ++r)
        out << leser.lesen([&ds, r](int i) { return ds.value(r, i); });
    return out;
}

QList<OffenerPosten> OffenePosten::zeilenLesen(Query& q)
{
    QList<OffenerPosten> out;
    const Spaltenleser leser(q);
    while (q.next())
        out << leser.lesen(q);
    return out;
}

OffenePosten::OffenePosten(Database& db, TVars& vars, Buchungsroutinen& routinen, BuchenZustand& z, Buchungswerte& w)
    : m_db(db), m_vars(vars), m_r(routinen), Z(z), W(w)
{
}

QString OffenePosten::abfrage(const OPFilter& f, SqlParams& p)
{
    // Only the columns a row is read from: the list can be long.
    QStringList spalten;
    for (const char* n : kNamen)
        spalten << QString::fromLatin1(n);
    QString sql = QStringLiteral("select %1 from OFFENE_SOLLSTELLUNGEN(:BANKNR,:DTVON,:DTBIS) ").arg(spalten.join(u','));
    p.insert(QStringLiteral("BANKNR"), f.BankNr);
    p.insert(QStringLiteral("DTVON"), f.Von.isValid() ? QVariant(f.Von) : QVariant());
    p.insert(QStringLiteral("DTBIS"), f.Bis.isValid() ? QVariant(f.Bis) : QVariant());
    sql += f.Lastschrift == 1   ? QStringLiteral("where LASTERZEUGT>=0")
           : f.Lastschrift == 2 ? QStringLiteral("where LASTERZEUGT=-1")
                                : QStringLiteral("where LASTERZEUGT>=-1");
    if (f.Sicht == 1)
        sql += QStringLiteral(" and ((ISDEBITOR=1 and OPBETRAG>0) OR (ISDEBITOR=2 and OPBETRAG<0))");
    else if (f.Sicht == 2)
        sql += QStringLiteral(" and ((ISDEBITOR=2 and OPBETRAG>0) OR (ISDEBITOR=1 and OPBETRAG<0))");
    if (f.Suche) {
        // CONTAINING compares without case and takes the text as it is: no wildcards.
        if (!f.Text.trimmed().isEmpty()) {
            sql += QStringLiteral(" and TEXT containing :STEXT");
            p.insert(QStringLiteral("STEXT"), f.Text.trimmed());
        }
        if (!f.Haus.trimmed().isEmpty()) {
            bool ok = false;
            const int haus = f.Haus.trimmed().toInt(&ok);
            if (!ok)
                throw OPFilterFehler{QStringLiteral("\"%1\" ist keine gültige Hausnummer.").arg(f.Haus.trimmed())};
            sql += QStringLiteral(" and ONR = :SHAUS");
            p.insert(QStringLiteral("SHAUS"), haus);
        }
        bool whgOk = false;
        const int whg = f.Whg.trimmed().toInt(&whgOk);
        if (whgOk) {
            sql += QStringLiteral(" and ((KNR between :SW1 and :SW2) or (KNR between :SW3 and :SW4))");
            p.insert(QStringLiteral("SW1"), 100000 + 100 * whg);
            p.insert(QStringLiteral("SW2"), 100000 + 100 * whg + 99);
            p.insert(QStringLiteral("SW3"), 200000 + 100 * whg);
            p.insert(QStringLiteral("SW4"), 200000 + 100 * whg + 99);
        }
        if (!f.Betrag.trimmed().isEmpty()) {
            bool ziffer = false;
            for (const QChar c : f.Betrag)
                ziffer = ziffer || (c.isDigit() && c.unicode() < 128);
            if (!ziffer)
                throw OPFilterFehler{QStringLiteral("\"%1\" ist kein gültiger Betrag.").arg(f.Betrag.trimmed())};
            const double b = Money::Round2(TVarsRoutines::StrToAmount(f.Betrag));
            sql += QStringLiteral(" and (OPBETRAG = :SBETRAG1 or OPBETRAG = :SBETRAG2)");
            p.insert(QStringLiteral("SBETRAG1"), b);
            p.insert(QStringLiteral("SBETRAG2"), -b);
        }
        if (f.Datum.isValid()) {
            sql += QStringLiteral(" and DATUM = :SDATUM");
            p.insert(QStringLiteral("SDATUM"), f.Datum);
        }
        if (!f.Name.trimmed().isEmpty()) {
            sql += QStringLiteral(" and KNRSTR containing :SNAME");
            p.insert(QStringLiteral("SNAME"), f.Name.trimmed());
        }
        if (!f.Str.trimmed().isEmpty()) {
            sql += QStringLiteral(" and BEZ containing :SSTR");
            p.insert(QStringLiteral("SSTR"), f.Str.trimmed());
        }
        if (!f.Ort.trimmed().isEmpty()) {
            sql += QStringLiteral(" and BEZ containing :SORT");
            p.insert(QStringLiteral("SORT"), f.Ort.trimmed());
        }
    }
    // By date the rows come as the procedure gives them (date, house, account,
    // number), its first rows before it has read the rest; a sort here would wait
    // for all of them.
    if (f.Sortierung == 2)
        sql += QStringLiteral(" order by ONr,KNR,Datum,BNR");
    else if (f.Sortierung == 3)
        sql += QStringLiteral(" order by OPBetrag,ONr,KNR,BNR");
    return sql;
}

namespace {

QList<OffenerPosten> alleLesen(Query& q)
{
    q.exec();
    return OffenePosten::zeilenLesen(q);
}

}

QList<OffenerPosten> OffenePosten::laden(const OPFilter& f)
{
    SqlParams p;
    Query q(m_db, abfrage(f, p));
    q.bind(p);
    return alleLesen(q);
}

QString OffenePosten::sammlerSatz(int anzahl, const QDate& datum, const QString& betrag)
{
    const QString d = datum.toString(QStringLiteral("dd.MM.yyyy"));
    return anzahl == 1 ? QStringLiteral("1 offene Sollstellung dieses Kontos ist Teil der Sammel-Lastschrift vom %1 (%2) und "
                                        "wird mit dem Umsatz dieser Sammel-Lastschrift auf dem Kontoauszug bezahlt.")
                             .arg(d, betrag)
                       : QStringLiteral("%1 offene Sollstellungen dieses Kontos sind Teil der Sammel-Lastschrift vom %2 (%3) "
                                        "und werden mit dem Umsatz dieser Sammel-Lastschrift auf dem Kontoauszug bezahlt.")
                             .arg(QString::number(anzahl), d, betrag);
}

QString OffenePosten::sammlerHinweis(Database& db, const QList<OffenerPosten>& liste, const QString& geldsymbol)
{
    QMap<int, int> anzahl; // collection, its members in the list
    for (const OffenerPosten& p : liste)
        if (p.sammlerMitglied())
            ++anzahl[p.LBNR];
    QStringList saetze;
    if (anzahl.isEmpty())
        return {};
    Query q(db, QStringLiteral("select DATUM, BETRAG from SLEVBUCH where LBNR = :LBNR"));
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
        q.bind(QStringLiteral("LBNR"), it.key());
        q.exec();
        if (q.next())
            saetze << sammlerSatz(it.value(), q.value(0).toDate(),
                                  formatFloat(QStringLiteral("#,##0.00 "), q.value(1).toDouble()) + geldsymbol);
        q.close();
    }
    return saetze.join(QStringLiteral("\r"));
}

double OffenePosten::summe(const QList<OffenerPosten>& liste)
{
    double s = 0.0;
    for (const OffenerPosten& p : liste)
        s += p.ISDEBITOR == 1 ? p.OPBETRAG : -p.OPBETRAG;
    return Money::Round2(s);
}

QList<OffenerPosten> OffenePosten::konto(int onr, int knr, bool istSoll, int bankNr)
{
    Query q(m_db, QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL, :BANKNR)"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.bind(QStringLiteral("ISSOLL"), istSoll ? QStringLiteral("J") : QStringLiteral("N"));
    q.bind(QStringLiteral("BANKNR"), bankNr == -1 ? QVariant() : QVariant(bankNr));
    return alleLesen(q);
}

std::optional<OffenerPosten> OffenePosten::direkt(int bnr)
{
    Query q(m_db, QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_DIREKT (:IBNR)"));
    q.bind(QStringLiteral("IBNR"), bnr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return Spaltenleser(q).lesen(q);
}

// ---- Parts and arten ----

int OffenePosten::ZahlungsartSlot(int konto)
{
    for (int slot = 2; slot <= 8; ++slot)
        if (konto == 60000 + 10 * (slot - 1) || konto == 60100 + 10 * (slot - 1))
            return slot;
    return 1;
}

std::array<double, 9> OffenePosten::ZahlungVerteilen(std::array<double, 9> v, std::array<double, 9> b)
{
    std::array<double, 9> e{};
    for (int i = 1; i <= 8; ++i) {
        v[size_t(i)] = std::fabs(v[size_t(i)]);
        b[size_t(i)] = std::fabs(b[size_t(i)]);
    }
    for (size_t i = 1; i <= 8; ++i) {
        if (v[i] >= b[i]) {
            e[i] += b[i];
            v[i] -= b[i];
            continue;
        }
        e[i] += v[i];
        double rest = b[i] - v[i];
        v[i] = 0.0;
        for (size_t j = 1; j <= 8 && rest > 0.0; ++j) {
            if (v[j] <= 0.0)
                continue;
            const double nimm = std::min(v[j], rest);
            e[j] += nimm;
            v[j] -= nimm;
            rest -= nimm;
        }
    }
    for (double& x : e)
        x = Money::Round2(x);
    return e;
}

double OffenePosten::LoadOPSplit(int splitNr, std::array<double, 9>& betraege)
{
    for (size_t i = 1; i <= 8; ++i) {
        betraege[i] = 0.0;
        W.OPTeilArt[i] = 0;
        W.OPTeilMwst[i] = 0.0;
        W.OPTeilBNR[i] = 0;
        W.OPTeilKonto[i] = 0;
        W.OPTeilHaus[i] = 0;
        W.OPTeilBetrag[i] = 0.0;
        W.OPTeilText[i].clear();
    }
    Query q(m_db, QStringLiteral("select bnr,onrsoll, onrhaben, ksoll,khaben,artsoll,arthaben,datum,betrag,opbetrag,text,mwst,"
                                 "belegnr from buchung where SPLITNR=:SPLITNR and OPBETRAG IS NOT NULL order by khaben"));
    q.bind(QStringLiteral("SPLITNR"), splitNr);
    q.exec();
    size_t j = 0;
    double gesamt = 0.0;
    while (q.next()) {
        const int artSoll = q.value(QStringLiteral("ARTSOLL")).toInt();
        int konto = 0, haus = 0;
        if (artSoll >= 60 && artSoll <= 64) {
            konto = q.value(QStringLiteral("KHABEN")).toInt();
            haus = q.value(QStringLiteral("ONRHABEN")).toInt();
            j = size_t(ZahlungsartSlot(konto));
            W.OPTeilArt[j] = q.value(QStringLiteral("ARTHABEN")).toInt();
        } else {
            konto = q.value(QStringLiteral("KSOLL")).toInt();
            haus = q.value(QStringLiteral("ONRSOLL")).toInt();
            if (++j > 8)
                break;
            W.OPTeilArt[j] = artSoll;
        }
        betraege[j] = q.value(Z.Aenderungsmodus ? QStringLiteral("BETRAG") : QStringLiteral("OPBETRAG")).toDouble();
        W.OPTeilMwst[j] = q.value(QStringLiteral("MWST")).toDouble();
        W.OPTeilBetrag[j] = betraege[j];
        W.OPTeilBNR[j] = q.value(QStringLiteral("BNR")).toInt();
        W.OPTeilKonto[j] = konto;
        W.OPTeilHaus[j] = haus;
        W.OPTeilText[j] = q.value(QStringLiteral("TEXT")).toString().trimmed();
        gesamt += betraege[j];
    }
    return Money::Round2(gesamt);
}

bool OffenePosten::SEVSollstellungErlaubt(int onr, int knr, int isgn)
{
    if (knr <= 200000 || knr >= 300000 || isgn != 0 || !m_db.tableExists(QStringLiteral("SEVERTRAG")))
        return true;
    const QVariant hgweg = m_db.scalar(QStringLiteral("select coalesce(HGWEG, 0) from severtrag where ONR=:PONR and EIGKNR=:PEIGKNR"),
                                       {{QStringLiteral("PONR"), onr}, {QStringLiteral("PEIGKNR"), knr}});
    return !hgweg.isValid() || hgweg.toInt() == 1;
}

int OffenePosten::SEVKontoZuEigentuemer(int onr, int knr, const QDate& datum)
{
    return TU1_DM::SEVKontoZuEigentuemer(m_db, onr, knr, datum);
}

// ---- Counters ----

int OffenePosten::bankKonto(int onr, int bankNr)
{
    return m_db.scalar(QStringLiteral("select knr from konten where ONR=:ONR and BANKNR=:BANKNR"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("BANKNR"), bankNr}})
        .toInt();
}

int OffenePosten::belegNr(int onr)
{
    return m_db.scalar(QStringLiteral("select BELNR from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), onr}}).toInt();
}

void OffenePosten::belegNrSchreiben(int onr, int nr)
{
    if (onr < 1)
        return;
    m_db.execute(QStringLiteral("update OBJEKTE set BELNR=:BELNR where ONR=:ONR"),
                 {{QStringLiteral("BELNR"), nr}, {QStringLiteral("ONR"), onr}});
}

void OffenePosten::hausWechseln(int onr, int modus, int bankNr, int& bankKontoNr)
{
    Z.AktHausNr = onr;
    if (onr == Z.BelegNrHausNr)
        return;
    if (!Z.BelegNrFest)
        belegNrSchreiben(Z.BelegNrHausNr, W.LfdBelegNr);
    if (!Z.Aenderungsmodus && !Z.BelegNrFest && !Z.OPMehrfachLaeuft)
        W.LfdBelegNr = belegNr(onr);
    Z.BelegNrHausNr = onr;
    m_vars.LoadVZArten(onr, m_db);
    if (modus == 2)
        bankKontoNr = bankKonto(onr, bankNr);
}

// ---- Paying ----

int OffenePosten::splitZahlung(Buchungszeile& z)
{
    // The payment itself carries no item marks; its parts do.
    z.ArtOP = 0;
    z.KnrOP = 0;
    z.MwstOP = 0.0;
    // The payment lowers the item's split row; the status is back to 0 on every way out.
    W.Split.SplitStatus = 1;
    struct Zurueck {
        SplitZustand& s;
        ~Zurueck() { s.SplitStatus = 0; }
    } zurueck{W.Split};
    return m_r.InsertBuchung(z, &W.Split);
}

void OffenePosten::teilBezahlt(int zahlung, int knr, double betrag, int teilBnr, int artOp, double mwstOp, double opAenderung)
{
    if (zahlung >= 0)
        m_db.execute(QStringLiteral("insert into buchzahl (BNR, KNR, BETRAG, OPNR, ARTOP,MWSTOP) values (:BNR, :KNR, :Betrag, "
                                    ":OPNR,:ARTOP,:MWSTOP)"),
                     {{QStringLiteral("BNR"), zahlung}, {QStringLiteral("KNR"), knr}, {QStringLiteral("Betrag"), betrag},
                      {QStringLiteral("OPNR"), teilBnr}, {QStringLiteral("ARTOP"), artOp}, {QStringLiteral("MWSTOP"), mwstOp}});
    m_db.execute(QStringLiteral("update buchung set OPBETRAG=OPBETRAG + :B where BNR=:BNR"),
                 {{QStringLiteral("B"), opAenderung}, {QStringLiteral("BNR"), teilBnr}});
}

PostenGeaendert::PostenGeaendert(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

QString OffenePosten::geaendertText(const OffenerPosten& satz, const std::optional<double>& offen)
{
    const QString name = satz.TEXT.trimmed().isEmpty() ? QStringLiteral("Nr. %1").arg(satz.sammler() ? satz.LBNR : satz.BNR)
                                                       : QStringLiteral("\"%1\"").arg(satz.TEXT.trimmed());
    const QString konto = satz.KNRSTR.trimmed().isEmpty() ? QString() : QStringLiteral(" (Konto %1)").arg(satz.KNRSTR.trimmed());
    const QString posten = QStringLiteral("Der offene Posten ") + name + konto + QStringLiteral(" vom ")
        + satz.DATUM.toString(QStringLiteral("dd.MM.yyyy"));
    const QString zustand = !offen ? QStringLiteral(" ist inzwischen nicht mehr vorhanden.")
        : std::llround(Money::Round2(*offen) * 100.0) == 0
        ? QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz bezahlt: offen sind jetzt 0,00.")
        : QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz bezahlt oder geändert: offen sind jetzt %1 statt %2.")
              .arg(formatFloat(QStringLiteral("#,##0.00"), *offen), formatFloat(QStringLiteral("#,##0.00"), satz.OPBETRAG));
    return posten + zustand + QStringLiteral(" Die Zahlung wurde nicht gebucht. Laden Sie die Liste neu und buchen Sie erneut.");
}

void OffenePosten::offenenBetragPruefen(const OffenerPosten& satz)
{
    // The row is held until the caller's unit ends: a second payment of the item
    // waits for it or fails on the lock, and then reads what this one left.
    const QString sql = satz.sammler() ? QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR=:NR with lock")
        : satz.split()                 ? QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=:NR with lock")
                                       : QStringLiteral("select OPBETRAG from BUCHUNG where BNR=:NR with lock");
    std::optional<double> offen;
    // kept prepared: a batch checks one item per line
    Query& q = m_db.prepared(sql);
    try {
        q.bind(QStringLiteral("NR"), satz.sammler() ? satz.LBNR : satz.split() ? satz.SPLITNR : satz.BNR);
        q.exec();
        if (q.next() && !q.isNull(0))
            offen = q.value(0).toDouble();
        q.close();
    } catch (const DbError& e) {
        q.close();
        if (!e.isLockConflict())
            throw;
        throw DbError(m_vars.MsgDatensatzGesperrt.isEmpty() ? kMsgDatensatzGesperrt : m_vars.MsgDatensatzGesperrt, e.codes(),
                      e.sqlState());
    }
    // An item with nothing open is paid already, whatever the window read: a
    // payment of it would be a row of 0,00.
    const qint64 jetzt = offen ? std::llround(Money::Round2(*offen) * 100.0) : 0;
    if (!offen || jetzt == 0 || jetzt != std::llround(Money::Round2(satz.OPBETRAG) * 100.0))
        throw PostenGeaendert(geaendertText(satz, offen));
}

bool OffenePosten::OPZahlungBuchen(const OffenerPosten& satz, int bankNr, int& bankKontoNr, const QDate& datum,
                                   double betrag, const QString& textIn, int anzahl, int& zaehler, int modus,
                                   const Fortschritt* fortschritt)
{
    offenenBetragPruefen(satz);
    // A payment of 0,00 is never a payment: no row is written for it.
    if (std::llround(Money::Round2(betrag) * 100.0) == 0)
        throw PostenGeaendert(QStringLiteral("Eine Zahlung von 0,00 wird nicht gebucht."));
    if (satz.sammler()) {
        sammlerBuchen(satz, bankNr, bankKontoNr, datum, betrag, anzahl, zaehler, fortschritt);
        return true;
    }
    hausWechseln(satz.ONR, modus, bankNr, bankKontoNr);
    if (modus == 2) {
        if (satz.ISDEBITOR == 2) {
            Z.KontoHaben = bankKontoNr;
            Z.KlasseHaben = 20;
            Z.BankNrHaben = bankNr;
            Z.KontoSoll = satz.KNR;
            Z.KlasseSoll = satz.KKLASSE;
            Z.BankNrSoll = -1;
        } else {
            Z.KontoSoll = bankKontoNr;
            Z.KlasseSoll = 20;
            Z.BankNrSoll = bankNr;
            Z.KontoHaben = satz.KNR;
            Z.KlasseHaben = satz.KKLASSE;
            Z.BankNrHaben = -1;
        }
    }
    const bool istBuchung = m_vars.IstBuchhaltung == 1 && satz.ISDEBITOR == 2 && !(modus == 1 && Z.Ansicht == 1);
    if (!Z.Aenderungsmodus && modus != 1)
        Z.WertDatum = satz.DATUM;
    const QString text = ohne(ohne(textIn, QStringLiteral("OP ")), QStringLiteral("Soll "));

    auto grund = [&]() {
        Buchungszeile z{.ONR = Z.AktHausNr, .KSoll = Z.KontoSoll, .KHaben = Z.KontoHaben, .KlasseSoll = Z.KlasseSoll,
                        .KlasseHaben = Z.KlasseHaben, .BankNrSoll = Z.BankNrSoll, .BankNrHaben = Z.BankNrHaben,
                        .Datum = datum, .WDatum = Z.WertDatum, .Mwst = 0.0, .Betrag = betrag, .BelegNr = W.LfdBelegNr,
                        .KAuszugNr = W.LfdKAuszugNr, .KAuszugBlatt = W.LfdKAuszugBlatt, .Text = text, .LastBank = -1,
                        .OPNR = satz.BNR, .LBNR = -1, .Art = 5, .ArtOP = satz.ARTOP, .KnrOP = satz.KNROP,
                        .MwstOP = satz.MWST, .GN = satz.GN};
        return z;
    };
    auto hdUmziehen = [&](int nach, int von) {
        m_db.execute(QStringLiteral("update hdbuch set BNR=:BNR where BNR=:BNR1"),
                     {{QStringLiteral("BNR"), nach}, {QStringLiteral("BNR1"), von}});
        Z.HDAnteilOffen = false;
        Z.HDAnteilGespeichert = true;
    };

    if (!satz.split()) {
        Buchungszeile z = grund();
        if (istBuchung) {
            z.KSoll = satz.KNROP;
            z.KlasseSoll = satz.ARTOP;
            z.BankNrSoll = -1;
            z.Mwst = satz.MWST;
            z.Art = 1;
            z.MwstOP = 0.0;
            Z.LetzteBNR = m_r.InsertBuchung(z);
            hdUmziehen(Z.LetzteBNR, satz.BNR);
            m_db.execute(QStringLiteral("delete from buchung where BNR=:BNR"), {{QStringLiteral("BNR"), satz.BNR}});
        } else {
            Z.LetzteBNR = m_r.InsertBuchung(z);
        }
    } else if (istBuchung) {
        int letzte = -1;
        for (size_t i = 1; i <= 8; ++i) {
            const double teil = W.Split.VZBetraege[i];
            if (teil == 0.0)
                continue;
            Buchungszeile z = grund();
            z.ONR = W.OPTeilHaus[i];
            z.KSoll = W.OPTeilKonto[i];
            z.KlasseSoll = W.OPTeilArt[i];
            z.BankNrSoll = -1;
            z.KHaben = bankKonto(W.OPTeilHaus[i], Z.BankNrHaben);
            z.Mwst = W.OPTeilMwst[i];
            z.Betrag = teil;
            z.Text = W.OPTeilText[i].isEmpty() ? text : W.OPTeilText[i];
            z.Art = 1;
            z.MwstOP = 0.0;
            letzte = m_r.InsertBuchung(z);
            Z.LetzteBNR = letzte;
        }
        hdUmziehen(letzte, satz.SPLITNR);
        // The invoice goes whole: its part rows with their split row.
        m_db.execute(QStringLiteral("delete from buchung where SPLITNR=:BNR and OPBETRAG is not null"),
                     {{QStringLiteral("BNR"), satz.SPLITNR}});
        m_db.execute(QStringLiteral("delete from splitbuch where BNR=:BNR"), {{QStringLiteral("BNR"), satz.SPLITNR}});
    } else {
        Buchungszeile z = grund();
        Z.LetzteBNR = splitZahlung(z);
        for (size_t i = 1; i <= 8; ++i) {
            const double teil = W.Split.VZBetraege[i];
            if (teil == 0.0)
                continue;
            teilBezahlt(Z.LetzteBNR, W.OPTeilKonto[i], teil, W.OPTeilBNR[i], W.OPTeilArt[i], W.OPTeilMwst[i], -teil);
        }
    }
    if (W.OnlineModus) {
        Z.LetzteMwst = 0.0;
        Z.LetzterText = text;
        Z.LetztesGegenkonto = Z.KlasseSoll == 20 ? Z.KontoHaben : Z.KontoSoll;
    }
    return true;
}

void OffenePosten::sammlerBuchen(const OffenerPosten& satz, int bankNr, int& bankKontoNr, const QDate& datum, double betrag,
                                 int anzahl, int& zaehler, const Fortschritt* fortschritt)
{
    ++zaehler;
    Query q(m_db, QStringLiteral(
                      "select ONRSOLL, KSTRSOLL, OPBetrag as Betrag, Splitnr, BNR, KSOLL, Artsoll, Datum, Mwst, Text, LBNR, "
                      "OPNR, ArtHaben as ArtOP, KHABEN as KNROP, MWST as MWSTOP, GN from buchung where LBNR=:IBNR and "
                      "OPBETRAG > 0 and SPLITNR IS NULL "
                      "union select ONRSOLL, KSTRSOLL, Splitbuch.OPBetrag as Betrag, Splitnr, splitbuch.BNR, KSOLL, Artsoll, "
                      "Datum, Mwst, Text, LBNR, OPNR, ArtHaben as ArtOP, KHABEN as KNROP, MWST as MWSTOP, GN from buchung, "
                      "splitbuch where LBNR=:IBNR and splitbuch.OPBETRAG > 0 and buchung.bnr=splitbuch.bnr order by 1"));
    q.bind(QStringLiteral("IBNR"), satz.LBNR);
    q.exec();
    QList<QVariantMap> mitglieder;
    while (q.next())
        mitglieder << zeileLesen(q);
    q.close();
    const bool anzeigen = !W.OnlineModus && fortschritt;
    if (anzeigen && fortschritt->sammlerBeginn)
        fortschritt->sammlerBeginn(QStringLiteral("%1 von %2").arg(zaehler).arg(anzahl), QStringLiteral("Sammel-LEV"),
                                   int(mitglieder.size()));
    if (!W.OnlineModus) {
        Z.LetztesGegenkonto = 0;
        Z.LetzteMwst = 0.0;
    }
    const int n = int(m_db.genId(QStringLiteral("BUCHUNG_LBNR_GEN"), 1));
    m_db.execute(QStringLiteral("insert into slevbuch (LBNR, BETRAG, DATUM, TEXT, BELEGNR, BANKNR, ONR,OPNR) values (:LBNR, "
                                ":BETRAG, :DATUM, :TEXT, :BELEGNR, :BANKNR, :ONR,:OPNR)"),
                 {{QStringLiteral("LBNR"), n}, {QStringLiteral("BETRAG"), betrag}, {QStringLiteral("DATUM"), datum},
                  {QStringLiteral("TEXT"), ohne(satz.TEXT, QStringLiteral("Soll ")).left(70)},
                  {QStringLiteral("BELEGNR"), W.LfdBelegNr}, {QStringLiteral("BANKNR"), bankNr},
                  {QStringLiteral("ONR"), satz.ONR}, {QStringLiteral("OPNR"), satz.LBNR}});
    Z.BankNrSoll = bankNr;
    Z.KontoSoll = bankKonto(Z.AktHausNr, bankNr);
    bankKontoNr = Z.KontoSoll;
    Z.KlasseSoll = 20;
    int nr = 0;
    for (const QVariantMap& m : mitglieder) {
        ++nr;
        const int haus = m.value(QStringLiteral("ONRSOLL")).toInt();
        Z.AktHausNr = haus;
        if (haus != Z.BelegNrHausNr) {
            Z.KontoSoll = bankKonto(haus, bankNr);
            Z.BelegNrHausNr = haus;
            m_vars.LoadVZArten(haus, m_db);
        } else if (Z.KontoSoll == 0) {
            Z.KontoSoll = bankKonto(haus, bankNr);
        }
        const double teil = m.value(QStringLiteral("BETRAG")).toDouble();
        if (anzeigen && fortschritt->sammlerSchritt)
            fortschritt->sammlerSchritt(nr, int(mitglieder.size()),
                                        QStringLiteral("H-%1  %2  %3 %4")
                                            .arg(haus)
                                            .arg(m.value(QStringLiteral("KSTRSOLL")).toString().trimmed())
                                            .arg(formatFloat(QStringLiteral("#,##0.00"), teil), m_vars.Geldsymbol));
        Z.BankNrHaben = -1;
        QString text = m.value(QStringLiteral("TEXT")).toString().trimmed();
        text = ohne(ohne(text, QStringLiteral("OP ")), QStringLiteral("Soll "));
        Buchungszeile z{.ONR = haus, .KSoll = Z.KontoSoll, .KHaben = m.value(QStringLiteral("KSOLL")).toInt(),
                        .KlasseSoll = 20, .KlasseHaben = m.value(QStringLiteral("ARTSOLL")).toInt(), .BankNrSoll = bankNr,
                        .BankNrHaben = -1, .Datum = datum, .WDatum = m.value(QStringLiteral("DATUM")).toDate(), .Mwst = 0.0,
                        .Betrag = teil, .BelegNr = W.LfdBelegNr, .KAuszugNr = W.LfdKAuszugNr,
                        .KAuszugBlatt = W.LfdKAuszugBlatt, .Text = text, .LastBank = -1,
                        .OPNR = m.value(QStringLiteral("BNR")).toInt(), .LBNR = n, .Art = 5,
                        .ArtOP = m.value(QStringLiteral("ARTOP")).toInt(), .KnrOP = m.value(QStringLiteral("KNROP")).toInt(),
                        .MwstOP = m.value(QStringLiteral("MWST")).toDouble(), .GN = m.value(QStringLiteral("GN")).toInt()};
        if (m.value(QStringLiteral("SPLITNR")).isNull()) {
            Z.KontoHaben = z.KHaben;
            Z.KlasseHaben = z.KlasseHaben;
            Z.LetzteBNR = m_r.InsertBuchung(z);
            continue;
        }
        // A split member: one posting for its open total, its parts in BUCHZAHL.
        const int splitNr = m.value(QStringLiteral("SPLITNR")).toInt();
        Query t(m_db, QStringLiteral("select bnr, ksoll, khaben, artsoll, arthaben, datum, opbetrag, text, mwst from buchung "
                                     "where SPLITNR=:SPLITNR and OPBETRAG IS NOT NULL order by khaben"));
        t.bind(QStringLiteral("SPLITNR"), splitNr);
        t.exec();
        QList<QVariantMap> teile;
        while (t.next())
            teile << zeileLesen(t);
        t.close();
        if (teile.isEmpty())
            continue;
        z.KHaben = teile[0].value(QStringLiteral("KSOLL")).toInt();
        z.KlasseHaben = teile[0].value(QStringLiteral("ARTSOLL")).toInt();
        z.WDatum = teile[0].value(QStringLiteral("DATUM")).toDate();
        z.Text = ohne(ohne(teile[0].value(QStringLiteral("TEXT")).toString().trimmed(), QStringLiteral("OP ")),
                      QStringLiteral("Soll "));
        z.OPNR = splitNr;
        Z.KontoHaben = z.KHaben;
        Z.KlasseHaben = z.KlasseHaben;
        Z.LetzteBNR = splitZahlung(z);
        for (const QVariantMap& teil2 : teile) {
            const double offen = teil2.value(QStringLiteral("OPBETRAG")).toDouble();
            if (offen == 0.0)
                continue;
            teilBezahlt(Z.LetzteBNR, teil2.value(QStringLiteral("KHABEN")).toInt(), offen, teil2.value(QStringLiteral("BNR")).toInt(),
                        teil2.value(QStringLiteral("ARTHABEN")).toInt(), teil2.value(QStringLiteral("MWST")).toDouble(), -offen);
        }
    }
    m_db.execute(QStringLiteral("update slevbuch set OPBetrag=0 where LBNR=:LBNR"), {{QStringLiteral("LBNR"), satz.LBNR}});
    if (W.OnlineModus) {
        Z.LetzterText = satz.TEXT.trimmed();
    } else {
        if (anzeigen && fortschritt->sammlerEnde)
            fortschritt->sammlerEnde();
        if (voreinstellungen().BuchAutoBel && !Z.BelegNrFest)
            ++W.LfdBelegNr;
    }
}

// ---- Several items, conversion ----

bool OffenePosten::MehrereOPBuchen(const QList<OffenerPosten>& markiert, int bankNr, int& bankKontoNr, const QDate& datum,
                                   double zahlung, double opBetrag, double verbleiben, const QString& text,
                                   const MehrereHooks& hooks)
{
    int zaehler = 0;
    auto buchen = [&](const OffenerPosten& p, double a) {
        OPZahlungBuchen(p, bankNr, bankKontoNr, datum, a, text.isEmpty() ? p.TEXT.trimmed() : text, 1, zaehler, 2);
        if (hooks.gebucht)
            hooks.gebucht(Z.LetzteBNR);
    };
    auto teileLaden = [&](const OffenerPosten& p) {
        W.Split.VZBetraege.fill(0.0);
        if (p.split() && !p.sammler())
            LoadOPSplit(p.SPLITNR, W.Split.VZBetraege);
        else
            W.Split.VZBetraege[1] = p.OPBETRAG;
    };
    if (zahlung >= opBetrag) {
        // The payment kind that takes the overpayment of a split last item is asked
        // before anything is booked: a payment is booked whole or not at all.
        std::optional<int> ueberSlot;
        const double ueber = Money::Round2(std::fabs(verbleiben));
        if (!markiert.isEmpty() && verbleiben < 0.0 && markiert.last().split()) {
            teileLaden(markiert.last());
            QList<int> arten;
            for (int i = 1; i <= 8; ++i)
                if (W.Split.VZBetraege[size_t(i)] != 0.0)
                    arten << i;
            ueberSlot = hooks.ueberzahlung ? hooks.ueberzahlung(ueber, arten) : std::nullopt;
            if (!ueberSlot) {
                MsgDlg(kMsgUeberzahlungOhneZiel(formatFloat(QStringLiteral("#,##0.00 "), ueber) + m_vars.Geldsymbol),
                       MsgKind::Information);
                return false;
            }
        }
        for (int k = 0; k < markiert.size(); ++k) {
            const OffenerPosten& p = markiert[k];
            double a = p.OPBETRAG;
            const bool letzte = k == markiert.size() - 1;
            teileLaden(p);
            if (letzte && verbleiben < 0.0) {
                if (p.split()) {
                    W.Split.VZBetraege[size_t(*ueberSlot)] += ueber;
                    a += ueber;
                } else {
                    a -= verbleiben;
                }
            }
            buchen(p, Money::Round2(a));
        }
        return true;
    }
    // The largest item bears the shortfall; on equal amounts the later one.
    int groesste = -1;
    for (int k = int(markiert.size()) - 1; k >= 0; --k)
        if (groesste < 0 || std::fabs(markiert[k].OPBETRAG) > std::fabs(markiert[groesste].OPBETRAG))
            groesste = k;
    for (int k = 0; k < markiert.size(); ++k) {
        const OffenerPosten& p = markiert[k];
        double a = p.OPBETRAG;
        teileLaden(p);
        if (k == groesste && verbleiben != 0.0) {
            a = Money::Round2(a - verbleiben);
            if (hooks.prioritaet)
                hooks.prioritaet(p.ONR, p.OPBETRAG, W.Split.VZBetraege, a);
            else
                W.Split.VZBetraege = ZahlungVerteilen(W.Split.VZBetraege, std::array<double, 9>{0, a});
        }
        buchen(p, a);
    }
    return true;
}

void OffenePosten::ZahlungsanteileSammeln(int bnr, std::array<double, 9>& anteile)
{
    Query q(m_db, QStringLiteral("select * from buchung where bnr=:bnr"));
    q.bind(QStringLiteral("bnr"), bnr);
    q.exec();
    if (!q.next())
        return;
    const QVariantMap zahlung = zeileLesen(q);
    q.close();
    const int artSoll = zahlung.value(QStringLiteral("ARTSOLL")).toInt();
    const double vorzeichen = artSoll >= 60 && artSoll <= 64 ? -1.0 : 1.0;
    if (zahlung.value(QStringLiteral("ARTOP")).toInt() != 0) {
        const size_t slot = size_t(ZahlungsartSlot(zahlung.value(QStringLiteral("KNROP")).toInt()));
        anteile[slot] += vorzeichen * Money::Round2(zahlung.value(QStringLiteral("BETRAG")).toDouble());
        return;
    }
    Query z(m_db, QStringLiteral("select * from buchzahl where BNR=:BNR order by NR"));
    z.bind(QStringLiteral("BNR"), bnr);
    z.exec();
    size_t slot = 0;
    bool teile = false;
    while (z.next()) {
        teile = true;
        const int art = z.value(QStringLiteral("ARTOP")).toInt();
        slot = art >= 10 && art <= 12 ? size_t(ZahlungsartSlot(z.value(QStringLiteral("KNR")).toInt())) : std::min<size_t>(slot + 1, 8);
        anteile[slot] += vorzeichen * Money::Round2(z.value(QStringLiteral("BETRAG")).toDouble());
    }
    // A payment that names neither its kind nor parts still paid its amount.
    if (!teile)
        anteile[1] += vorzeichen * Money::Round2(zahlung.value(QStringLiteral("BETRAG")).toDouble());
}

void OffenePosten::GuthabenUmwandeln(const OffenerPosten& satz, const QDate& datum)
{
    const QString text = (QStringLiteral("Umw. ") + satz.TEXT.left(65)).trimmed();
    if (satz.ISGN == 1) {
        const double a = -satz.OPBETRAG;
        Buchungszeile ausgleich{.ONR = satz.ONR, .KSoll = satz.KSOLL, .KHaben = satz.KHABEN, .KlasseSoll = satz.ARTSOLL,
                                .KlasseHaben = satz.ARTHABEN, .BankNrSoll = -1, .BankNrHaben = -1, .Datum = datum,
                                .WDatum = satz.DATUM, .Mwst = satz.MWST, .Betrag = a, .BelegNr = W.LfdBelegNr,
                                .KAuszugNr = W.LfdKAuszugNr, .KAuszugBlatt = W.LfdKAuszugBlatt, .Text = text,
                                .LastBank = -1, .OPNR = satz.BNR, .LBNR = -1, .Art = 6, .ArtOP = satz.ARTHABEN,
                                .KnrOP = satz.KHABEN, .MwstOP = satz.MWST, .NichtUmlegen = false, .GN = satz.GN};
        m_r.InsertBuchung(ausgleich);
        int konto = 60100, klasse = 15;
        if (satz.KNR < 200000) {
            m_vars.LoadVZArten(satz.ONR, m_db);
            m_vars.CopyVZArrays(satz.KNR);
            konto = 60000;
            klasse = 10;
            for (size_t i = 1; i <= 8; ++i)
                if (m_vars.VZAktiv.Klasse[i] == 11) {
                    konto = m_vars.VZAktiv.Konto[i];
                    klasse = 11;
                    break;
                }
        }
        Buchungszeile neu{.ONR = satz.ONR, .KSoll = satz.KSOLL, .KHaben = konto, .KlasseSoll = satz.ARTSOLL,
                          .KlasseHaben = klasse, .BankNrSoll = -1, .BankNrHaben = -1, .Datum = datum, .WDatum = satz.DATUM,
                          .Mwst = satz.MWST, .Betrag = a, .BelegNr = W.LfdBelegNr, .KAuszugNr = W.LfdKAuszugNr,
                          .KAuszugBlatt = W.LfdKAuszugBlatt, .Text = text, .LastBank = satz.LASTBANK, .OPNR = -1,
                          .LBNR = -1, .Art = 7, .ArtOP = -1, .KnrOP = -1, .MwstOP = -1.0, .NichtUmlegen = false, .GN = 0};
        m_r.InsertBuchung(neu);
        Buchungszeile zahlung = neu;
        zahlung.Betrag = -a;
        zahlung.LastBank = -1;
        zahlung.Art = 6;
        zahlung.ArtOP = klasse;
        zahlung.KnrOP = konto;
        zahlung.MwstOP = satz.MWST;
        Z.LetzteBNR = m_r.InsertBuchung(zahlung);
        return;
    }
    // An overpayment: the credit goes into the debit position itself.
    const QString sql = QStringLiteral("update buchung set Betrag=Betrag+:OP1, OPBETRAG=OPBETRAG-:OP2 where BNR=:BNR");
    if (!satz.split()) {
        m_db.execute(sql, {{QStringLiteral("OP1"), -satz.OPBETRAG}, {QStringLiteral("OP2"), satz.OPBETRAG},
                           {QStringLiteral("BNR"), satz.BNR}});
        return;
    }
    std::array<double, 9> offen{};
    LoadOPSplit(satz.SPLITNR, offen);
    for (size_t i = 1; i <= 8; ++i)
        if (offen[i] != 0.0)
            m_db.execute(sql, {{QStringLiteral("OP1"), -offen[i]}, {QStringLiteral("OP2"), offen[i]},
                               {QStringLiteral("BNR"), W.OPTeilBNR[i]}});
    m_db.execute(QStringLiteral("update splitbuch set Betrag=Betrag+:OP1, OPBetrag=OPBetrag-:OP2 where BNR=:BNR"),
                 {{QStringLiteral("OP1"), -satz.OPBETRAG}, {QStringLiteral("OP2"), satz.OPBETRAG},
                  {QStringLiteral("BNR"), satz.SPLITNR}});
}

// ---- Offsetting a credit ----

std::array<double, 9> OffenePosten::teile(const OffenerPosten& p, std::array<double, 9>* vz)
{
    std::array<double, 9> t{};
    if (p.split() && !p.sammler())
        LoadOPSplit(p.SPLITNR, t);
    else
        t[1] = p.OPBETRAG;
    if (vz)
        *vz = t;
    return t;
}

void OffenePosten::VerrechnungBuchen(const QVariantMap& zeile, double betrag, int hausG, const QDate& datum)
{
    auto ganzOder = [&](const char* spalte, int leer) { return ganz(zeile.value(QString::fromLatin1(spalte)), leer); };
    Z.KontoSoll = ganzOder("KSOLL", 0);
    Z.KlasseSoll = ganzOder("ARTSOLL", 0);
    Z.BankNrSoll = ganzOder("BANKNRSOLL", -1);
    Z.KontoHaben = ganzOder("KHABEN", 0);
    Z.KlasseHaben = ganzOder("ARTHABEN", 0);
    Z.BankNrHaben = ganzOder("BANKNRHABEN", -1);
    const QString text = (QStringLiteral("Verr. ") + zeile.value(QStringLiteral("TEXT")).toString().left(64)).trimmed();
    W.LfdBelegNr = belegNr(hausG);
    const int artOp = ganzOder("ARTOP", -1);
    const int knrOp = ganzOder("KNROP", -1);
    Buchungszeile z{.ONR = hausG, .KSoll = Z.KontoSoll, .KHaben = Z.KontoHaben, .KlasseSoll = Z.KlasseSoll,
                    .KlasseHaben = Z.KlasseHaben, .BankNrSoll = Z.BankNrSoll, .BankNrHaben = Z.BankNrHaben, .Datum = datum,
                    .WDatum = datum, .Mwst = zeile.value(QStringLiteral("MWST")).toDouble(), .Betrag = betrag,
                    .BelegNr = W.LfdBelegNr, .KAuszugNr = W.LfdKAuszugNr, .KAuszugBlatt = W.LfdKAuszugBlatt, .Text = text,
                    .LastBank = -1, .OPNR = ganzOder("BNR", -1), .LBNR = -1, .Art = 6,
                    .ArtOP = artOp > 0 ? artOp : Z.KlasseHaben, .KnrOP = knrOp > 0 ? knrOp : Z.KontoHaben,
                    .MwstOP = zeile.value(QStringLiteral("MWST")).toDouble(), .NichtUmlegen = false,
                    .GN = ganzOder("GN", 0)};
    if (zeile.value(QStringLiteral("SPLITNR")).isNull()) {
        Z.LetzteBNR = m_r.InsertBuchung(z);
    } else {
        z.OPNR = ganzOder("SPLITNR", -1);
        Z.LetzteBNR = splitZahlung(z);
        for (size_t i = 1; i <= 8; ++i) {
            const double teil = W.Split.VZBetraege[i];
            if (teil == 0.0)
                continue;
            const int k = W.OPTeilKonto[i];
            if ((k >= 60000 && k <= 60080) || (k >= 60100 && k <= 60180))
                teilBezahlt(Z.LetzteBNR, k, teil, W.OPTeilBNR[i], W.OPTeilArt[i], W.OPTeilMwst[i], teil);
            else
                teilBezahlt(-1, k, teil, W.OPTeilBNR[i], 0, 0.0, -teil);
        }
    }
    belegNrSchreiben(hausG, W.LfdBelegNr);
}

void OffenePosten::Verrechnen(const OffenerPosten& g, const QList<std::pair<OffenerPosten, double>>& markiert,
                              const QDate& datum)
{
    const QVariant letzte = m_db.scalar(QStringLiteral("select max(bnr) as maxbnr from buchung where OPNR=:OPNR and opbetrag is null"),
                                        {{QStringLiteral("OPNR"), g.BNR}});
    QVariantMap zahlung;
    if (letzte.isValid() && !letzte.isNull()) {
        Query q(m_db, QStringLiteral("select * from buchung where bnr=:bnr"));
        q.bind(QStringLiteral("bnr"), letzte.toInt());
        q.exec();
        if (q.next())
            zahlung = zeileLesen(q);
    }
    auto betragAbs = [](std::array<double, 9> a) {
        for (double& x : a)
            x = std::fabs(x);
        return a;
    };
    auto summe = [](const std::array<double, 9>& a) {
        double s = 0.0;
        for (size_t i = 1; i <= 8; ++i)
            s += a[i];
        return Money::Round2(s);
    };
    double r = g.OPBETRAG;
    std::array<double, 9> gRest = betragAbs(teile(g));
    std::array<double, 9> genommen{};
    // What a debit position takes of the credit: cut to what is left of it, its
    // parts in VZBetraege, what it takes from the credit's parts recorded.
    auto nehmen = [&](const OffenerPosten& d, double a) {
        std::array<double, 9> dTeile{};
        teile(d, &dTeile);
        W.Split.VZBetraege = dTeile;
        if (a > std::fabs(r)) {
            if (!d.split()) {
                a = std::fabs(r);
            } else {
                W.Split.VZBetraege = ZahlungVerteilen(dTeile, gRest);
                a = summe(W.Split.VZBetraege);
            }
        }
        if (!d.split())
            W.Split.VZBetraege[1] = a;
        r += a;
        const std::array<double, 9> t = ZahlungVerteilen(gRest, d.split() ? W.Split.VZBetraege : std::array<double, 9>{0, a});
        for (size_t k = 1; k <= 8; ++k) {
            gRest[k] = Money::Round2(gRest[k] - t[k]);
            genommen[k] += t[k];
        }
        return a;
    };

    if (!zahlung.isEmpty() && !zahlung.value(QStringLiteral("BANKNRSOLL")).isNull()) {
        // Redistribution of the bank payment that made the credit.
        const int bank = zahlung.value(QStringLiteral("BANKNRSOLL")).toInt();
        int bankKonto = zahlung.value(QStringLiteral("KSOLL")).toInt();
        const QDate zDatum = zahlung.value(QStringLiteral("DATUM")).toDate();
        const QString zText = zahlung.value(QStringLiteral("TEXT")).toString().trimmed();
        const QString vText = QStringLiteral("Verr. ") + zText;
        const int belegVorher = W.LfdBelegNr;
        W.LfdBelegNr = zahlung.value(QStringLiteral("BELEGNR")).toInt();
        Z.BelegNrFest = true;
        struct Zurueck {
            BuchenZustand& z;
            Buchungswerte& w;
            int beleg;
            ~Zurueck()
            {
                w.LfdBelegNr = beleg;
                z.BelegNrFest = false;
            }
        } zurueck{Z, W, belegVorher};
        std::array<double, 9> p{};
        ZahlungsanteileSammeln(letzte.toInt(), p);
        const double s = summe(p);
        int zaehler = 0;
        for (const auto& [d, betrag] : markiert) {
            double a = betrag;
            if (a <= 0.0)
                continue;
            a = nehmen(d, a);
            const std::array<double, 9> bezahlt = W.Split.VZBetraege;
            const std::optional<OffenerPosten> dj = direkt(d.BNR);
            if (!dj)
                continue;
            if (d.split())
                teile(*dj); // the parts' arrays for the posting
            W.Split.VZBetraege = bezahlt;
            OPZahlungBuchen(*dj, bank, bankKonto, zDatum, Money::Round2(a), vText, 1, zaehler, 2);
        }
        m_r.BuchungLoeschen(letzte.toInt(), false, s, true, true);
        const std::optional<OffenerPosten> g2 = direkt(g.BNR);
        if (!g2)
            return;
        teile(*g2);
        for (size_t k = 1; k <= 8; ++k)
            W.Split.VZBetraege[k] = Money::Round2(r > 0.0 ? p[k] + gRest[k] : p[k] - genommen[k]);
        const double rest = summe(W.Split.VZBetraege);
        if (rest != 0.0)
            OPZahlungBuchen(*g2, bank, bankKonto, zDatum, rest, zText, 1, zaehler, 2);
        return;
    }

    // No bank payment behind the credit: it is posted against the positions.
    double markiertSumme = 0.0;
    for (const auto& m : markiert)
        markiertSumme += std::max(0.0, m.second);
    for (const auto& [d, betrag] : markiert) {
        double a = betrag;
        if (a <= 0.0)
            continue;
        Query q(m_db, QStringLiteral("select * from buchung where bnr=:bnr"));
        q.bind(QStringLiteral("bnr"), d.BNR);
        q.exec();
        if (!q.next())
            continue;
        const QVariantMap zeile = zeileLesen(q);
        q.close();
        a = nehmen(d, a);
        for (double& x : W.Split.VZBetraege)
            x = -x;
        VerrechnungBuchen(zeile, -Money::Round2(a), g.ONR, datum);
    }
    Query q(m_db, QStringLiteral("select * from buchung where bnr=:bnr"));
    q.bind(QStringLiteral("bnr"), g.BNR);
    q.exec();
    if (!q.next())
        return;
    const QVariantMap gZeile = zeileLesen(q);
    q.close();
    if (std::fabs(g.OPBETRAG) > markiertSumme + 0.0001) {
        double t = 0.0;
        for (size_t k = 1; k <= 8; ++k)
            t += std::fabs(genommen[k]);
        std::array<double, 9> gTeile = teile(g);
        W.Split.VZBetraege = ZahlungVerteilen(genommen, gTeile);
        const double betrag = summe(W.Split.VZBetraege);
        if (std::fabs(betrag - t) > 0.0001)
            throw OPFilterFehler{QStringLiteral("Fehler beim Verrechnen. Verrechnung kann nicht gebucht werden. Bitte "
                                                "Verrechnung löschen und Buchung neu eingeben.")};
        VerrechnungBuchen(gZeile, betrag, g.ONR, datum);
    } else {
        std::array<double, 9> gTeile = teile(g);
        for (double& x : gTeile)
            x = -x;
        W.Split.VZBetraege = gTeile;
        VerrechnungBuchen(gZeile, -g.OPBETRAG, g.ONR, datum);
    }
}

// ---- Deleting ----

void OffenePosten::teileSchliessen(const OffenerPosten& satz)
{
    const QString sql = QStringLiteral("update buchung set BETRAG=BETRAG - :RBETRAG, OPBETRAG=:OPBETRAG where BNR=:BNR");
    if (!satz.split()) {
        m_db.execute(sql, {{QStringLiteral("RBETRAG"), satz.OPBETRAG}, {QStringLiteral("OPBETRAG"), 0.0},
                           {QStringLiteral("BNR"), satz.BNR}});
        return;
    }
    m_vars.LoadVZArten(satz.ONR, m_db);
    m_vars.CopyVZArrays(satz.KNR);
    std::array<double, 9> offen{};
    const double gesamt = LoadOPSplit(satz.SPLITNR, offen);
    for (size_t i = 1; i <= 8; ++i)
        if (offen[i] != 0.0)
            m_db.execute(sql, {{QStringLiteral("RBETRAG"), offen[i]}, {QStringLiteral("OPBETRAG"), 0.0},
                               {QStringLiteral("BNR"), W.OPTeilBNR[i]}});
    m_db.execute(QStringLiteral("update splitbuch set BETRAG=BETRAG - :RBETRAG, OPBETRAG=:OPBETRAG where BNR=:BNR"),
                 {{QStringLiteral("RBETRAG"), gesamt}, {QStringLiteral("OPBETRAG"), 0.0},
                  {QStringLiteral("BNR"), satz.SPLITNR}});
}

bool OffenePosten::postenLoeschen(const OffenerPosten& satz, bool pruefeGesamt, bool ohneRueckfrage)
{
    const bool teilbezahlt = std::fabs(satz.OPBETRAG - satz.OPGESBETRAG) > 0.001;
    if (!satz.sammler() && teilbezahlt && satz.ISDEBITOR == 1 && (!pruefeGesamt || int(satz.OPGESBETRAG) != 0)) {
        teileSchliessen(satz);
        return true;
    }
    return m_r.BuchungLoeschen(satz.sammler() ? satz.LBNR : satz.BNR, satz.sammler(), satz.OPBETRAG, ohneRueckfrage, false);
}

}
