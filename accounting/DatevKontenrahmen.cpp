#include "accounting/DatevKontenrahmen.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

const QString DatevKontenrahmen::kMsgNummerFehlt = QStringLiteral("Geben Sie bitte eine Kontonummer und Bezeichnung ein.");
const QString DatevKontenrahmen::kMsgNichtImKontenrahmen = QStringLiteral(
    "DATEV-Kontonummer ist im DATEV-Kontenrahmen nicht enthalten. Wählen Sie bitte ein anderes Konto aus.");

DatevKontenrahmen::Klassenart DatevKontenrahmen::fuerKlasse(int klasse)
{
    auto art = [](const char* filter, const char* zusatz, const char* a, const char* finanz) {
        return Klassenart{QStringLiteral("select * from DATEVS04 where ") + QString::fromUtf8(filter) + QStringLiteral(" order by KNR"),
                          QString::fromUtf8(zusatz), QString::fromUtf8(a), QString::fromUtf8(finanz)};
    };
    if (klasse == 1)
        return art("ART = 'Kostenkonto'", "(Kostenkonten)", "Kostenkonto", "N");
    if (klasse >= 10 && klasse <= 19)
        return art("ART = 'Erlöskonto'", "(Erlöskonten)", "Erlöskonto", "N");
    if (klasse == 20 || klasse == 22)
        return art("FINANZ = 'J'", "(Finanzkonten)", "Aktivkonto", "J");
    if (klasse == 24 || klasse == 30)
        return art("ART = 'Aktivkonto' and FINANZ = 'N'", "(Aktivkonten)", "Aktivkonto", "N");
    if (klasse == 27)
        return art("ART = 'Passivkonto'", "(Passivkonten)", "Passivkonto", "N");
    if (klasse == 60 || klasse == 62 || klasse == 64)
        return art("ART = 'Debitoren'", "(Debitoren)", "Debitoren", "N");
    if (klasse == 71)
        return art("ART = 'Kreditoren'", "(Kreditoren)", "Kreditoren", "N");
    return Klassenart{QStringLiteral("select * from DATEVS04 order by KNR"), QString(), QString(), QStringLiteral("N")};
}

QString DatevKontenrahmen::titel(int klasse)
{
    const QString zusatz = fuerKlasse(klasse).titelZusatz;
    return zusatz.isEmpty() ? QStringLiteral("DATEV-Kontenrahmen") : QStringLiteral("DATEV-Kontenrahmen ") + zusatz;
}

bool DatevKontenrahmen::vorhanden(Database& db, int knr)
{
    return db.scalar(QStringLiteral("select count(*) from DATEVS04 where KNR=:KNR"), {{QStringLiteral("KNR"), knr}}).toInt() > 0;
}

QString DatevKontenrahmen::doppeltMeldung(int knr, const QString& konto, const QString& art)
{
    return QStringLiteral("Ein anderes Konto mit der eingegebene Kontonummer ist bereits vorhanden.\n\n") + QString::number(knr)
        + u' ' + konto + QStringLiteral(" (") + art + QStringLiteral(")\n\nBitte Kontonummer ändern.");
}

QString DatevKontenrahmen::speichern(Database& db, bool neu, int knr, const QString& konto, const QString& art,
                                     const QString& finanz, bool steuerExport)
{
    if (knr <= 0 || konto.trimmed().isEmpty())
        return kMsgNummerFehlt;
    if (neu) {
        Query q(db, QStringLiteral("select KNR, KONTO, ART from DATEVS04 where KNR=:KNR"));
        q.bind(QStringLiteral("KNR"), knr);
        q.exec();
        if (q.next())
            return doppeltMeldung(knr, q.value(1).toString(), q.value(2).toString());
    }
    const SqlParams p{{QStringLiteral("KNR"), knr},
                      {QStringLiteral("KONTO"), konto.trimmed()},
                      {QStringLiteral("ART"), art.isEmpty() ? QVariant() : QVariant(art)},
                      {QStringLiteral("FINANZ"), finanz.isEmpty() ? QStringLiteral("N") : finanz},
                      {QStringLiteral("STEXP"), steuerExport ? QStringLiteral("J") : QStringLiteral("N")}};
    UnitOfWork uow(db);
    if (neu)
        db.execute(QStringLiteral("insert into DATEVS04 (KNR, KONTO, ART, FINANZ, STEXP) values (:KNR, :KONTO, :ART, :FINANZ, :STEXP)"), p);
    else
        db.execute(QStringLiteral("update DATEVS04 set KONTO=:KONTO, STEXP=:STEXP where KNR=:KNR"), p);
    uow.commit();
    return {};
}

void DatevKontenrahmen::loeschen(Database& db, int knr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from DATEVS04 where KNR=:KNR"), {{QStringLiteral("KNR"), knr}});
    uow.commit();
}

void DatevKontenrahmen::verknuepfen(Database& db, int onr, int knr, const QVariant& datevKnr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update KONTEN set DATEVKNR=:D where ONR=:ONR and KNR=:KNR"),
               {{QStringLiteral("D"), datevKnr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    uow.commit();
}

int DatevKontenrahmen::alleVerknuepfen(Database& db, int onr, bool bewohner, const QVariant& datevKnr)
{
    UnitOfWork uow(db);
    const int n = db.execute(QStringLiteral("update KONTEN set DATEVKNR=:D where ONR=:ONR and KKLASSE=:K"),
                             {{QStringLiteral("D"), datevKnr}, {QStringLiteral("ONR"), onr},
                              {QStringLiteral("K"), bewohner ? 60 : 62}});
    uow.commit();
    return n;
}

QString DatevKontenrahmen::zuruecksetzenFrage(int alteNummer)
{
    return QStringLiteral("Sie haben keine DATEV-Kontonummer eingegeben. Frühere Verknüpfung mit ") + QString::number(alteNummer)
        + QStringLiteral(" zurücksetzen?");
}

QString DatevKontenrahmen::alleFrage(int datevKnr, bool bewohner)
{
    return QStringLiteral("Sind Sie sicher, dass Sie das DATEV-Konto ") + QString::number(datevKnr) + QStringLiteral(" allen ")
        + (bewohner ? QStringLiteral("Bewohnerkonten des Hauses zuordnen wollen?")
                    : QStringLiteral("Eigentümerkonten des Hauses zuordnen wollen?"));
}

}
