#pragma once
// Pieces the references of the balance update and the year-end closing share:
// the stored balances recomputed with plain grouped statements, and a
// fingerprint of the rows a run leaves, so that a benchmark can check that
// program and reference did the same work.
#include "core/db/Database.h"

#include <QCryptographicHash>
#include <QStringList>

namespace domv::bench {

// KONTEN.KBRUTTO / KBRUTTOWJ and BANKEN.KSTAND by their rules (see
// KONTOSTAENDE_AKTUALISIERENOBJ): the bookings of all accounts summed in one
// grouped pass (in the house's period, from its start, all), merged into the
// account rows whose values change; the banks likewise; accounts and banks
// without bookings get 0.
inline void kontostaendeNeuBerechnen(Database& db)
{
    // The house's period joined by hash from the houses with accounts (a look-up
    // of the house per booking costs more than the sums); only changed rows written.
    db.execute(QStringLiteral(
        "merge into KONTEN K using (select X.ONR, X.KNR, "
        "sum(iif(X.D is null or ((P.VON is null or X.D >= P.VON) and (P.BIS is null or X.D <= P.BIS)), X.BETRAG, 0)) "
        "as PERIODE, sum(iif(X.D is null or P.VON is null or X.D >= P.VON, X.BETRAG, 0)) as ABVON, sum(X.BETRAG) as ALLE "
        "from (select ONRSOLL as ONR, KSOLL as KNR, BETRAG, coalesce(WDATUM, DATUM) as D from BUCHUNG union all "
        "select ONRHABEN, KHABEN, -BETRAG, coalesce(WDATUM, DATUM) from BUCHUNG) X join (select A.ONR, max(H.BKVON) as VON, "
        "max(H.BKBIS) as BIS from KONTEN A left join OBJEKTE H on H.ONR = A.ONR group by A.ONR) P on P.ONR = X.ONR "
        "group by X.ONR, X.KNR) S on K.ONR = S.ONR and K.KNR = S.KNR "
        "when matched and (K.KBRUTTO is distinct from S.PERIODE or K.KBRUTTOWJ is distinct from "
        "iif(K.KKLASSE between 1 and 19 or K.KKLASSE between 110 and 170, S.ABVON, S.ALLE)) then update set KBRUTTO = S.PERIODE, "
        "KBRUTTOWJ = iif(K.KKLASSE between 1 and 19 or K.KKLASSE between 110 and 170, S.ABVON, S.ALLE)"));
    db.execute(QStringLiteral("update KONTEN K set KBRUTTO = 0, KBRUTTOWJ = 0 where (K.KBRUTTO is distinct from 0 or K.KBRUTTOWJ "
                              "is distinct from 0) and not exists (select 1 from BUCHUNG B where B.ONRSOLL = K.ONR and B.KSOLL = K.KNR) "
                              "and not exists (select 1 from BUCHUNG B where B.ONRHABEN = K.ONR and B.KHABEN = K.KNR)"));
    db.execute(QStringLiteral("merge into BANKEN N using (select X.NR, sum(X.BETRAG) as KSTAND from (select BANKNRSOLL as NR, BETRAG "
                              "from BUCHUNG where BANKNRSOLL is not null union all select BANKNRHABEN, -BETRAG from BUCHUNG "
                              "where BANKNRHABEN is not null) X group by X.NR) S on N.NR = S.NR "
                              "when matched and N.KSTAND is distinct from S.KSTAND then update set KSTAND = S.KSTAND"));
    db.execute(QStringLiteral("update BANKEN N set KSTAND = 0 where N.KSTAND is distinct from 0 and not exists (select 1 from BUCHUNG B "
                              "where B.BANKNRSOLL = N.NR) and not exists (select 1 from BUCHUNG B where B.BANKNRHABEN = N.NR)"));
}

// The rows of the tables, every column, in the order of their primary keys.
struct Zeilenstand {
    qint64 zeilen = 0;
    QByteArray sha1;
    bool operator==(const Zeilenstand&) const = default;
};

inline Zeilenstand zeilenstand(Database& db, const QStringList& tabellen)
{
    Zeilenstand st;
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& t : tabellen) {
        QStringList schluessel;
        {
            Query k(db, QStringLiteral("select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c join RDB$INDEX_SEGMENTS s "
                                       "on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME where c.RDB$RELATION_NAME = :T "
                                       "and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by s.RDB$FIELD_POSITION"));
            k.bind(QStringLiteral("T"), t);
            k.exec();
            while (k.next())
                schluessel << k.value(0).toString();
        }
        // fixed table names of the benchmark; a table without a key goes by its first column
        Query q(db, QStringLiteral("select * from %1 order by %2").arg(t, schluessel.isEmpty() ? QStringLiteral("1") : schluessel.join(u',')));
        q.exec();
        h.addData(t.toUtf8() + '\n');
        while (q.next()) {
            QByteArray zeile;
            for (int i = 0; i < q.columnCount(); ++i)
                zeile += (q.isNull(i) ? QByteArray("<null>") : q.value(i).toString().toUtf8()) + '|';
            h.addData(zeile + '\n');
            ++st.zeilen;
        }
    }
    st.sha1 = h.result().toHex();
    return st;
}

}
