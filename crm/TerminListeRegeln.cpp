#include "crm/TerminListeRegeln.h"
#include "correspondence/Nachweisliste.h"
#include "core/TVarsRoutines.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QFileInfo>
#include <QLocale>

namespace domv {

namespace {

QVariant ohneNull(const QVariant& v)
{
    return v.isNull() || v.toInt() == 0 ? QVariant() : v;
}

// The search text fits the widest searched column.
constexpr int kSuchLaenge = 80;

}

QStringList TerminListeRegeln::zeitraumListe(const QStringList& gemeinsam)
{
    QStringList l = gemeinsam;
    l << QStringLiteral("Heute") << QStringLiteral("Morgen");
    return l;
}

bool TerminListeRegeln::eigenerZeitraum(int wahl, const QDate& heute, QDate& von, QDate& bis)
{
    if (wahl == Heute) {
        von = bis = heute;
        return true;
    }
    if (wahl == Morgen) {
        von = bis = heute.addDays(1);
        return true;
    }
    return false;
}

QString TerminListeRegeln::datumFehler(const QDate& von, const QDate& bis)
{
    if (von.isValid() && bis.isValid() && von > bis)
        return QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern.");
    return {};
}

QString TerminListeRegeln::abfrage(const TerminFilter& f, SqlParams& params)
{
    params.clear();
    // The grid's columns first, in their order; then what the commands read.
    QString sql = QStringLiteral("select DATUM, ZEIT, WOTAG, BETREFF, OBJEKT, KNR, EIG, LIEF, BEARBEITER, BEMERKUNG, DOKUMENT, "
                                 "NR, ERLEDIGT, KATEGORIE, GNR, GEAENDERT, GEAENDERTVON from TERMINE where 1 = 1");
    if (f.von.isValid()) {
        sql += QStringLiteral(" and DATUM >= :VON");
        params.insert(QStringLiteral("VON"), f.von);
    }
    if (f.bis.isValid()) {
        sql += QStringLiteral(" and DATUM <= :BIS");
        params.insert(QStringLiteral("BIS"), f.bis);
    }
    int haus = f.objekt;
    if (f.modus == 1) {
        if (f.eig > 0) {
            sql += QStringLiteral(" and EIG = :EIG");
            params.insert(QStringLiteral("EIG"), f.eig);
        } else {
            sql += QStringLiteral(" and EIG is not null");
        }
    } else if (f.modus == 2) {
        if (f.lief > 0) {
            sql += QStringLiteral(" and LIEF = :LIEF");
            params.insert(QStringLiteral("LIEF"), f.lief);
        } else {
            sql += QStringLiteral(" and LIEF is not null");
        }
        haus = f.kontaktObjekt;
    }
    if (haus > 0) {
        sql += QStringLiteral(" and OBJEKT = :OBJEKT");
        params.insert(QStringLiteral("OBJEKT"), haus);
        if (f.modus != 2 && f.knr > 0) {
            sql += QStringLiteral(" and KNR = :KNR");
            params.insert(QStringLiteral("KNR"), f.knr);
        }
    } else if (!f.alleObjekte) {
        sql += QStringLiteral(" and (OBJEKT in (select ONR from OBJEKTE where VERWNR = :VERWNR) or OBJEKT is null)");
        params.insert(QStringLiteral("VERWNR"), f.verwNr);
    }
    if (!f.bearbeiter.isEmpty()) {
        sql += QStringLiteral(" and BEARBEITER = :BEARBEITER");
        params.insert(QStringLiteral("BEARBEITER"), f.bearbeiter);
    }
    if (f.anzeige == 1)
        sql += QStringLiteral(" and (ERLEDIGT is null or ERLEDIGT <> 'J')");
    else if (f.anzeige == 2)
        sql += QStringLiteral(" and ERLEDIGT = 'J'");
    if (!f.suche.isEmpty()) {
        const QString s = f.suche.left(kSuchLaenge);
        sql += QStringLiteral(" and (position(cast(:SUCHEGROSS as varchar(80)) in upper(BETREFF)) > 0"
                              " or position(cast(:SUCHE as varchar(80)) in BEMERKUNG) > 0)");
        params.insert(QStringLiteral("SUCHEGROSS"), s.toUpper());
        params.insert(QStringLiteral("SUCHE"), s);
    }
    if (f.nurGeraet) {
        sql += QStringLiteral(" and GNR = :GNR");
        params.insert(QStringLiteral("GNR"), f.geraetNr);
    }
    if (f.nurDokument)
        sql += QStringLiteral(" and DOKUMENT is not null");
    // Newest first, as the grid shows them.
    sql += QStringLiteral(" order by DATUM desc, ZEIT desc");
    return sql;
}

QStringList TerminListeRegeln::zeiten()
{
    QStringList l;
    for (int m = 7 * 60; m <= 18 * 60 + 30; m += 30)
        l << QTime(m / 60, m % 60).toString(QStringLiteral("hh:mm"));
    return l;
}

QString TerminListeRegeln::wochentag(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QLocale::system().dayName(d.dayOfWeek(), QLocale::ShortFormat).left(2);
}

QVariant TerminListeRegeln::kontoAusEintrag(const QString& eintrag)
{
    if (eintrag.isEmpty() || eintrag.startsWith(u'<'))
        return {};
    bool ok = false;
    const int knr = TVarsRoutines::KNRStrToDigits(eintrag.left(8)).toInt(&ok);
    return ok && knr > 0 ? QVariant(knr) : QVariant();
}

void TerminListeRegeln::kontenBereich(int objektArt, int& von, int& bis)
{
    if (objektArt == 0) {
        von = 100000;
        bis = 199999;
    } else if (objektArt == 1) {
        von = 200000;
        bis = 999999999;
    } else {
        von = 100000;
        bis = 999999999;
    }
}

QString TerminListeRegeln::druckTitel(const QDate& von, const QDate& bis)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    if (von == bis)
        return QStringLiteral("Terminliste ") + von.toString(f);
    return QStringLiteral("Terminliste ") + von.toString(f) + QStringLiteral(" bis ") + bis.toString(f);
}

TerminEmpfaenger TerminListeRegeln::empfaengerAusKonto(const QVariant& knr, int objekt)
{
    TerminEmpfaenger e;
    e.objekt = objekt;
    if (knr.isNull() || knr.toInt() <= 0)
        return e;
    bool ehemalig = false;
    int einheit = 0;
    TVarsRoutines::SplitPersonKNR(knr.toInt(), ehemalig, einheit);
    if (knr.toInt() < 200001) {
        e.mieterKonto = knr.toInt();
        e.eigentuemerKonto = 200000 + einheit * 100;
    } else {
        e.eigentuemerKonto = knr.toInt();
        e.mieterKonto = 100000 + einheit * 100;
        e.eigentuemer = true;
    }
    return e;
}

TerminEmpfaenger TerminListeRegeln::empfaengerAusEinheit(int enr, int objekt)
{
    TerminEmpfaenger e;
    e.objekt = objekt;
    e.mieterKonto = 100000 + enr * 100;
    e.eigentuemerKonto = 200000 + enr * 100;
    return e;
}

bool TerminListeRegeln::textDokument(const QString& pfad)
{
    const QString s = pfad.toUpper();
    for (const char* e : {".TXM", ".DOC", ".DOCX", ".RTF", ".TXT"})
        if (s.endsWith(QLatin1String(e)))
            return true;
    return false;
}

bool TerminListeRegeln::ausfuehrbar(const QString& pfad)
{
    return Nachweisliste::startetProgramm(pfad);
}

EntryList TerminListeRegeln::kontakte(Database& db, int onr)
{
    EntryList liste;
    auto lesen = [&liste](Query& q) {
        q.exec();
        while (q.next())
            liste.push_back({q.value(0).toInt(), q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString() + u' '
                                                     + q.value(3).toString() + QStringLiteral(", Tel. ") + q.value(4).toString()});
    };
    if (onr <= 0) {
        Query q(db, QStringLiteral("select KNR, NAME, BRANCHE, ORT, TEL1 from LIEFERAN order by NAME"));
        lesen(q);
        return liste;
    }
    Query q(db, QStringLiteral("select KNR, NAME, BRANCHE, ORT, TEL1 from LIEFERAN where "
                               "KNR in (select LNR from LIEFONRKNR where ONR = :ONR) "
                               "or KNR in (select KONTAKTNR from KONTAKTONR where ONR = :ONR) "
                               "or KNR in (select KONTAKT_NR from VERSICHERUNG where VERS_ONR = :ONR) order by NAME"));
    q.bind(QStringLiteral("ONR"), onr);
    lesen(q);
    Query l(db, QStringLiteral("select distinct L.KNR, L.NAME, L.BRANCHE, L.ORT, L.TEL1 from LIEFONRKNR V "
                               "join LIEFERAN L on L.KNR = V.LNR where V.ONR = :ONR order by L.NAME"));
    l.bind(QStringLiteral("ONR"), onr);
    lesen(l);
    return liste;
}

EntryList TerminListeRegeln::konten(Database& db, int onr)
{
    EntryList liste;
    if (onr <= 0)
        return liste;
    int von = 0, bis = 0;
    kontenBereich(TVarsRoutines::GetObjektArt(onr, db), von, bis);
    Query q(db, QStringLiteral("select KNR, KNRSTR, KBEZ from KONTEN where ONR = :ONR and KNR between :VON and :BIS order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VON"), von);
    q.bind(QStringLiteral("BIS"), bis);
    q.exec();
    while (q.next())
        liste.push_back({q.value(0).toInt(), q.value(1).toString() + u' ' + q.value(2).toString()});
    return liste;
}

int TerminListeRegeln::wiedervorlageAnhaengen(Dataset& ds, Database& db)
{
    QVariantMap werte;
    for (const char* f : {"DATUM", "ZEIT", "BETREFF", "WOTAG", "BEARBEITER", "KATEGORIE", "BEMERKUNG", "GEAENDERT",
                          "GEAENDERTVON", "DOKUMENT"})
        werte.insert(QString::fromLatin1(f), ds.value(QString::fromLatin1(f)));
    for (const char* f : {"KNR", "OBJEKT", "LIEF", "EIG"})
        werte.insert(QString::fromLatin1(f), ohneNull(ds.value(QString::fromLatin1(f))));
    const int nr = int(db.genId(QStringLiteral("TERMINE_NR_GEN")));
    ds.append();
    ds.setValue(QStringLiteral("NR"), nr);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        ds.setValue(it.key(), it.value());
    ds.setValue(QStringLiteral("ERLEDIGT"), QStringLiteral("N"));
    return nr;
}

void TerminListeRegeln::alleLoeschen(Database& db, const QList<int>& nummern)
{
    UnitOfWork uow(db);
    for (const int nr : nummern)
        db.execute(QStringLiteral("delete from TERMINE where NR = :NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

int TerminListeRegeln::inNachweisliste(Database& db, int nr, int ordner, bool loeschen)
{
    UnitOfWork uow(db);
    const int neu = int(db.genId(QStringLiteral("NACHWEIS_NR_GEN")));
    const int n = db.execute(
        QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, BETREFF, WOTAG, KNR, OBJEKT, LIEF, EIG, BEARBEITER, KATEGORIE, "
                       "BEMERKUNG, GEAENDERT, GEAENDERTVON, DOKUMENT, ARCHIV_TREE_NR) "
                       "select :NEU, DATUM, ZEIT, BETREFF, WOTAG, nullif(KNR, 0), nullif(OBJEKT, 0), nullif(LIEF, 0), "
                       "nullif(EIG, 0), BEARBEITER, KATEGORIE, BEMERKUNG, GEAENDERT, GEAENDERTVON, DOKUMENT, :ORDNER "
                       "from TERMINE where NR = :NR"),
        {{QStringLiteral("NEU"), neu}, {QStringLiteral("ORDNER"), ordner}, {QStringLiteral("NR"), nr}});
    if (n != 1)
        throw DbError(QStringLiteral("Fehler: Datensatz nicht gefunden."));
    if (loeschen)
        db.execute(QStringLiteral("delete from TERMINE where NR = :NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
    return neu;
}

}
