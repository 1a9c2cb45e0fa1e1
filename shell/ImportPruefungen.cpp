/*
 * Finds and repairs inconsistencies between collective postings, their single postings and the
 * payment parts. One check lists collectives whose amount does not match and can reopen their
 * postings one collective at a time; the other runs a fixed series of corrections over the whole
 * accounting. Changes are made inside a unit of work and count only once it is committed. The
 * remaining functions word the questions and results; asking the user is left to the caller.
 */
#include "shell/ImportPruefungen.h"

#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv::ImportPruefungen {

QList<Sammler> fehlerhafteSammler(Database& db)
{
    // The join repeats a collective for each of its postings, and the grouping folds them back
    // into one row with their sum. A collective of 100 with postings of 60 and 30 is listed with
    // the sum 90. One without postings is not joined at all, and one whose postings add up to 0 is
    // left out. The amounts are compared in the database, before they become doubles.
    Query q(db, QStringLiteral(
                    "select slevbuch.lbnr, slevbuch.betrag, slevbuch.text, sum(buchung.betrag) from slevbuch, buchung "
                    "where slevbuch.lbnr=buchung.lbnr and slevbuch.text not like '%SEV-Sammler%' and slevbuch.opbetrag is null "
                    "group by slevbuch.lbnr, slevbuch.betrag, slevbuch.text "
                    "having slevbuch.betrag<>sum(buchung.betrag) and sum(buchung.betrag)<>0 order by slevbuch.lbnr"));
    q.exec();
    QList<Sammler> out;
    while (q.next())
        out << Sammler{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toDouble()};
    return out;
}

bool offenePostenZuruecksetzen(Database& db, int lbnr, int eigeneOpnr)
{
    // Nothing is written unless the two numbers agree, so false means the postings are untouched.
    if (eigeneOpnr != lbnr)
        return false;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update buchung set opbetrag=betrag where lbnr=:lbnr"), {{QStringLiteral("lbnr"), lbnr}});
    uow.commit();
    return true;
}

QString sammlerHinweis(int lbnr)
{
    return QStringLiteral("Der Sammler %1 ist fehlerhaft und muss angepasst werden. Bitte Sammler ausdrucken, auf \"Anpassen\" "
                          "klicken und evtl. fehlende Buchungen im Sammler nachbuchen (bezahlte SLEV).")
        .arg(lbnr);
}

// `angepasst` is a part of `fehlerhaft`, not an addition to it.
QString sammlerErgebnis(int fehlerhaft, int angepasst)
{
    if (fehlerhaft <= 0)
        return QStringLiteral("Alle Sammler sind in Ordnung.");
    return QStringLiteral("Es sind %1 fehlerhafte Sammler vorhanden. Davon wurden %2 angepasst.").arg(fehlerhaft).arg(angepasst);
}

// The steps share one unit of work, so new steps belong between its start and the commit. Their
// order matters where a later query reads what an earlier statement wrote.
int buchhaltungPruefen(Database& db)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update konten set ea=6 where kklasse=60 or kklasse=62 or kklasse=64"));
    db.execute(QStringLiteral("update konten set ea=2 where kklasse=19"));
    // collective postings without postings
    db.execute(QStringLiteral("delete from slevbuch where lbnr in (SELECT slevbuch.lbnr FROM slevbuch LEFT JOIN buchung ON "
                              "slevbuch.lbnr = buchung.lbnr where buchung.lbnr is null)"));
    // Once cleared, these collectives meet the "opbetrag is null" condition of
    // fehlerhafteSammler() and can be listed there.
    db.execute(QStringLiteral("update slevbuch set opbetrag = null where lbnr in (select distinct lbnr from buchung where lbnr>0 "
                              "and opbetrag is null)"));
    db.execute(QStringLiteral("update konten set kkstnr=3 where (kklasse<>1 and kklasse<>19)"));
    // a payment split over payment kinds carries its kinds in BUCHZAHL, not in the posting
    QList<QVariant> bnrs;
    {
        // The numbers are collected first and the query ends with its block, because the updates
        // below change ARTOP, the very column it selects by. Since they set it to 0, a second run
        // does not pick up the same postings again.
        Query q(db, QStringLiteral("select distinct bnr from buchzahl where bnr in (select bnr from buchung where artop>0)"));
        q.exec();
        while (q.next())
            bnrs << q.value(0);
    }
    for (const QVariant& bnr : bnrs)
        db.execute(QStringLiteral("update buchung set ARTOP=0, MWSTOP=0, KNROP=0 where BNR=:BNR"), {{QStringLiteral("BNR"), bnr}});
    // payment parts without account take it from the debit position they settle
    QList<std::pair<QVariant, QVariant>> zahlungen;
    {
        // Each pair holds the debit position a payment settles and the payment's own number.
        Query q(db, QStringLiteral("select opnr, bnr from buchung where bnr in (select bnr from buchzahl where knr=0)"));
        q.exec();
        while (q.next())
            zahlungen.append({q.value(0), q.value(1)});
    }
    for (const auto& [opnr, bnr] : zahlungen) {
        // For a payment 50 that settles position 20, posting 20 is read, and its account, VAT and
        // kind go into the parts of payment 50.
        Query q(db, QStringLiteral("select bnr, khaben, mwst, arthaben from buchung where bnr=:bnr"));
        q.bind(QStringLiteral("bnr"), opnr);
        q.exec();
        // Without a debit position there is nothing to copy; the parts keep KNR 0 and are looked
        // at again in the next run.
        if (!q.next())
            continue;
        const SqlParams p{{QStringLiteral("KNR"), q.value(1)},
                          {QStringLiteral("MWST"), q.value(2)},
                          {QStringLiteral("ARTOP"), q.value(3)},
                          {QStringLiteral("OPNR"), q.value(0)},
                          {QStringLiteral("BNR"), bnr}};
        // The values are already held in `p`, so the query can be closed before the update runs.
        q.close();
        // The condition KNR=0 protects parts of the same payment that already have an account.
        db.execute(QStringLiteral("update buchzahl set KNR=:KNR, MWSTOP=:MWST, ARTOP=:ARTOP, OPNR=:OPNR where BNR=:BNR and KNR=0"), p);
    }
    uow.commit();
    // Counts only the postings cleared above, not deleted collectives or completed payment parts.
    return bnrs.size();
}

// Announces what buchhaltungPruefen() changes, so the two have to be kept in step.
QString buchhaltungFrage()
{
    return QStringLiteral("Die Buchhaltung wird jetzt geprüft. Dabei werden die Kontoeinstellungen aller Häuser angepasst, "
                          "Sammler ohne Buchungen gelöscht und Zahlungen ihren Sollstellungen zugeordnet.\r\rMöchten Sie die "
                          "Prüfung jetzt durchführen?");
}

QString buchhaltungErgebnis(int aktualisiert)
{
    // With 0 the text gives no number, since the other steps may still have changed data.
    if (aktualisiert > 0)
        return QStringLiteral("Buchhaltung überprüft. Aktualisierte Buchungen: %1").arg(aktualisiert);
    return QStringLiteral("Buchhaltung überprüft und aktualisiert.");
}

// `weitere` leaves out the user who started the check.
QString andereBenutzerText(int weitere)
{
    return QStringLiteral("Die Prüfung kann im Moment nicht durchgeführt werden.\r\rEs sind außer Ihnen zusätzlich noch %1 "
                          "Benutzer an die Domvira Datenbank angeschlossen.\rStellen Sie sicher, dass alle anderen Benutzer "
                          "Domvira geschlossen haben.")
        .arg(weitere);
}

}
