#include "settlements/Versammlungen.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QMap>

namespace domv {

AktuelleVersammlung& AktuelleVersammlung::instanz()
{
    static AktuelleVersammlung v;
    return v;
}

namespace Versammlungen {

namespace {

SqlParams schluessel(int onr, int vernr) { return {{QStringLiteral("ONR"), onr}, {QStringLiteral("VERNR"), vernr}}; }

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
QString zeitText(const QTime& t) { return t.toString(QStringLiteral("hh:mm")); }

QString jn(bool b) { return b ? QStringLiteral("J") : QStringLiteral("N"); }

void einfuegen(Database& db, int onr, int vernr, int htp, int utp, const QString& kurzbez)
{
    db.execute(QStringLiteral("insert into VERTHEMEN (VERNR, ONR, HTP, UTP, KURZBEZ, ABSTIMMUNG, IMPBESCHL, DOPPQUAL) "
                              "values (:VERNR, :ONR, :HTP, :UTP, :K, 'N', 'N', 'N')"),
               {{QStringLiteral("VERNR"), vernr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("HTP"), htp},
                {QStringLiteral("UTP"), utp}, {QStringLiteral("K"), kurzbez}});
}

int hoechstesHtp(Database& db, int onr, int vernr)
{
    return db.scalar(QStringLiteral("select coalesce(max(HTP), 0) from VERTHEMEN where ONR = :ONR and VERNR = :VERNR"), schluessel(onr, vernr))
        .toInt();
}

}

Kopf lesen(Database& db, int onr, int vernr)
{
    Kopf k;
    k.onr = onr;
    k.vernr = vernr;
    Query q(db, QStringLiteral("select VERART, VERSTR, VERPLZORT, VERDAT, VERZEIT from VERSAMMLUNG where ONR = :ONR and VERNR = :VERNR"));
    q.bind(schluessel(onr, vernr));
    q.exec();
    if (q.next()) {
        k.verart = q.value(0).toString().trimmed();
        k.verstr = q.value(1).toString().trimmed();
        k.verplzort = q.value(2).toString().trimmed();
        k.verdat = q.value(3).toDate();
        k.verzeit = q.value(4).toTime();
    }
    return k;
}

QString titelzeile(const Kopf& k)
{
    QString s = QString::number(k.vernr) + QStringLiteral(". ") + k.verart;
    if (!k.verstr.isEmpty())
        s += QStringLiteral(", ") + k.verstr;
    if (!k.verplzort.isEmpty())
        s += QStringLiteral(", ") + k.verplzort;
    if (k.verdat.isValid())
        s += QStringLiteral(", am ") + datumText(k.verdat);
    if (k.verzeit.isValid())
        s += QStringLiteral(" um ") + zeitText(k.verzeit);
    return s;
}

QString statuszeile(const Kopf& k)
{
    QString s = QString::number(k.vernr) + QStringLiteral(". Eigentümersammlung");
    if (!k.verstr.isEmpty())
        s += QStringLiteral(", ") + k.verstr;
    if (!k.verplzort.isEmpty())
        s += QStringLiteral(" in ") + k.verplzort;
    if (k.verdat.isValid())
        s += QStringLiteral(", am ") + datumText(k.verdat);
    if (k.verzeit.isValid())
        s += QStringLiteral(" um ") + zeitText(k.verzeit);
    return s;
}

int nummer(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 && n <= kHoechsteNummer ? n : 0;
}

bool nummerFrei(Database& db, int onr, int vernr)
{
    return !db.scalar(QStringLiteral("select 1 from VERSAMMLUNG where VERNR = :VERNR and ONR = :ONR"), schluessel(onr, vernr)).isValid();
}

void loeschen(Database& db, int onr, int vernr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from VERSAMMLUNG where ONR = :ONR and VERNR = :VERNR"), schluessel(onr, vernr));
    uow.commit();
}

void kopieren(Database& db, int onr, int vernr, int zielOnr, int neueNr)
{
    UnitOfWork uow(db);
    SqlParams p = schluessel(onr, vernr);
    p.insert(QStringLiteral("ZONR"), zielOnr);
    p.insert(QStringLiteral("ZNR"), neueNr);
    db.execute(QStringLiteral("insert into VERSAMMLUNG (VERNR, ONR, OBEZ, OSTR, OPLZORT, VERBEZ, VERSTR, VERPLZORT, VERDAT, VERZEIT, "
                              "VLNAME, PFNAME, VERTEILER, USCHL, VERART) "
                              "select cast(:ZNR as smallint), cast(:ZONR as integer), OBEZ, OSTR, OPLZORT, VERBEZ, VERSTR, VERPLZORT, VERDAT, VERZEIT, VLNAME, PFNAME, "
                              "VERTEILER, USCHL, VERART from VERSAMMLUNG where ONR = :ONR and VERNR = :VERNR"),
               p);
    db.execute(QStringLiteral("insert into VERTHEMEN (VERNR, ONR, HTP, UTP, KURZBEZ, TEXT, ABSTIMMUNG, IMPBESCHL, DOPPQUAL) "
                              "select cast(:ZNR as integer), cast(:ZONR as integer), HTP, UTP, KURZBEZ, TEXT, ABSTIMMUNG, IMPBESCHL, DOPPQUAL from VERTHEMEN "
                              "where ONR = :ONR and VERNR = :VERNR order by ID"),
               p);
    uow.commit();
}

void standardThemen(Database& db, int onr, int vernr)
{
    einfuegen(db, onr, vernr, 1, 0, QStringLiteral("Tagesordnungspunkt 1"));
    einfuegen(db, onr, vernr, 1, 1, QStringLiteral("Tagesordnungsunterpunkt 1"));
}

// ---- participants ----------------------------------------------------------

QList<Teilnehmer> teilnehmerAnteile(Database& db, int onr, const QList<int>& konten, int schluesselNr)
{
    if (schluesselNr < 50 || schluesselNr > 99)
        schluesselNr = kStandardSchluessel;
    // The column is one of S50 .. S99, named by the checked key number.
    Query q(db, QStringLiteral("select e.KNR, e.EIGNR, a.ENAME, a.EVNAME, coalesce(s.S%1, 0) from EIGENTUEMER e "
                               "join EIGADR a on a.EIGNR = e.EIGNR "
                               "left join ANTEILE s on s.ONR = e.ONR and s.KNR = e.KNR "
                               "where e.ONR = :ONR order by a.ENAME, a.EVNAME, e.EIGNR")
                    .arg(schluesselNr));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    QList<Teilnehmer> out;
    QMap<int, int> stelle;
    while (q.next()) {
        if (!konten.contains(q.value(0).toInt()))
            continue;
        const int eignr = q.value(1).toInt();
        auto it = stelle.find(eignr);
        if (it == stelle.end()) {
            it = stelle.insert(eignr, int(out.size()));
            out.append({eignr, q.value(2).toString().trimmed(), q.value(3).toString().trimmed(), 0});
        }
        out[*it].anteil += q.value(4).toDouble();
    }
    return out;
}

int teilnehmerEintragen(Database& db, int onr, int vernr, const QList<Teilnehmer>& liste)
{
    int n = 0;
    for (const Teilnehmer& t : liste) {
        SqlParams p = schluessel(onr, vernr);
        p.insert(QStringLiteral("EIGNR"), t.eignr);
        if (db.scalar(QStringLiteral("select 1 from VEREIG where VERNR = :VERNR and ONR = :ONR and EIGNR = :EIGNR"), p).isValid())
            continue;
        p.insert(QStringLiteral("NR"), db.genId(QStringLiteral("VEREIG_NR_GEN")));
        p.insert(QStringLiteral("A"), t.anteil);
        db.execute(QStringLiteral("insert into VEREIG (NR, ONR, VERNR, EIGNR, EIGANTEIL) values (:NR, :ONR, :VERNR, :EIGNR, :A)"), p);
        ++n;
    }
    return n;
}

void teilnehmerLoeschen(Database& db, int onr, int vernr)
{
    db.execute(QStringLiteral("delete from VERERG where ONR = :ONR and VERNR = :VERNR"), schluessel(onr, vernr));
    db.execute(QStringLiteral("delete from VEREIG where ONR = :ONR and VERNR = :VERNR"), schluessel(onr, vernr));
}

int anzahlTeilnehmer(Database& db, int onr, int vernr)
{
    return db.scalar(QStringLiteral("select count(*) from VEREIG where ONR = :ONR and VERNR = :VERNR"), schluessel(onr, vernr)).toInt();
}

// ---- agenda ----------------------------------------------------------------

namespace {
Thema themaAus(const Query& q)
{
    Thema t;
    t.id = q.value(0).toInt();
    t.htp = q.value(1).toInt();
    t.utp = q.value(2).toInt();
    t.kurzbez = q.value(3).toString();
    t.text = q.value(4).toString();
    t.abstimmung = q.value(5).toString() == QLatin1String("J");
    t.impbeschl = q.value(6).toString() == QLatin1String("J");
    t.doppqual = q.value(7).toString() == QLatin1String("J");
    return t;
}
const QString kThemaSpalten = QStringLiteral("select ID, HTP, UTP, KURZBEZ, TEXT, ABSTIMMUNG, IMPBESCHL, DOPPQUAL from VERTHEMEN ");
}

QList<Thema> themen(Database& db, int onr, int vernr)
{
    Query q(db, kThemaSpalten + QStringLiteral("where VERNR = :VERNR and ONR = :ONR order by HTP, UTP"));
    q.bind(schluessel(onr, vernr));
    q.exec();
    QList<Thema> out;
    while (q.next())
        out.append(themaAus(q));
    return out;
}

Thema thema(Database& db, int id)
{
    Query q(db, kThemaSpalten + QStringLiteral("where ID = :ID"));
    q.bind(QStringLiteral("ID"), id);
    q.exec();
    return q.next() ? themaAus(q) : Thema{};
}

QString knotenText(const Thema& t)
{
    if (t.utp == 0)
        return QString::number(t.htp) + QStringLiteral(". ") + t.kurzbez;
    return QString::number(t.htp) + u'.' + QString::number(t.utp) + u' ' + t.kurzbez;
}

bool standardThemenFallsLeer(Database& db, int onr, int vernr)
{
    if (db.scalar(QStringLiteral("select 1 from VERTHEMEN where VERNR = :VERNR and ONR = :ONR rows 1"), schluessel(onr, vernr)).isValid())
        return false;
    UnitOfWork uow(db);
    standardThemen(db, onr, vernr);
    uow.commit();
    return true;
}

int hauptpunktHinzufuegen(Database& db, int onr, int vernr)
{
    UnitOfWork uow(db);
    const int h = hoechstesHtp(db, onr, vernr) + 1;
    einfuegen(db, onr, vernr, h, 0, QStringLiteral("Neuer Tagesordnungspunkt"));
    einfuegen(db, onr, vernr, h, 1, QStringLiteral("Neuer Tagesordnungsunterpunkt"));
    uow.commit();
    return h;
}

int unterpunktHinzufuegen(Database& db, int onr, int vernr, int htp)
{
    UnitOfWork uow(db);
    SqlParams p = schluessel(onr, vernr);
    p.insert(QStringLiteral("HTP"), htp);
    const int u = db.scalar(QStringLiteral("select coalesce(max(UTP), 0) from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and HTP = :HTP"), p)
                      .toInt()
        + 1;
    einfuegen(db, onr, vernr, htp, u, QStringLiteral("Neuer Tagesordnungsunterpunkt"));
    uow.commit();
    return u;
}

bool themaLoeschen(Database& db, int onr, int vernr, int id)
{
    const Thema t = thema(db, id);
    if (t.id == 0)
        return true;
    SqlParams p = schluessel(onr, vernr);
    p.insert(QStringLiteral("HTP"), t.htp);
    UnitOfWork uow(db);
    if (t.utp != 0) {
        p.insert(QStringLiteral("UTP"), t.utp);
        db.execute(QStringLiteral("delete from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and HTP = :HTP and UTP = :UTP"), p);
        // ascending, so that no two sub-items ever share a number
        Query q(db, QStringLiteral("select ID from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and HTP = :HTP and UTP > :UTP order by UTP"));
        q.bind(p);
        q.exec();
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        for (int i : ids)
            db.execute(QStringLiteral("update VERTHEMEN set UTP = UTP - 1 where ID = :ID"), {{QStringLiteral("ID"), i}});
    } else {
        const int haupt = db.scalar(QStringLiteral("select count(*) from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and UTP = 0"),
                                    schluessel(onr, vernr))
                              .toInt();
        if (haupt < 2)
            return false;
        db.execute(QStringLiteral("delete from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and HTP = :HTP"), p);
        Query q(db, QStringLiteral("select distinct HTP from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and HTP > :HTP order by HTP"));
        q.bind(p);
        q.exec();
        QList<int> gruppen;
        while (q.next())
            gruppen << q.value(0).toInt();
        for (int h : gruppen) {
            SqlParams g = schluessel(onr, vernr);
            g.insert(QStringLiteral("HTP"), h);
            db.execute(QStringLiteral("update VERTHEMEN set HTP = HTP - 1 where VERNR = :VERNR and ONR = :ONR and HTP = :HTP"), g);
        }
    }
    uow.commit();
    return true;
}

bool verschieben(Database& db, int onr, int vernr, int id, int richtung)
{
    const Thema t = thema(db, id);
    if (t.id == 0 || (richtung != -1 && richtung != 1))
        return false;
    UnitOfWork uow(db);
    if (t.utp != 0) {
        SqlParams p = schluessel(onr, vernr);
        p.insert(QStringLiteral("HTP"), t.htp);
        p.insert(QStringLiteral("UTP"), t.utp + richtung);
        const QVariant nachbar =
            db.scalar(QStringLiteral("select ID from VERTHEMEN where VERNR = :VERNR and ONR = :ONR and HTP = :HTP and UTP = :UTP"), p);
        if (!nachbar.isValid() || t.utp + richtung < 1)
            return false;
        db.execute(QStringLiteral("update VERTHEMEN set UTP = :U where ID = :ID"), {{QStringLiteral("U"), t.utp + richtung}, {QStringLiteral("ID"), id}});
        db.execute(QStringLiteral("update VERTHEMEN set UTP = :U where ID = :ID"), {{QStringLiteral("U"), t.utp}, {QStringLiteral("ID"), nachbar}});
    } else {
        const int ziel = t.htp + richtung;
        if (ziel < 1 || ziel > hoechstesHtp(db, onr, vernr))
            return false;
        // -1 parks the neighbour's group while this one takes its number
        auto umnummerieren = [&](int von, int nach) {
            SqlParams p = schluessel(onr, vernr);
            p.insert(QStringLiteral("VON"), von);
            p.insert(QStringLiteral("NACH"), nach);
            db.execute(QStringLiteral("update VERTHEMEN set HTP = :NACH where VERNR = :VERNR and ONR = :ONR and HTP = :VON"), p);
        };
        umnummerieren(ziel, -1);
        umnummerieren(t.htp, ziel);
        umnummerieren(-1, t.htp);
    }
    uow.commit();
    return true;
}

void themaSpeichern(Database& db, const Thema& t)
{
    UnitOfWork uow(db);
    const bool leer = t.text.trimmed().isEmpty();
    db.execute(QStringLiteral("update VERTHEMEN set KURZBEZ = :K, TEXT = :T, ABSTIMMUNG = :A, IMPBESCHL = :I, DOPPQUAL = :D where ID = :ID"),
               {{QStringLiteral("K"), t.kurzbez},
                {QStringLiteral("T"), leer ? QVariant() : QVariant(t.text)},
                {QStringLiteral("A"), jn(t.abstimmung)},
                {QStringLiteral("I"), jn(t.impbeschl)},
                {QStringLiteral("D"), jn(t.abstimmung && t.doppqual)},
                {QStringLiteral("ID"), t.id}});
    db.execute(QStringLiteral("update VERERG set NAME = :N where THEMAID = :ID"), {{QStringLiteral("N"), t.kurzbez}, {QStringLiteral("ID"), t.id}});
    uow.commit();
}

// ---- ballots ---------------------------------------------------------------

void stimmzettelAbgleichen(Database& db, int onr, int vernr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from VERERG e where e.ONR = :ONR and e.VERNR = :VERNR and exists (select 1 from VERTHEMEN t "
                              "where t.ID = e.THEMAID and coalesce(t.ABSTIMMUNG, 'N') <> 'J')"),
               schluessel(onr, vernr));
    // agenda order, then participants by number: the rows' IDs follow that order
    db.execute(QStringLiteral("insert into VERERG (VERNR, ONR, THEMAID, EIGID, NAME, SJA, SNEIN, SENTHALTUNG) "
                              "select t.VERNR, t.ONR, t.ID, p.NR, t.KURZBEZ, 'J', 'N', 'N' from VERTHEMEN t "
                              "join VEREIG p on p.ONR = t.ONR and p.VERNR = t.VERNR "
                              "where t.ONR = :ONR and t.VERNR = :VERNR and t.ABSTIMMUNG = 'J' "
                              "and not exists (select 1 from VERERG e where e.THEMAID = t.ID and e.EIGID = p.NR) "
                              "order by t.HTP, t.UTP, p.NR"),
               schluessel(onr, vernr));
    uow.commit();
}

void klicken(Antwort& a, Feld f)
{
    a.ja = f == Feld::Ja;
    a.nein = f == Feld::Nein;
    a.enthaltung = f == Feld::Enthaltung;
    a.nichtAnwesend = f == Feld::NichtAnwesend;
}

QList<Antwort> antworten(Database& db, int onr, int vernr, int eigid)
{
    Query q(db, QStringLiteral("select e.ID, e.NAME, e.SJA, e.SNEIN, e.SENTHALTUNG, e.SNOTAVA from VERERG e "
                               "left join VERTHEMEN t on t.ID = e.THEMAID "
                               "where e.VERNR = :VERNR and e.ONR = :ONR and e.EIGID = :EIGID order by t.HTP, t.UTP, e.ID"));
    q.bind(schluessel(onr, vernr));
    q.bind(QStringLiteral("EIGID"), eigid);
    q.exec();
    QList<Antwort> out;
    auto j = [&](int i) { return q.value(i).toString() == QLatin1String("J"); };
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), j(2), j(3), j(4), j(5)});
    return out;
}

void antwortenSpeichern(Database& db, const QList<Antwort>& liste)
{
    Query& q = db.prepared(QStringLiteral("update VERERG set SJA = :J, SNEIN = :N, SENTHALTUNG = :E, SNOTAVA = :A where ID = :ID"));
    for (const Antwort& a : liste) {
        q.bind({{QStringLiteral("J"), jn(a.ja)},
                {QStringLiteral("N"), jn(a.nein)},
                {QStringLiteral("E"), jn(a.enthaltung)},
                {QStringLiteral("A"), jn(a.nichtAnwesend)},
                {QStringLiteral("ID"), a.id}});
        q.exec();
    }
}

QList<TeilnehmerEintrag> teilnehmerListe(Database& db, int onr, int vernr)
{
    Query q(db, QStringLiteral("select p.NR, a.ENAME, a.EVNAME from VEREIG p left join EIGADR a on a.EIGNR = p.EIGNR "
                               "where p.VERNR = :VERNR and p.ONR = :ONR order by a.ENAME, a.EVNAME, p.NR"));
    q.bind(schluessel(onr, vernr));
    q.exec();
    QList<TeilnehmerEintrag> out;
    while (q.next()) {
        const QString n = q.value(1).toString().trimmed(), v = q.value(2).toString().trimmed();
        out.append({q.value(0).toInt(), !n.isEmpty() && !v.isEmpty() ? n + QStringLiteral(", ") + v : n + v});
    }
    return out;
}

}

}
