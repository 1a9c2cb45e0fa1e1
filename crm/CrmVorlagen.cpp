#include "crm/CrmVorlagen.h"
#include "core/TVarsRoutines.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace domv {

namespace {

// Appends a copy of one row of tabelle (its key column schluessel = id) with the
// columns of ersetzen set to their values; the column names come from the row read.
void zeileKopieren(Database& db, const QString& tabelle, const QString& schluessel, int id, const SqlParams& ersetzen)
{
    Query q(db, QStringLiteral("select * from %1 where %2 = :ID").arg(tabelle, schluessel));
    q.bind(QStringLiteral("ID"), id);
    q.exec();
    if (!q.next())
        return;
    QStringList spalten, werte;
    SqlParams p;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString spalte = q.columnName(i).toUpper();
        spalten << spalte;
        werte << u':' + spalte;
        p.insert(spalte, ersetzen.contains(spalte) ? ersetzen.value(spalte) : q.value(i));
    }
    q.close();
    db.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabelle, spalten.join(u','), werte.join(u',')), p);
}

QVariant verschoben(const QVariant& v, qint64 sekunden)
{
    return v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toDateTime().addSecs(sekunden));
}

}

CrmVorlagen::Abfrage CrmVorlagen::ListenAbfrage(const Filter& f)
{
    Abfrage a;
    QString sql = QStringLiteral("select * from VORGANG where ISVORLAGE = 1");
    if (f.kategorieId != -1) {
        sql += QStringLiteral(" and KATEGORIE_ID = :KAT");
        a.params.insert(QStringLiteral("KAT"), f.kategorieId);
    }
    if (f.onr != -1) {
        sql += QStringLiteral(" and ONR = :ONR");
        a.params.insert(QStringLiteral("ONR"), f.onr);
    }
    if (!f.suche.isEmpty()) {
        sql += QStringLiteral(" and (NOTIZ like :SUCHMUSTER escape '\\' or BETREFF containing :SUCHE)");
        a.params.insert(QStringLiteral("SUCHMUSTER"), CrmUeberblick::SuchMuster(f.suche));
        a.params.insert(QStringLiteral("SUCHE"), f.suche);
    }
    a.sql = sql + QStringLiteral(" order by BETREFF");
    return a;
}

QString CrmVorlagen::LoeschFrage(const QString& betreff, int anzDoc)
{
    return QStringLiteral("Vorlage \"%1\"").arg(betreff)
        + (anzDoc > 0 ? QStringLiteral(" (inkl. zugeordneter Dokumente) wirklich löschen?") : QStringLiteral(" wirklich löschen?"));
}

void CrmVorlagen::Loeschen(Database& db, int vorlageId, const QString& nachweisPfad)
{
    const int anzDoc = db.scalar(QStringLiteral("select ANZ_DOC from VORGANG where ID = :ID and ISVORLAGE = 1"), {{QStringLiteral("ID"), vorlageId}}).toInt();
    db.execute(QStringLiteral("delete from VORGANG where ID = :ID and ISVORLAGE = 1"), {{QStringLiteral("ID"), vorlageId}});
    const QString ordner = CrmListenBefehle::dokumentOrdner(nachweisPfad, CrmVars::Vorgang, vorlageId);
    if (anzDoc > 0 && QDir(ordner).exists())
        TVarsRoutines::DeleteToRecycleBin(QDir::cleanPath(ordner));
}

int CrmVorlagen::VorgangAusVorlage(Database& db, int vorlageId, const QDateTime& beginn, const QDateTime& jetzt, int mitarbeiterId,
                                   const QString& nachweisPfad)
{
    if (db.scalar(QStringLiteral("select count(*) from VORGANG where ID = :ID and ISVORLAGE = 1"), {{QStringLiteral("ID"), vorlageId}}).toInt() == 0)
        return -1;
    const QVariant start = db.scalar(QStringLiteral("select STARTDATUM from VORGANG where ID = :ID"), {{QStringLiteral("ID"), vorlageId}});
    const int neu = int(db.genId(QStringLiteral("VORGANG_ID_GEN")));
    const QDateTime vorlageStart = start.toDateTime();
    SqlParams ersetzen{{QStringLiteral("ID"), neu},
                       {QStringLiteral("STARTDATUM"), beginn},
                       {QStringLiteral("ENDDATUM"), beginn.addDays(1)},
                       {QStringLiteral("STATUS"), 0},
                       {QStringLiteral("ISVORLAGE"), 0},
                       {QStringLiteral("ONR"), 0},
                       {QStringLiteral("ERFASST"), jetzt},
                       {QStringLiteral("ERFASST_ID"), mitarbeiterId},
                       {QStringLiteral("IDM1"), mitarbeiterId},
                       {QStringLiteral("ENDET"), QStringLiteral("N")}};
    // The reminder keeps its distance to the start instead of falling due at once.
    const QVariant erinnerung = db.scalar(QStringLiteral("select ERINNERUNG from VORGANG where ID = :ID"), {{QStringLiteral("ID"), vorlageId}});
    if (!start.isNull() && start.isValid())
        ersetzen.insert(QStringLiteral("ERINNERUNG"), verschoben(erinnerung, vorlageStart.secsTo(beginn)));
    zeileKopieren(db, QStringLiteral("VORGANG"), QStringLiteral("ID"), vorlageId, ersetzen);
    CopyVorlageAktivitaeten(db, vorlageId, neu, vorlageStart, jetzt, mitarbeiterId);
    if (db.scalar(QStringLiteral("select ANZ_DOC from VORGANG where ID = :ID"), {{QStringLiteral("ID"), neu}}).toInt() > 0)
        DokumenteKopieren(nachweisPfad, vorlageId, neu);
    return neu;
}

int CrmVorlagen::CopyVorlageAktivitaeten(Database& db, int vorlageId, int neuId, const QDateTime& vorlageStart, const QDateTime& jetzt,
                                         int mitarbeiterId)
{
    const QDateTime heute(jetzt.date(), QTime(0, 0));
    const qint64 verschiebung = vorlageStart.isValid() ? vorlageStart.secsTo(heute) : 0;
    struct Art {
        const char* tabelle;
        const char* schluessel;
        const char* generator;
        QStringList daten;
    };
    const Art arten[] = {{"ANRUF", "ID", "ANRUF_ID_GEN", {QStringLiteral("DATUM"), QStringLiteral("ERINNERUNG")}},
                         {"AUFGABE", "ID", "AUFGABE_ID_GEN", {QStringLiteral("BEGINNT_AM"), QStringLiteral("ENDET_AM"), QStringLiteral("ERINNERUNG")}},
                         {"TERMINE_CRM", "NR", "TERMINE_CRM_ID_GEN",
                          {QStringLiteral("BEGINNT_AM"), QStringLiteral("ENDET_AM"), QStringLiteral("ERINNERUNG")}}};
    int anzahl = 0;
    for (const Art& art : arten) {
        const QString tabelle = QString::fromLatin1(art.tabelle), schluessel = QString::fromLatin1(art.schluessel);
        const QString datenListe = art.daten.join(u',');
        Query q(db, QStringLiteral("select %1, %2 from %3 where VORGANG_ID = :V order by %1").arg(schluessel, datenListe, tabelle));
        q.bind(QStringLiteral("V"), vorlageId);
        q.exec();
        QList<SqlParams> kopien;
        QList<int> quellen;
        while (q.next()) {
            SqlParams e{{schluessel, int(db.genId(QString::fromLatin1(art.generator)))},
                        {QStringLiteral("ISVORLAGE"), 0},
                        {QStringLiteral("STATUS"), 0},
                        {QStringLiteral("ERFASST"), jetzt},
                        {QStringLiteral("ERFASST_ID"), mitarbeiterId},
                        {QStringLiteral("IDM1"), mitarbeiterId},
                        {QStringLiteral("VORGANG_ID"), neuId}};
            for (const QString& d : art.daten)
                e.insert(d, verschoben(q.value(d), verschiebung));
            quellen << q.value(0).toInt();
            kopien << e;
        }
        q.close();
        for (int i = 0; i < quellen.size(); ++i)
            zeileKopieren(db, tabelle, schluessel, quellen[i], kopien[i]);
        anzahl += int(quellen.size());
    }
    return anzahl;
}

int CrmVorlagen::DokumenteKopieren(const QString& nachweisPfad, int vorlageId, int neuId)
{
    const QDir quelle(CrmListenBefehle::dokumentOrdner(nachweisPfad, CrmVars::Vorgang, vorlageId));
    if (!quelle.exists())
        return 0;
    const QString ziel = CrmListenBefehle::dokumentOrdner(nachweisPfad, CrmVars::Vorgang, neuId);
    QDir().mkpath(ziel);
    int n = 0;
    for (const QFileInfo& f : quelle.entryInfoList(QDir::Files))
        n += QFile::copy(f.absoluteFilePath(), QDir(ziel).filePath(f.fileName())) ? 1 : 0;
    return n;
}

}
