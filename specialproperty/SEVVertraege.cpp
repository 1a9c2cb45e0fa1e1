/*
 * Builds the select for a contract list from a filter, and removes a contract together with its
 * traces in the ledger. The list function only prepares text and parameters; search and sorting
 * are left to the server. Deletion is meant to follow a count of collector postings, which the
 * caller has to ask for itself, since loeschen does not check it.
 */
#include "specialproperty/SEVVertraege.h"
#include "core/db/UnitOfWork.h"

namespace domv::SEVVertraege {

const QString kMsgKeineObjekte = QStringLiteral("Keine Objekte bzw. nur WEG-Objekte vorhanden. Keine SE-Verwaltung möglich.");
const QString kMsgSammlerVorhanden = QStringLiteral(
    "Wichtiger Hinweis: Es sind bereits Buchungen, Sammler und Sollstellungen für diesen SE-Vertrag vorhanden.\r"
    "Löschen Sie bitte zuerst alle Buchungen und Sollstellungen für diesen Vertrag im Kontoauszug\r"
    "bzw. offene Sollstellungen unter \"Mtl. Verarbeitung, Mietüberschuß überweisen\".");

namespace {

// The owner text of a contract as the list shows it (SEVRegeln::eigentuemerText),
// built by the server so that the search needs no second pass over the rows.
const char* const kEigentuemerText =
    "upper((case when S.EIGKNR >= 100000 then substring('BES' from minvalue(S.EIGKNR / 100000, 3) for 1) || '.' "
    "|| substring(cast(S.EIGKNR as varchar(11)) from 2 for 3) || '.' || substring(cast(S.EIGKNR as varchar(11)) from 5) "
    "else coalesce(cast(S.EIGKNR as varchar(11)), '') end) || ' ' "
    "|| coalesce((select trim(A.ENAME) from EIGADR A where A.EIGNR = S.EIGNR), '') || ' ' "
    "|| coalesce((select trim(A.EVNAME) from EIGADR A where A.EIGNR = S.EIGNR), '') || ', ' "
    "|| coalesce((select trim(W.EBEZ) from WOHNUNG W where W.ONR = S.ONR and W.ENR = (S.SEVKNR - 300000) / 100), ''))";

// Upper case as the server writes it: "ß" has no capital there and stays.
QString grossSchreiben(const QString& text)
{
    QString r;
    r.reserve(text.size());
    // Works character by character because QString::toUpper would turn "ß" into "SS" and the
    // search would miss the server's text: "Straße" has to become "STRAßE".
    for (const QChar c : text)
        r += c == QChar(0xDF) ? c : c.toUpper();
    return r;
}

}

// The conditions that add a placeholder are repeated below when the parameters are set. Both
// places must change together, or a parameter is left without a value or without a placeholder.
void listeSetzen(Dataset& ds, const Filter& f)
{
    QString sql = QStringLiteral("select S.* from SEVERTRAG S where (S.ONR >= :ONRVON and S.ONR <= :ONRBIS)");
    if (!f.einHaus)
        sql += QStringLiteral(" and S.ONR in (select H.ONR from GET_HAUSLIST_TYP(0, :IVERWNR) H)");
    // A contract ending today still counts as current. One without an end date never counts as
    // expired, since a comparison with NULL is not true.
    if (f.zeit == Aktuell)
        sql += QStringLiteral(" and (S.DATUMBIS IS NULL or S.DATUMBIS >= :TD)");
    else if (f.zeit == Abgelaufen)
        sql += QStringLiteral(" and (S.DATUMBIS < :TD)");
    // The surplus filter wins over the search: once ueberschussMin is 0 or more, the search text
    // is ignored. With 0 a contract needs more than 0 to appear.
    const bool suche = f.ueberschussMin < 0 && !f.suchtext.trimmed().isEmpty();
    if (f.ueberschussMin >= 0)
        sql += QStringLiteral(" and S.UEBERSCHUSS > :UMIN");
    else if (suche)
        sql += QStringLiteral(" and position(cast(:SUCHE as varchar(200)) in ") + QLatin1String(kEigentuemerText) + QStringLiteral(") > 0");
    sql += QStringLiteral(" order by S.ONR, S.SEVKNR");
    // The parameters of the previous filter are dropped first, as the new select may not contain
    // their placeholders.
    ds.close();
    ds.clearParams();
    ds.setSelectSql(sql);
    // One house is expressed as a range of equal ends: house 12 gives 12 to 12, all houses 1 to
    // 999.
    ds.setParam(QStringLiteral("ONRVON"), f.einHaus ? f.haus : 1);
    ds.setParam(QStringLiteral("ONRBIS"), f.einHaus ? f.haus : 999);
    if (!f.einHaus)
        ds.setParam(QStringLiteral("IVERWNR"), f.verwNr);
    if (f.zeit != Alle)
        ds.setParam(QStringLiteral("TD"), f.heute.isValid() ? f.heute : QDate::currentDate());
    // The search text is trimmed and upper-cased to match the server's expression. It is compared
    // with position, so "%" and "_" are ordinary characters here.
    if (f.ueberschussMin >= 0)
        ds.setParam(QStringLiteral("UMIN"), f.ueberschussMin);
    else if (suche)
        ds.setParam(QStringLiteral("SUCHE"), grossSchreiben(f.suchtext.trimmed()));
}

QString loeschFrage(int onr, const QString& eigentuemerText)
{
    return QStringLiteral("Wichtiger Hinweis: SE-Vertrag und alle Buchungen (!) zu diesem SE-Vertrag werden gelöscht!\r\r"
                          "Wollen Sie den SE-Vertrag: \r\r")
        + QString::number(onr) + u'-' + eigentuemerText + QStringLiteral("\r\rwirklich löschen?");
}

// The result is a yes or no, not a total: items are counted only when no posting was found.
// Looking at the debit side is enough for item postings, as SEVBuchungEinfuegen writes the same
// house on both sides.
int sammlerAnzahl(Database& db, int onr, int sevknr)
{
    const SqlParams p{{QStringLiteral("onr"), onr}, {QStringLiteral("sevnr"), sevknr}};
    int anzahl = db.scalar(QStringLiteral("select count(*) as anz from buchung where onrsoll=:onr and sevknr=:sevnr and lbnr is not null"), p)
                     .toInt();
    if (anzahl == 0)
        anzahl += db.scalar(QStringLiteral("select count(*) as anz from sevmieten where onr=:onr and sevknr=:sevnr and lbnr is not null"), p)
                      .toInt();
    return anzahl;
}

// The order matters. The owner account is read while the contract still exists, the sub-account
// postings go first, and the update that follows then only meets the postings that remain. A
// booking of 50 against the bank is deleted, one between bank and owner account merely loses its
// contract number.
void loeschen(Database& db, int onr, int sevknr)
{
    UnitOfWork unit(db);
    const SqlParams p{{QStringLiteral("ONRS"), onr}, {QStringLiteral("ONRH"), onr}, {QStringLiteral("SEVKNR"), sevknr}};
    const QVariant eigknr = db.scalar(QStringLiteral("select EIGKNR from SEVERTRAG where ONR=:ONR and SEVKNR=:SEVKNR"),
                                      {{QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}});
    // The item postings: between a sub-account (50-64) and the bank account, on either side.
    db.execute(QStringLiteral("delete from buchung where (ONRSOLL=:ONRS or ONRHABEN=:ONRH) and SEVKNR=:SEVKNR and (KSOLL<100 or KHABEN<100)"),
               p);
    // Every other posting of the contract (the owner's, on either side) stays without it.
    db.execute(QStringLiteral("update buchung set sevknr=null where (ONRSOLL=:ONRS or ONRHABEN=:ONRH) and SEVKNR=:SEVKNR"), p);
    // Undoes the link that SEVVertragsdaten::speichern sets on the owner account when a contract
    // is created.
    if (!eigknr.isNull())
        db.execute(QStringLiteral("update KONTEN set SEVKNR=null where ONR=:ONR and KNR=:KNR"),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), eigknr}});
    db.execute(QStringLiteral("delete from SEVERTRAG where ONR=:ONR and SEVKNR=:SEVKNR"),
               {{QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}});
    // Counted after the delete in the same unit, so 0 means that the contract just removed was the
    // last one of the house.
    if (db.scalar(QStringLiteral("select count(*) as anz from severtrag where ONR=:ONR"), {{QStringLiteral("ONR"), onr}}).toInt() == 0)
        db.execute(QStringLiteral("delete from SEVSOLLGEST where ONR=:ONR"), {{QStringLiteral("ONR"), onr}});
    unit.commit();
}

}
