#include "receivables/Zahlungstermine.h"

#include "accounting/HDBuch.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <cmath>
#include <stdexcept>

namespace domv {

const QString Zahlungstermine::kMsgLeereListe = QStringLiteral("Keine Zahlungen im ausgewählten Zeitraum.");

namespace {

QVariant oderNull(int v) { return v == -1 ? QVariant() : QVariant(v); }
QVariant textOderNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

Zahlungstermin ausZeile(const Query& q)
{
    Zahlungstermin z;
    auto zahl = [&q](const char* n, int leer) {
        const QVariant v = q.value(QLatin1String(n));
        return v.isNull() ? leer : v.toInt();
    };
    z.ztnr = zahl("ZTNR", -1);
    z.haus = zahl("HAUS", 0);
    z.text = q.value(QStringLiteral("TEXT")).toString().trimmed();
    z.betrag = q.value(QStringLiteral("BETRAG")).toDouble();
    z.konto = zahl("KONTO", -1);
    z.gkonto = zahl("GKONTO", -1);
    z.kontoStr = q.value(QStringLiteral("KONTOSTR")).toString().trimmed();
    z.gkontoStr = q.value(QStringLiteral("GKONTOSTR")).toString().trimmed();
    z.faellig = q.value(QStringLiteral("FAELLIG")).toDate();
    z.erzeugt = q.value(QStringLiteral("ERZEUGT")).toDate();
    z.sollUeb = q.value(QStringLiteral("SOLLUEB")).toString().trimmed() == QLatin1String("J");
    z.liefnr = zahl("LIEFNR", -1);
    z.vzweck1 = q.value(QStringLiteral("VZWECK1")).toString().trimmed();
    z.vzweck2 = q.value(QStringLiteral("VZWECK2")).toString().trimmed();
    z.mwst = q.value(QStringLiteral("MWST")).toDouble();
    z.uart = zahl("UART", 2);
    z.rlaknr = zahl("RLAKNR", -1);
    z.splitnr = zahl("SPLITNR", -1);
    return z;
}

SqlParams spalten(const Zahlungstermin& z)
{
    return {{QStringLiteral("ZTNR"), z.ztnr},
            {QStringLiteral("HAUS"), z.konto == Zahlungstermine::kTransitkonto ? QVariant() : QVariant(z.haus)},
            {QStringLiteral("TEXT"), textOderNull(z.text.left(70))},
            {QStringLiteral("BETRAG"), z.betrag},
            {QStringLiteral("KONTO"), oderNull(z.konto)},
            {QStringLiteral("GKONTO"), oderNull(z.gkonto)},
            {QStringLiteral("KONTOSTR"), textOderNull(z.kontoStr.left(120))},
            {QStringLiteral("GKONTOSTR"), textOderNull(z.gkontoStr.left(120))},
            {QStringLiteral("FAELLIG"), z.faellig},
            {QStringLiteral("ERZEUGT"), z.erzeugt.isValid() ? QVariant(z.erzeugt) : QVariant(QMetaType(QMetaType::QDate))},
            {QStringLiteral("SOLLUEB"), z.sollUeb ? QStringLiteral("J") : QStringLiteral("N")},
            {QStringLiteral("LIEFNR"), z.liefnr},
            {QStringLiteral("VZWECK1"), textOderNull(z.vzweck1.left(27))},
            {QStringLiteral("VZWECK2"), textOderNull(z.vzweck2.left(27))},
            {QStringLiteral("MWST"), z.mwst},
            {QStringLiteral("UART"), z.uart},
            {QStringLiteral("RLAKNR"), z.uart == 4 ? oderNull(z.rlaknr) : QVariant()},
            {QStringLiteral("SPLITNR"), oderNull(z.splitnr)}};
}

const QString kSpalten = QStringLiteral("ZTNR, HAUS, TEXT, BETRAG, KONTO, GKONTO, KONTOSTR, GKONTOSTR, FAELLIG, ERZEUGT, "
                                        "SOLLUEB, LIEFNR, VZWECK1, VZWECK2, MWST, UART, RLAKNR, SPLITNR");

int neueNr(Database& db) { return int(db.genId(QStringLiteral("ZTERMIN_ZTNR_GEN"))); }

void einfuegen(Database& db, const Zahlungstermin& z)
{
    db.execute(QStringLiteral("insert into ZTERMIN (") + kSpalten
                   + QStringLiteral(") values (:ZTNR, :HAUS, :TEXT, :BETRAG, :KONTO, :GKONTO, :KONTOSTR, :GKONTOSTR, "
                                    ":FAELLIG, :ERZEUGT, :SOLLUEB, :LIEFNR, :VZWECK1, :VZWECK2, :MWST, :UART, :RLAKNR, :SPLITNR)"),
               spalten(z));
}

void aendern(Database& db, const Zahlungstermin& z)
{
    db.execute(QStringLiteral("update ZTERMIN set HAUS=:HAUS, TEXT=:TEXT, BETRAG=:BETRAG, KONTO=:KONTO, GKONTO=:GKONTO, "
                              "KONTOSTR=:KONTOSTR, GKONTOSTR=:GKONTOSTR, FAELLIG=:FAELLIG, ERZEUGT=:ERZEUGT, SOLLUEB=:SOLLUEB, "
                              "LIEFNR=:LIEFNR, VZWECK1=:VZWECK1, VZWECK2=:VZWECK2, MWST=:MWST, UART=:UART, RLAKNR=:RLAKNR, "
                              "SPLITNR=:SPLITNR where ZTNR=:ZTNR"),
               spalten(z));
}

QString betragText(double v) { return formatFloat(QStringLiteral("#,##0.00"), v); }

} // namespace

Zahlungstermin Zahlungstermine::lesen(Database& db, int ztnr)
{
    Query q(db, QStringLiteral("select * from ZTERMIN where ZTNR=:ZTNR"));
    q.bind(QStringLiteral("ZTNR"), ztnr);
    q.exec();
    return q.next() ? ausZeile(q) : Zahlungstermin{};
}

QList<Zahlungstermin> Zahlungstermine::gruppe(Database& db, int splitnr)
{
    QList<Zahlungstermin> l;
    Query q(db, QStringLiteral("select * from ZTERMIN where SPLITNR=:SPLITNR order by case when ZTNR=SPLITNR then 0 else 1 end, ZTNR"));
    q.bind(QStringLiteral("SPLITNR"), splitnr);
    q.exec();
    while (q.next())
        l << ausZeile(q);
    return l;
}

Zahlungstermine::Pruefung Zahlungstermine::pruefen(const Eingabe& e, const QString& fuerText, bool empfaengerVollstaendig)
{
    const bool neu = e.terminNr == -1;
    if (neu && !e.serie && e.werte.betrag == 0.0)
        return {QStringLiteral("Geben Sie bitte einen Betrag ungleich Null ein."), 2};
    if (e.werte.liefnr == -1)
        return {QStringLiteral("Bitte wählen Sie \"") + fuerText + QStringLiteral("\" aus."), 1};
    if (!e.split && e.werte.konto == -1)
        return {QStringLiteral("Bitte wählen Sie bitte ein Konto aus."), 1};
    if (e.split && e.splits.isEmpty())
        return {QStringLiteral("Geben Sie mindestens einen Split ein (Schalter \"+\" klicken)."), 1};
    if (e.werte.sollUeb && !empfaengerVollstaendig)
        return {QStringLiteral("Sie möchten bei Fälligkeit eine Überweisung erzeugen. Bitte geben Sie die Empfängerdaten "
                               "vollständig ein."),
                3};
    if (!e.split && e.werte.text.trimmed().isEmpty())
        return {QStringLiteral("Geben Sie bitte einen Buchungstext ein."), 1};
    if (neu && e.serie && e.serienTermine.isEmpty())
        return {QStringLiteral("Bitte generieren Sie mindestens einen Zahlunstermin (Datum und Betrag)."), 2};
    if (e.split) {
        const double gesamt = neu && e.serie ? e.serienTermine.value(0).second : e.werte.betrag;
        double summe = 0.0;
        for (const Splitposten& s : e.splits)
            summe += s.betrag;
        if (std::fabs(gesamt - summe) > 0.001)
            return {QStringLiteral("Zahlungstermin kann nicht gespeichert werden. Der Gesamtbetrag (") + betragText(gesamt)
                        + QStringLiteral(") muss gleich der Summe der Splitbeträge (") + betragText(summe) + QStringLiteral(" sein."),
                    1};
    }
    return {};
}

void Zahlungstermine::HDBuchSchreiben(Database& db, int ztnr, int groupnr, const HDAnteile& a, int uart, int liefnr)
{
    if (uart == 4)
        return;
    db.execute(QStringLiteral("delete from HDBUCH where ZTNR=:ZTNR"), {{QStringLiteral("ZTNR"), ztnr}});
    for (int art = 1; art <= 4; ++art) {
        if (a.betrag[art] == 0.0)
            continue;
        const bool mitGesamt = art >= 3;
        db.execute(QStringLiteral("insert into HDBUCH (NR, ZTNR, ART, BETRAG, TEXT, BETRAG_GES, BETRAG_MATERIAL, LIEFKNR, GROUPNR) "
                                  "values (:NR, :ZTNR, :ART, :BETRAG, :TEXT, :GES, :MAT, :LIEF, :GRP)"),
                   {{QStringLiteral("NR"), db.genId(QStringLiteral("HDBUCH_NR_GEN"))},
                    {QStringLiteral("ZTNR"), ztnr},
                    {QStringLiteral("ART"), art},
                    {QStringLiteral("BETRAG"), a.betrag[art]},
                    {QStringLiteral("TEXT"), textOderNull(a.text[art].left(50))},
                    {QStringLiteral("GES"), mitGesamt ? a.gesamt[art] : 0.0},
                    {QStringLiteral("MAT"), mitGesamt ? a.material[art] : 0.0},
                    {QStringLiteral("LIEF"), mitGesamt && liefnr != -1 ? QVariant(liefnr) : QVariant()},
                    {QStringLiteral("GRP"), oderNull(groupnr)}});
    }
}

HDAnteile Zahlungstermine::anteile(Database& db, int ztnr)
{
    return HDBuch::ladenZuZahlungstermin(db, ztnr);
}

void Zahlungstermine::lieferantZuordnen(Database& db, int liefknr, int onr, int knr)
{
    const QVariant lnr = db.scalar(QStringLiteral("select KNR from LIEFERAN where LIEFKNR=:LIEFKNR"), {{QStringLiteral("LIEFKNR"), liefknr}});
    if (lnr.isNull() || !lnr.isValid())
        return;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update or insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (:LNR, :ONR, :KNR, :LIEFKNR) "
                              "matching (LNR, ONR, KNR)"),
               {{QStringLiteral("LNR"), lnr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("LIEFKNR"), liefknr}});
    uow.commit();
}

QList<int> Zahlungstermine::speichern(Database& db, const Eingabe& e)
{
    if (const Pruefung p = pruefen(e, QStringLiteral("Lieferant:"), true); !p.ok() && p.seite != 3)
        throw std::invalid_argument(p.text.toStdString());
    UnitOfWork uow(db);
    QList<int> koepfe;
    const bool neu = e.terminNr == -1;
    if (!neu) {
        // The row is held for the save: a second workstation changing it meets a lock
        // conflict, and one posted meanwhile is not rewritten.
        Query q(db, QStringLiteral("select ERZEUGT from ZTERMIN where ZTNR=:ZTNR with lock"));
        q.bind(QStringLiteral("ZTNR"), e.terminNr);
        q.exec();
        if (!q.next())
            throw DbError(QStringLiteral("Der Zahlungstermin wurde inzwischen gelöscht."));
        if (!q.isNull(0))
            throw DbError(QStringLiteral("Dieser Zahlungstermin wurde bereits gebucht und kann deshalb nicht mehr geändert werden."));
    }
    QList<QPair<QDate, double>> termine;
    if (neu && e.serie)
        termine = e.serienTermine;
    else
        termine << qMakePair(e.werte.faellig, e.werte.betrag);

    if (!e.split) {
        const int gruppe = termine.size() > 2 ? -2 : -1; // -2: the first date's number
        int erste = -1;
        for (int i = 0; i < termine.size(); ++i) {
            Zahlungstermin z = e.werte;
            z.faellig = termine[i].first;
            z.betrag = termine[i].second;
            z.splitnr = -1;
            z.erzeugt = {};
            if (!neu && i == 0) {
                const Zahlungstermin alt = lesen(db, e.terminNr);
                z.ztnr = e.terminNr;
                if (alt.splitnr == alt.ztnr)
                    db.execute(QStringLiteral("delete from ZTERMIN where SPLITNR=:IS and ZTNR<>:INR"),
                               {{QStringLiteral("IS"), alt.splitnr}, {QStringLiteral("INR"), alt.ztnr}});
                aendern(db, z);
            } else {
                z.ztnr = neueNr(db);
                einfuegen(db, z);
            }
            if (i == 0)
                erste = z.ztnr;
            koepfe << z.ztnr;
            if (e.anteile)
                HDBuchSchreiben(db, z.ztnr, gruppe == -2 ? erste : -1, *e.anteile, z.uart, z.liefnr);
        }
    } else {
        for (const auto& t : termine) {
            int kopf = -1;
            for (const Splitposten& s : e.splits) {
                Zahlungstermin z = e.werte;
                z.ztnr = neueNr(db);
                if (kopf == -1)
                    kopf = z.ztnr;
                z.haus = s.haus;
                z.konto = s.konto;
                z.kontoStr = s.kontoStr;
                z.text = s.text;
                z.mwst = s.mwst;
                z.betrag = s.betrag;
                z.faellig = t.first;
                z.uart = 2;
                z.rlaknr = -1;
                z.erzeugt = {};
                z.splitnr = e.splits.size() > 1 ? kopf : -1;
                einfuegen(db, z);
            }
            koepfe << kopf;
            if (e.anteile)
                HDBuchSchreiben(db, kopf, -1, *e.anteile, 2, e.werte.liefnr);
        }
        if (!neu) {
            // The shares not entered again stay with the payment date: they move to
            // the new head before the old rows (and with them, by the cascade, the shares) go.
            if (!e.anteile)
                db.execute(QStringLiteral("update HDBUCH set ZTNR=:NEU where ZTNR=:ALT"),
                           {{QStringLiteral("NEU"), koepfe.value(0)}, {QStringLiteral("ALT"), e.terminNr}});
            db.execute(QStringLiteral("delete from ZTERMIN where ZTNR=:ALT or SPLITNR=:ALT"), {{QStringLiteral("ALT"), e.terminNr}});
        }
    }
    uow.commit();
    return koepfe;
}

QPair<QDate, QDate> Zahlungstermine::zeitraum(int index, const QDate& heute, Database* db, int haus)
{
    switch (index) {
    case 9:
        return {heute, heute};
    case 10:
        return {heute.addDays(1), heute.addDays(1)};
    case 11:
        return {heute, heute.addDays(14)};
    default: {
        QString von, bis;
        QDate dv, db2, fv, fb;
        TVars::PeriodToDates(index, 8, haus, von, bis, dv, db2, fv, fb, db, heute);
        return {QDate::fromString(von, QStringLiteral("d.M.yyyy")), QDate::fromString(bis, QStringLiteral("d.M.yyyy"))};
    }
    }
}

QList<Zahlungstermine::Zeile> Zahlungstermine::laden(Database& db, const Filter& f)
{
    QString sql = QStringLiteral(
        "select z.ZTNR, z.HAUS, z.TEXT, z.KONTOSTR, z.GKONTOSTR, z.FAELLIG, z.ERZEUGT, z.SPLITNR, "
        "case when z.SPLITNR is null then z.BETRAG else (select sum(s.BETRAG) from ZTERMIN s where s.SPLITNR=z.ZTNR) end, "
        "case when z.SPLITNR is null then 0 else (select count(*) from ZTERMIN s where s.SPLITNR=z.ZTNR) end "
        "from ZTERMIN z where (z.SPLITNR is null or z.ZTNR=z.SPLITNR) and z.BETRAG is not null ");
    SqlParams p;
    if (f.zeitraum == 11) {
        sql += QStringLiteral("and z.ERZEUGT is null and z.FAELLIG<=:BIS ");
        p.insert(QStringLiteral("BIS"), f.bis);
    } else {
        sql += QStringLiteral("and z.FAELLIG>=:VON and z.FAELLIG<=:BIS ");
        p.insert(QStringLiteral("VON"), f.von);
        p.insert(QStringLiteral("BIS"), f.bis);
    }
    if (f.haus == -1) {
        if (!f.alleObjekte) {
            sql += QStringLiteral("and z.HAUS in (select ONR from OBJEKTE where VERWNR=:VERW) ");
            p.insert(QStringLiteral("VERW"), f.verwNr);
        }
    } else {
        sql += QStringLiteral("and z.HAUS=:HAUS ");
        p.insert(QStringLiteral("HAUS"), f.haus);
        if (f.konto != -1) {
            sql += QStringLiteral("and (z.KONTO=:KONTO or z.LIEFNR=:KONTO) ");
            p.insert(QStringLiteral("KONTO"), f.konto);
        }
    }
    const QString suche = f.suche.trimmed().toUpper();
    if (!suche.isEmpty()) {
        bool betrag = false;
        double wert = 0.0;
        try {
            wert = TVars::StrToAmount(suche);
            betrag = true;
        } catch (const std::invalid_argument&) {
        }
        if (betrag) {
            sql += QStringLiteral("and z.BETRAG=:BETRAG ");
            p.insert(QStringLiteral("BETRAG"), wert);
        } else {
            // The typed text is searched as it stands, quotes and wildcards included.
            sql += QStringLiteral("and (position(cast(:S as varchar(120)) in upper(coalesce(z.TEXT, '')))>0 "
                                  "or position(cast(:S as varchar(120)) in upper(coalesce(z.GKONTOSTR, '')))>0 "
                                  "or position(cast(:S as varchar(120)) in upper(coalesce(z.KONTOSTR, '')))>0) ");
            p.insert(QStringLiteral("S"), suche.left(120));
        }
    }
    sql += QStringLiteral("order by z.FAELLIG, z.ZTNR");
    Query q(db, sql);
    q.bind(p);
    q.exec();
    QList<Zeile> l;
    while (q.next()) {
        Zeile z;
        z.ztnr = q.value(0).toInt();
        z.haus = q.value(1).toInt();
        z.text = q.value(2).toString().trimmed();
        z.kontoStr = q.value(3).toString().trimmed();
        z.gkontoStr = q.value(4).toString().trimmed();
        z.faellig = q.value(5).toDate();
        z.erzeugt = q.value(6).toDate();
        z.betrag = q.value(8).toDouble();
        z.splitAnzahl = q.isNull(7) ? 0 : q.value(9).toInt();
        if (z.splitAnzahl > 0)
            z.text += QStringLiteral(" [Split: ") + QString::number(z.splitAnzahl) + u']';
        l << z;
    }
    return l;
}

void Zahlungstermine::loeschen(Database& db, const QList<int>& ztnrs)
{
    UnitOfWork uow(db);
    for (int ztnr : ztnrs) {
        const Zahlungstermin z = lesen(db, ztnr);
        if (z.ztnr == -1)
            continue;
        if (z.erzeugt.isValid())
            db.execute(QStringLiteral("update HDBUCH set ZTNR=null where ZTNR=:ZTNR"), {{QStringLiteral("ZTNR"), ztnr}});
        db.execute(QStringLiteral("delete from ZTERMIN where ZTNR=:ZTNR or SPLITNR=:ZTNR"), {{QStringLiteral("ZTNR"), ztnr}});
    }
    uow.commit();
}

namespace {

void hdBuchKopieren(Database& db, int von, int nach)
{
    Query q(db, QStringLiteral("select ART, BETRAG, TEXT, GROUPNR, BETRAG_GES, BETRAG_MATERIAL from HDBUCH where ZTNR=:ZTNR order by NR"));
    q.bind(QStringLiteral("ZTNR"), von);
    q.exec();
    QList<QVariantList> zeilen;
    while (q.next())
        zeilen << q.row();
    for (const QVariantList& r : zeilen)
        db.execute(QStringLiteral("insert into HDBUCH (NR, ZTNR, ART, BETRAG, TEXT, GROUPNR, BETRAG_GES, BETRAG_MATERIAL) "
                                  "values (:NR, :ZTNR, :ART, :BETRAG, :TEXT, :GRP, :GES, :MAT)"),
                   {{QStringLiteral("NR"), db.genId(QStringLiteral("HDBUCH_NR_GEN"))},
                    {QStringLiteral("ZTNR"), nach},
                    {QStringLiteral("ART"), r[0]},
                    {QStringLiteral("BETRAG"), r[1]},
                    {QStringLiteral("TEXT"), r[2]},
                    {QStringLiteral("GRP"), r[3]},
                    {QStringLiteral("GES"), r[4]},
                    {QStringLiteral("MAT"), r[5]}});
}

Zahlungstermin kopie(Zahlungstermin z, int neu)
{
    z.ztnr = neu;
    z.faellig = z.faellig.addYears(1); // 29.02. gives 28.02.
    z.erzeugt = {};
    z.splitnr = -1;
    z.vzweck2.clear();
    z.rlaknr = -1;
    return z;
}

}

QList<int> Zahlungstermine::jahrPlusEins(Database& db, const QList<int>& ztnrs)
{
    UnitOfWork uow(db);
    QList<int> neue;
    for (int ztnr : ztnrs) {
        const Zahlungstermin z = lesen(db, ztnr);
        if (z.ztnr == -1)
            continue;
        if (z.splitnr == -1) {
            const Zahlungstermin k = kopie(z, neueNr(db));
            einfuegen(db, k);
            hdBuchKopieren(db, z.ztnr, k.ztnr);
            neue << k.ztnr;
            continue;
        }
        int kopf = -1;
        for (const Zahlungstermin& g : gruppe(db, z.splitnr)) {
            Zahlungstermin k = kopie(g, neueNr(db));
            if (kopf == -1)
                kopf = k.ztnr;
            k.splitnr = kopf;
            einfuegen(db, k);
            if (g.ztnr == g.splitnr)
                hdBuchKopieren(db, g.ztnr, k.ztnr);
        }
        neue << kopf;
    }
    uow.commit();
    return neue;
}

Zahlungstermine::Mehrfach Zahlungstermine::mehrfachAendern(Database& db, const QList<int>& ztnrs, const Aenderung& a)
{
    UnitOfWork uow(db);
    Mehrfach m;
    for (int ztnr : ztnrs) {
        Zahlungstermin z = lesen(db, ztnr);
        if (z.ztnr == -1 || z.erzeugt.isValid())
            continue;
        if (z.splitnr != -1) {
            ++m.splitUebersprungen;
            continue;
        }
        if (a.betrag)
            z.betrag = *a.betrag;
        if (a.text)
            z.text = *a.text;
        if (a.zweck) {
            z.vzweck1 = a.zweck->first;
            z.vzweck2 = a.zweck->second;
        }
        aendern(db, z);
        ++m.gespeichert;
    }
    uow.commit();
    return m;
}

QString Zahlungstermine::mehrfachMeldung(const Mehrfach& m)
{
    QString s = QStringLiteral("Die Daten wurden für alle markierten und noch nicht gebuchten Zahlungstermine gespeichert.");
    if (m.splitUebersprungen > 0)
        s += QStringLiteral("\r\r") + QString::number(m.splitUebersprungen)
           + QStringLiteral(" Zahlungstermin(e) (Split auf mehrere Ausgabekonten) konnten nicht geändert werden. Bitte einzeln ändern.");
    return s;
}

}
