#include "crm/CrmListenBefehle.h"
#include "crm/CrmErinnerungen.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"

#include <QDir>
#include <QStringList>

namespace domv {

namespace {

// Generator and start/end columns of the kinds that can be copied.
struct KopieArt {
    const char* generator;
    const char* beginn;
    const char* ende;
};

bool kopieArt(int typ, KopieArt& k)
{
    switch (typ) {
    case CrmVars::Aufgabe: k = {"AUFGABE_ID_GEN", "BEGINNT_AM", "ENDET_AM"}; return true;
    case CrmVars::Termin: k = {"TERMINE_CRM_ID_GEN", "BEGINNT_AM", "ENDET_AM"}; return true;
    case CrmVars::Vorgang: k = {"VORGANG_ID_GEN", "STARTDATUM", "ENDDATUM"}; return true;
    default: return false;
    }
}

// "update <table> set <assignment> where <key> = :ID" for a kind; the assignment is constant text.
bool aendern(Database& db, int typ, int id, const QString& zuweisung, SqlParams params, int* geaendert = nullptr)
{
    CrmUeberblick::Art art;
    if (!CrmUeberblick::artVonTyp(typ, art))
        return false;
    params.insert(QStringLiteral("ID"), id);
    const int n = db.execute(QStringLiteral("update %1 set %2 where %3 = :ID").arg(art.tabelle, zuweisung, art.schluessel), params);
    if (geaendert)
        *geaendert = n;
    return true;
}

}

QString CrmListenBefehle::artName(int typ, int anzDoc)
{
    CrmUeberblick::Art art;
    if (!CrmUeberblick::artVonTyp(typ, art))
        return {};
    if ((typ == CrmVars::Aufgabe || typ == CrmVars::Vorgang) && anzDoc >= 1)
        return art.name + QStringLiteral(" (inkl. %1 zugeordnete Dokumente)").arg(anzDoc);
    return art.name;
}

QString CrmListenBefehle::loeschFrage(int typ, int anzDoc, const QString& betreff)
{
    return artName(typ, anzDoc) + QStringLiteral(" \"") + betreff + QStringLiteral("\" wirklich löschen?");
}

bool CrmListenBefehle::loeschen(Database& db, int typ, int id)
{
    CrmUeberblick::Art art;
    if (!CrmUeberblick::artVonTyp(typ, art))
        return false;
    db.execute(QStringLiteral("delete from %1 where %2 = :ID").arg(art.tabelle, art.schluessel), {{QStringLiteral("ID"), id}});
    return true;
}

int CrmListenBefehle::erledigtUmschalten(Database& db, int typ, int id)
{
    CrmUeberblick::Art art;
    if (!CrmUeberblick::artVonTyp(typ, art))
        return CrmVars::kErledigt;
    const QVariant s = db.scalar(QStringLiteral("select STATUS from %1 where %2 = :ID").arg(art.tabelle, art.schluessel),
                                 {{QStringLiteral("ID"), id}});
    const int neu = (s.isNull() || s.toInt() == CrmVars::kErledigt) ? 0 : CrmVars::kErledigt;
    aendern(db, typ, id, QStringLiteral("STATUS = :S"), {{QStringLiteral("S"), neu}});
    return neu;
}

bool CrmListenBefehle::prioritaetSetzen(Database& db, int typ, int id, int prioritaet)
{
    return aendern(db, typ, id, QStringLiteral("PRIORITAET = :P"), {{QStringLiteral("P"), prioritaet}});
}

bool CrmListenBefehle::kategorieSetzen(Database& db, int typ, int id, int kategorieId)
{
    return aendern(db, typ, id, QStringLiteral("KATEGORIE_ID = :K"), {{QStringLiteral("K"), kategorieId}});
}

int CrmListenBefehle::kopieren(Database& db, int typ, int id, const QDateTime& jetzt)
{
    CrmUeberblick::Art art;
    KopieArt k;
    if (!CrmUeberblick::artVonTyp(typ, art) || !kopieArt(typ, k))
        return -1;
    Query q(db, QStringLiteral("select * from %1 where %2 = :ID").arg(art.tabelle, art.schluessel));
    q.bind(QStringLiteral("ID"), id);
    q.exec();
    if (!q.next())
        return -1;
    const int neu = int(db.genId(QString::fromLatin1(k.generator)));
    const QDateTime beginn(jetzt.date(), QTime(jetzt.time().hour(), 0));
    QStringList spalten, werte;
    SqlParams params;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString name = q.columnName(i);
        QVariant wert = q.value(i);
        if (name == art.schluessel)
            wert = neu;
        else if (name == QLatin1String(k.beginn))
            wert = beginn;
        else if (name == QLatin1String(k.ende))
            wert = beginn.addSecs(60 * 60);
        else if (name == QLatin1String("STATUS"))
            wert = 0;
        else if (name == QLatin1String("ANZ_DOC") && typ != CrmVars::Termin)
            wert = 0;
        else if (name == QLatin1String("ISVORLAGE") && typ == CrmVars::Termin)
            wert = 0;
        const QString p = QStringLiteral("P%1").arg(i);
        spalten << name;
        werte << u':' + p;
        params.insert(p, wert);
    }
    q.close();
    db.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(art.tabelle, spalten.join(u','), werte.join(u',')), params);
    return neu;
}

QString CrmListenBefehle::dokumentOrdner(const QString& nachweisPfad, int typ, int id)
{
    QString wurzel = nachweisPfad;
    if (!wurzel.isEmpty() && !wurzel.endsWith(u'/') && !wurzel.endsWith(u'\\'))
        wurzel += u'/';
    wurzel += typ == CrmVars::Vorgang ? QStringLiteral("Dokumente_Vorgaenge/") : QStringLiteral("Dokumente_Aufgaben/");
    return QDir::cleanPath(wurzel + QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'))) + u'/';
}

QStringList CrmListenBefehle::dokumentOrdnerMit(Database& db, const QString& nachweisPfad, int typ, int id)
{
    QStringList ordner;
    if (typ != CrmVars::Aufgabe && typ != CrmVars::Vorgang)
        return ordner;
    ordner << dokumentOrdner(nachweisPfad, typ, id);
    if (typ == CrmVars::Vorgang) {
        Query q(db, QStringLiteral("select ID from AUFGABE where VORGANG_ID = :ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        while (q.next())
            ordner << dokumentOrdner(nachweisPfad, CrmVars::Aufgabe, q.value(0).toInt());
    }
    return ordner;
}

bool CrmListenBefehle::erinnerungSchliessen(Database& db, int typ, int id)
{
    int n = 0;
    return aendern(db, typ, id, QStringLiteral("ERINNERUNG = null"), {}, &n) && n > 0;
}

bool CrmListenBefehle::erneutErinnern(Database& db, int typ, int id, int k, const QDateTime& jetzt)
{
    if (k < 0 || k >= CrmErinnerungen::kAnzahlIntervalle)
        return false;
    int n = 0;
    return aendern(db, typ, id, QStringLiteral("ERINNERUNG = :E, ERINNERUNG_IN = :K"),
                   {{QStringLiteral("E"), CrmErinnerungen::nachIntervall(k, jetzt)}, {QStringLiteral("K"), k}}, &n)
        && n > 0;
}

}
