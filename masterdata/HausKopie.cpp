#include "masterdata/HausKopie.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <mutex>
#include <vector>

namespace domv::HausKopie {

namespace {

// The classes of the payment kinds' accounts: the payment kinds bring them.
const QSet<int> kZahlungsartKlassen = {10, 11, 12, 15, 16, 17, 110, 120, 130, 140, 150, 160, 170};
const QStringList kSalden = {QStringLiteral("KBRUTTO"), QStringLiteral("OPBETRAG"), QStringLiteral("KWBRUTTO"), QStringLiteral("KWBRUTTOALT"),
                             QStringLiteral("RFREI1"), QStringLiteral("KBRUTTOWJ"), QStringLiteral("KUST")};

// The tables a copy writes.
const char* const kTabellen = "'OBJEKTE', 'VORAUSZ', 'BUSCHLU', 'EUSCHLU', 'KONTEN', 'RUECKPOS', 'RUECKBKT', 'WOHNUNG', "
                              "'BEWOHNER', 'EIGENTUEMER', 'ANTEILE', 'WZAEHLER', 'WZAEHLBA', 'ANTBACK', 'PERSONEN', 'FOTOS', "
                              "'STAFFELVZ', 'SEVERTRAG', 'AUFTRAG', 'BESCHLUSS', 'BESCHLUSS_ANH', 'BESCHLUSS_V', 'BETREUT'";

// The columns their rows can be written with (no computed ones), from the
// catalogue in one read; a table the database lacks has none.
using Katalog = QHash<QString, QStringList>;
Katalog katalogLesen(Database& db)
{
    Katalog k;
    Query q(db, QStringLiteral("select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf "
                               "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME in (%1) "
                               "and f.RDB$COMPUTED_BLR is null order by rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION")
                    .arg(QLatin1String(kTabellen)));
    q.exec();
    while (q.next())
        k[q.value(0).toString()] << q.value(1).toString();
    return k;
}

// Reading the columns costs more than the copy of a small house's rows. Every
// change of a table's definition (a column added, dropped, retyped, renamed; the
// table made anew) writes its row in RDB$RELATIONS anew: while the tables' rows
// there are the same, so are the columns read before.
Katalog katalog(Database& db)
{
    Query& q = db.prepared(QStringLiteral("select count(*), sum(RDB$RELATION_ID), sum(RDB$FORMAT), sum(RDB$RECORD_VERSION), "
                                          "max(RDB$RECORD_VERSION) from RDB$RELATIONS where RDB$RELATION_NAME in (%1)")
                               .arg(QLatin1String(kTabellen)));
    q.exec();
    QString marke;
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            marke += q.value(i).toString() + u'|';
    q.close();
    struct Gemerkt {
        QString datei, marke;
        Katalog katalog;
    };
    static std::mutex schloss;
    static std::vector<Gemerkt> gemerkt; // one per database worked on
    {
        const std::lock_guard<std::mutex> g(schloss);
        for (const Gemerkt& m : gemerkt)
            if (m.datei == db.path() && m.marke == marke)
                return m.katalog;
    }
    Katalog k = katalogLesen(db);
    const std::lock_guard<std::mutex> g(schloss);
    std::erase_if(gemerkt, [&](const Gemerkt& m) { return m.datei == db.path(); });
    if (gemerkt.size() >= 8)
        gemerkt.erase(gemerkt.begin());
    gemerkt.push_back({db.path(), marke, k});
    return k;
}

using Zeile = QHash<QString, QVariant>;

// Copies the rows of a table that the condition (a fixed text with :S for the
// source house) selects; anpassen changes each row before it is written
// (false: the row is not written). Returns the rows written.
int zeilen(Database& db, const Katalog& k, const QString& tabelle, const QString& bedingung, int s,
           const std::function<bool(Zeile&)>& anpassen)
{
    const QStringList sp = k.value(tabelle);
    if (sp.isEmpty())
        return 0;
    Query lesen(db, QStringLiteral("select ") + sp.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle + QStringLiteral(" where ")
                        + bedingung);
    lesen.bind(QStringLiteral("S"), s);
    lesen.exec();
    QStringList namen, platzhalter;
    for (int i = 0; i < sp.size(); ++i) {
        namen << QStringLiteral("P%1").arg(i);
        platzhalter << u':' + namen.last();
    }
    Query schreiben(db, QStringLiteral("insert into ") + tabelle + QStringLiteral(" (") + sp.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                            + platzhalter.join(QStringLiteral(", ")) + u')');
    std::vector<Zeile> gelesen;
    while (lesen.next()) {
        Zeile z;
        for (int i = 0; i < sp.size(); ++i)
            z.insert(sp[i], lesen.value(i));
        gelesen.push_back(std::move(z));
    }
    lesen.close();
    int n = 0;
    for (Zeile& z : gelesen) {
        if (!anpassen(z))
            continue;
        for (int i = 0; i < sp.size(); ++i)
            schreiben.bind(namen[i], z.value(sp[i]));
        schreiben.exec();
        ++n;
    }
    return n;
}

// Copies the rows the condition selects (on alias x, :S the source house) in one
// statement: every column as it is, except ONR (the new house :N) and the
// columns with an expression of their own (fixed texts, never user input; a
// value given as a parameter of weitere).
void menge(Database& db, const Katalog& k, const QString& tabelle, const QString& bedingung, int s, int n,
           const QHash<QString, QString>& ausdruecke = {}, SqlParams weitere = {})
{
    const QStringList sp = k.value(tabelle);
    if (sp.isEmpty())
        return;
    QStringList werte;
    for (const QString& c : sp)
        werte << (c == u"ONR" ? QStringLiteral(":N") : ausdruecke.value(c, QStringLiteral("x.") + c));
    db.execute(QStringLiteral("insert into ") + tabelle + QStringLiteral(" (") + sp.join(QStringLiteral(", ")) + QStringLiteral(") select ")
                   + werte.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle + QStringLiteral(" x where ") + bedingung,
               [&] {
                   weitere.insert(QStringLiteral("S"), s);
                   weitere.insert(QStringLiteral("N"), n);
                   return weitere;
               }());
}

// Sets the copy's mark for the rest of the transaction, or clears it.
void markieren(Database& db, bool an)
{
    db.scalar(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'DOMV_HAUSKOPIE', :W) from rdb$database"),
              {{QStringLiteral("W"), an ? QVariant(1) : QVariant()}});
}

}

QString kopieName(const QString& name)
{
    return (QStringLiteral("Kopie ") + name.trimmed()).left(27);
}

QString frage(const QString& hausText)
{
    return QStringLiteral("Sind Sie sicher, daß Sie ein neues Haus mit den Daten des Hauses ") + hausText + QStringLiteral(" anlegen wollen?");
}

void kopieren(Database& db, int s, int n)
{
    UnitOfWork uow(db);
    markieren(db, true);
    // the mark outlives a rollback retaining: it is taken away on every way out
    struct Ende {
        Database& db;
        ~Ende()
        {
            try {
                markieren(db, false);
            } catch (...) {
            }
        }
    } ende{db};
    const QString vomHaus = QStringLiteral("ONR = :S");

    const Katalog k = katalog(db);
    // the house row: its name marked as a copy, the voucher counter from 0
    menge(db, k, QStringLiteral("OBJEKTE"), QStringLiteral("x.ONR = :S"), s, n,
          {{QStringLiteral("OBEZ"), QStringLiteral("cast(:OBEZ as varchar(60))")}, {QStringLiteral("BELNR"), QStringLiteral("0")}},
          {{QStringLiteral("OBEZ"),
            kopieName(db.scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR = :S"), {{QStringLiteral("S"), s}}).toString())}});
    // payment kinds: their accounts come with them from the database's rule
    zeilen(db, k, QStringLiteral("VORAUSZ"), vomHaus, s, [&db, n](Zeile& z) {
        Zeile neu;
        for (const char* f : {"BEZ", "KKLASSE", "SOLL", "MONAT", "PRIOR", "MWSTSATZ", "KNR"})
            neu.insert(QString::fromLatin1(f), z.value(QString::fromLatin1(f)));
        neu.insert(QStringLiteral("ONR"), n);
        neu.insert(QStringLiteral("NR"), db.genId(QStringLiteral("VORAUSZ_NR_GEN")));
        z = neu;
        return true;
    });
    menge(db, k, QStringLiteral("BUSCHLU"), QStringLiteral("x.ONR = :S"), s, n, {{QStringLiteral("LFDNR"), QStringLiteral("gen_id(BUSCHLU_LFDNR_GEN, 1)")}});
    menge(db, k, QStringLiteral("EUSCHLU"), QStringLiteral("x.ONR = :S"), s, n, {{QStringLiteral("LFDNR"), QStringLiteral("gen_id(EUSCHLU_LFDNR_GEN, 1)")}});
    // the chart of accounts without the payment kinds' accounts, balances 0
    const QStringList kontoSpalten = {QStringLiteral("KNR"),        QStringLiteral("KVERTEILUNG"), QStringLiteral("KBEZ"),        QStringLiteral("KKSTNR"),
                                      QStringLiteral("KUSCHLNR1"),  QStringLiteral("KUSCHLNR2"),   QStringLiteral("KUSCHLPROZ1"), QStringLiteral("KUSCHLPROZ2"),
                                      QStringLiteral("KMAHNSTUFE"), QStringLiteral("KBEW"),        QStringLiteral("KNRSTR"),      QStringLiteral("BUTEXT1"),
                                      QStringLiteral("BUTEXT2"),    QStringLiteral("BUTEXT3"),     QStringLiteral("BUTEXT4"),     QStringLiteral("BUTEXT5"),
                                      QStringLiteral("KKLASSE"),    QStringLiteral("EA"),          QStringLiteral("MAWAGNIS"),    QStringLiteral("BANKNR"),
                                      QStringLiteral("DATEVKNR")};
    // an account the payment kinds brought already stays as they made it
    QSet<int> gebracht;
    {
        Query q(db, QStringLiteral("select KNR from KONTEN where ONR = :N and KNR <= 99999"));
        q.bind(QStringLiteral("N"), n);
        q.exec();
        while (q.next())
            gebracht.insert(q.value(0).toInt());
    }
    zeilen(db, k, QStringLiteral("KONTEN"), QStringLiteral("ONR = :S and KNR <= 99999"), s, [&](Zeile& z) {
        if (kZahlungsartKlassen.contains(z.value(QStringLiteral("KKLASSE")).toInt()))
            return false;
        if (gebracht.contains(z.value(QStringLiteral("KNR")).toInt()))
            return false;
        Zeile neu;
        for (const QString& f : kontoSpalten)
            if (z.contains(f))
                neu.insert(f, z.value(f));
        for (const QString& f : kSalden)
            if (z.contains(f))
                neu.insert(f, 0);
        neu.insert(QStringLiteral("ONR"), n);
        z = neu;
        return true;
    });
    // reserve positions and their stock accounts, the stocks at 0
    QHash<int, int> positionen;
    zeilen(db, k, QStringLiteral("RUECKPOS"), vomHaus, s, [&](Zeile& z) {
        const int neu = int(db.genId(QStringLiteral("RUECKPOS_NR_GEN")));
        positionen.insert(z.value(QStringLiteral("NR")).toInt(), neu);
        z.insert(QStringLiteral("NR"), neu);
        z.insert(QStringLiteral("ONR"), n);
        return true;
    });
    zeilen(db, k, QStringLiteral("RUECKBKT"), vomHaus, s, [&](Zeile& z) {
        const int alt = z.value(QStringLiteral("RUECKPOS")).toInt();
        if (!positionen.contains(alt))
            return false;
        z.insert(QStringLiteral("NR"), db.genId(QStringLiteral("RUECKBKT_NR_GEN")));
        z.insert(QStringLiteral("ONR"), n);
        z.insert(QStringLiteral("RUECKPOS"), positionen.value(alt));
        for (const char* f : {"ANFSTAND", "ENDSTAND", "ZUF", "ENTN", "POS1", "POS2", "POS3", "POS4", "POS5", "POS6"})
            if (z.contains(QString::fromLatin1(f)))
                z.insert(QString::fromLatin1(f), 0);
        return true;
    });
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) select :N, BANKNR, KNR from OBJBANKEN where ONR = :S"),
               {{QStringLiteral("N"), n}, {QStringLiteral("S"), s}});

    // person accounts (at zero like every copied account), units, tenants and owners with new IDs
    QHash<QString, QString> nullSalden;
    for (const QString& f : kSalden)
        nullSalden.insert(f, QStringLiteral("0"));
    const QString vomHausX = QStringLiteral("x.ONR = :S");
    menge(db, k, QStringLiteral("KONTEN"), QStringLiteral("x.ONR = :S and x.KNR > 100000"), s, n, nullSalden);
    menge(db, k, QStringLiteral("WOHNUNG"), vomHausX, s, n);
    menge(db, k, QStringLiteral("BEWOHNER"), vomHausX, s, n, {{QStringLiteral("ID"), QStringLiteral("gen_id(BEW_EIG_ID_GEN, 1)")}});
    menge(db, k, QStringLiteral("EIGENTUEMER"), vomHausX, s, n, {{QStringLiteral("ID"), QStringLiteral("gen_id(BEW_EIG_ID_GEN, 1)")}});
    // shares, meters and snapshots point to the copied person row of the same account
    const QHash<QString, QString> neueId{
        {QStringLiteral("ID"),
         QStringLiteral("coalesce((select first 1 b2.ID from BEWOHNER b1 join BEWOHNER b2 on b2.ONR = :N and b2.KNR = b1.KNR "
                        "where b1.ONR = :S and b1.ID = x.ID), (select first 1 e2.ID from EIGENTUEMER e1 join EIGENTUEMER e2 "
                        "on e2.ONR = :N and e2.KNR = e1.KNR where e1.ONR = :S and e1.ID = x.ID), x.ID)")}};
    for (const char* t : {"ANTEILE", "WZAEHLER", "WZAEHLBA", "ANTBACK"})
        menge(db, k, QString::fromLatin1(t), vomHausX, s, n, neueId);
    menge(db, k, QStringLiteral("PERSONEN"), vomHausX, s, n, {{QStringLiteral("LFNR"), QStringLiteral("gen_id(PERSONEN_LFNR_GEN, 1)")}});
    menge(db, k, QStringLiteral("FOTOS"), vomHausX, s, n, {{QStringLiteral("ID"), QStringLiteral("gen_id(FOTOS_ID_GEN, 1)")}});
    menge(db, k, QStringLiteral("STAFFELVZ"), vomHausX, s, n);
    menge(db, k, QStringLiteral("SEVERTRAG"), vomHausX, s, n);
    menge(db, k, QStringLiteral("AUFTRAG"), vomHausX, s, n, {{QStringLiteral("ANR"), QStringLiteral("gen_id(AUFTRAG_ANR_GEN, 1)")}});
    menge(db, k, QStringLiteral("BESCHLUSS"), vomHausX, s, n);
    menge(db, k, QStringLiteral("BESCHLUSS_ANH"), vomHausX, s, n, {{QStringLiteral("NR"), QStringLiteral("gen_id(BESCHLUSS_ANH_NR_GEN, 1)")}});
    menge(db, k, QStringLiteral("BESCHLUSS_V"), vomHausX, s, n, {{QStringLiteral("NR"), QStringLiteral("gen_id(BESCHLUSS_V_GEN, 1)")}});
    menge(db, k, QStringLiteral("BETREUT"), vomHausX, s, n);
    markieren(db, false);
    uow.commit();
}

}
