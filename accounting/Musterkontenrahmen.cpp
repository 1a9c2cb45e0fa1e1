#include "accounting/Musterkontenrahmen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

#include <QSet>

namespace domv {

namespace {

const QStringList kNullen = {QStringLiteral("KBRUTTO"), QStringLiteral("OPBETRAG"), QStringLiteral("KWBRUTTO"),
                             QStringLiteral("KWBRUTTOALT"), QStringLiteral("KBRUTTOWJ")};

const QString kLieferumfang = QStringLiteral("Der Musterkontenrahmen \"%1\" ist im Lieferumfang von Domvira vorhanden und kann nicht %2.");

// Copies one row by column name into the appended row of ziel; balances zero, active.
void kopieren(Dataset& quelle, int row, Dataset& ziel, int onr)
{
    ziel.append();
    for (const QString& feld : ziel.fieldNames())
        if (quelle.hasField(feld))
            ziel.setValue(feld, quelle.value(row, feld));
    ziel.setValue(QStringLiteral("ONR"), onr);
    for (const QString& feld : kNullen)
        ziel.setValue(feld, 0);
    ziel.setValue(QStringLiteral("INAKTIV"), QStringLiteral("N"));
    ziel.post();
}

}

const QString Musterkontenrahmen::kMsgKeinMuster = QStringLiteral(
    "Auswahl nicht möglich. Noch kein Musterkontenrahmen gespeichert. Ein Musterkontenrahmen eines bestehenden Hauses kann unter "
    "Verwaltung-Konten-Speichern abgespeichert werden.");
const QString Musterkontenrahmen::kMsgUmbenennenOhneName =
    QStringLiteral("Der Musterkontenrahmen konnte nicht umbenannt werden, da Sie keinen Namen eingegeben haben.");
const QString Musterkontenrahmen::kMsgSpeichernHinweis = QStringLiteral(
    "Wenn Sie diesen Kontenrahmen als neuen Musterkontenrahmen  speichern wollen, dann wählen Sie jetzt \"OK\" und geben "
    "anschließend den Namen für den neuen Musterkontenrahmen ein. Ansonsten wählen Sie \"Abbrechen\".");
const QString Musterkontenrahmen::kMsgSpeichernOhneName =
    QStringLiteral("Der neue Musterkontenrahmen kann nicht angelegt werden. Sie haben keinen Namen angegeben.");
const QString Musterkontenrahmen::kMsgImportFrage = QStringLiteral(
    "Sie können Konten aus einem Musterkontenrahmen in diesen Kontenrahmen übernehmen. Bestehende Konten werden dabei nicht "
    "überschrieben.\nWollen Sie jetzt einen Musterkontenrahmen auswählen und daraus Konten übernehmen?");
const QString Musterkontenrahmen::kMsgImportHinweis = QStringLiteral(
    "Wählen Sie anschließend aus der Liste der Musterkontenrahmen den gewünschten Kontenrahmen, aus dem Sie Konten übernehmen "
    "wollen und klicken Sie auf \"OK\".");
const QString Musterkontenrahmen::kMsgKeineImportiert = QStringLiteral("Es wurden keine Konten importiert.");

QString Musterkontenrahmen::umbenennenVerweigertText(const QString& name) { return kLieferumfang.arg(name, QStringLiteral("umbenannt werden")); }

QString Musterkontenrahmen::loeschenVerweigertText(const QString& name) { return kLieferumfang.arg(name, QStringLiteral("gelöscht werden")); }

QString Musterkontenrahmen::loeschenFrage(const QString& name)
{
    return QStringLiteral("Sind Sie sicher, daß Sie den Musterkontenrahmen \"%1\" löschen wollen?").arg(name);
}

QString Musterkontenrahmen::gespeichertText(const QString& name)
{
    return QStringLiteral("Der Kontenrahmen wurde als Musterkontenrahmen \"%1\" gespeichert. Sie können diesen Kontenrahmen "
                          "übernehmen, wenn Sie ein neues Haus anlegen oder für ein anderes Haus einen Musterkontenrahmen importieren.")
        .arg(name);
}

QString Musterkontenrahmen::importiertText(int anzahl)
{
    return anzahl == 1 ? QStringLiteral("Es wurde 1 Konto importiert.") : QStringLiteral("Es wurden %1 Konten importiert.").arg(anzahl);
}

Musterkontenrahmen::Musterkontenrahmen(Database& db)
    : m_db(db)
{
}

QList<Musterkontenrahmen::Eintrag> Musterkontenrahmen::liste(int land)
{
    QList<Eintrag> l;
    Query q(m_db, QStringLiteral("select MKRNR, NAME from MUSTERKR where LAND = :LAND order by MKRNR"));
    q.bind(QStringLiteral("LAND"), land);
    q.exec();
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString()});
    return l;
}

QString Musterkontenrahmen::name(int mkrnr)
{
    return m_db.scalar(QStringLiteral("select NAME from MUSTERKR where MKRNR = :M"), {{QStringLiteral("M"), mkrnr}}).toString();
}

bool Musterkontenrahmen::umbenennen(int mkrnr, const QString& name)
{
    if (mitgeliefert(mkrnr) || name.trimmed().isEmpty())
        return false;
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update MUSTERKR set NAME = :N where MKRNR = :M"), {{QStringLiteral("N"), name}, {QStringLiteral("M"), mkrnr}});
    uow.commit();
    return true;
}

bool Musterkontenrahmen::loeschen(int mkrnr)
{
    if (mitgeliefert(mkrnr))
        return false;
    const SqlParams p{{QStringLiteral("M"), mkrnr}};
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from STAMMKTO where ONR = :M"), p);
    m_db.execute(QStringLiteral("delete from BUSCHLU where MKRNR = :M and ONR is null"), p);
    m_db.execute(QStringLiteral("delete from EUSCHLU where MKRNR = :M and ONR is null"), p);
    m_db.execute(QStringLiteral("delete from MUSTERKR where MKRNR = :M"), p);
    uow.commit();
    return true;
}

int Musterkontenrahmen::speichern(TDM_2& dm2, int onr, const QString& name, int land)
{
    UnitOfWork uow(m_db);
    // Numbers 1 to 11 belong to the shipped templates; a number in use (a
    // template written by hand) is skipped.
    const QString gen = QStringLiteral("MUSTERKR_MKRNR_GEN");
    int mkrnr = int(m_db.genId(gen, 1));
    if (mkrnr <= 11)
        mkrnr = int(m_db.genId(gen, 12 - mkrnr));
    while (m_db.scalar(QStringLiteral("select count(*) from MUSTERKR where MKRNR = :M"), {{QStringLiteral("M"), mkrnr}}).toInt() > 0)
        mkrnr = int(m_db.genId(gen, 1));
    m_db.execute(QStringLiteral("insert into MUSTERKR (MKRNR, NAME, INTNR2, LAND) values (:M, :N, null, :L)"),
                 {{QStringLiteral("M"), mkrnr}, {QStringLiteral("N"), name}, {QStringLiteral("L"), land}});
    Dataset ziel(m_db, QStringLiteral("StammKtoIBDataset"), QStringLiteral("select * from STAMMKTO where ONR = -1"),
                 QStringLiteral("STAMMKTO"));
    ziel.open();
    Dataset quelle(m_db, QStringLiteral("KontenIBDataSet"),
                   QStringLiteral("select * from KONTEN where ONR = :IONR and (KKLASSE = 1 or KKLASSE = 19 or KKLASSE = 24 or "
                                  "KKLASSE = 27) order by KNR"));
    quelle.setParam(QStringLiteral("IONR"), onr);
    quelle.open();
    for (int row = 0; row < quelle.recordCount(); ++row)
        kopieren(quelle, row, ziel, mkrnr);
    quelle.close();
    ziel.close();
    dm2.CreateStandardUschlu(mkrnr, true);
    uow.commit();
    return mkrnr;
}

int Musterkontenrahmen::importieren(int onr, int mkrnr, int seite)
{
    // The side filter is one of fixed texts.
    QString sql = QStringLiteral("select * from STAMMKTO where ONR = :IONR and not (KNR in (select KNR from KONTEN where ONR = :INR)) ");
    if (seite == 0)
        sql += QStringLiteral("and ((KBEW = 'J') or (KBEW is null)) ");
    else if (seite == 1)
        sql += QStringLiteral("and ((KBEW = 'N') or (KBEW is null)) ");
    sql += QStringLiteral("and KNR < 100000 order by KNR");

    UnitOfWork uow(m_db);
    Dataset quelle(m_db, QStringLiteral("StammKtoIBDataset"), sql);
    quelle.setParam(QStringLiteral("IONR"), mkrnr);
    quelle.setParam(QStringLiteral("INR"), onr);
    quelle.open();
    Dataset ziel(m_db, QStringLiteral("KontenIBDataSet"), QStringLiteral("select * from KONTEN where ONR = -1"), QStringLiteral("KONTEN"));
    ziel.open();
    QSet<int> schluessel;
    const int anzahl = quelle.recordCount();
    for (int row = 0; row < anzahl; ++row) {
        kopieren(quelle, row, ziel, onr);
        const QVariant k = quelle.value(row, QStringLiteral("KUSCHLNR1"));
        if (!k.isNull() && k.toInt() >= 1 && k.toInt() <= 99)
            schluessel.insert(k.toInt());
    }
    ziel.close();
    quelle.close();
    // A key the house does not use yet ("Frei") takes the template's definition.
    for (int nr : std::as_const(schluessel)) {
        const bool b = nr < 50;
        Query v(m_db, b ? QStringLiteral("select BEZ, EINHEIT, WEG, ZAEHLER, ART, ZSUMME from BUSCHLU where MKRNR = :M and NR = :NR")
                        : QStringLiteral("select BEZ, EINHEIT, WEG, ZAEHLER, ART, ZSUMME from EUSCHLU where MKRNR = :M and NR = :NR"));
        v.bind(QStringLiteral("M"), mkrnr);
        v.bind(QStringLiteral("NR"), nr);
        v.exec();
        if (!v.next())
            continue;
        const auto jn = [](const QVariant& x) { return x.toString() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"); };
        const SqlParams p{{QStringLiteral("ONR"), onr},
                          {QStringLiteral("NR"), nr},
                          {QStringLiteral("BEZ"), v.value(0).toString().left(15)},
                          {QStringLiteral("EINHEIT"), v.value(1).toString().left(5)},
                          {QStringLiteral("WEG"), jn(v.value(2))},
                          {QStringLiteral("ZAEHLER"), jn(v.value(3))},
                          {QStringLiteral("ART"), v.value(4)},
                          {QStringLiteral("ZSUMME"), v.value(5)}};
        v.close();
        m_db.execute(b ? QStringLiteral("update BUSCHLU set BEZ = :BEZ, EINHEIT = :EINHEIT, WEG = :WEG, ZAEHLER = :ZAEHLER, ART = :ART, "
                                        "ZSUMME = :ZSUMME where ONR = :ONR and NR = :NR and BEZ = 'Frei'")
                       : QStringLiteral("update EUSCHLU set BEZ = :BEZ, EINHEIT = :EINHEIT, WEG = :WEG, ZAEHLER = :ZAEHLER, ART = :ART, "
                                        "ZSUMME = :ZSUMME where ONR = :ONR and NR = :NR and BEZ = 'Frei'"),
                     p);
    }
    if (anzahl > 0)
        m_db.execute(QStringLiteral("execute procedure KONTOSTAENDE_AKTUALISIERENOBJ(:ONR)"), {{QStringLiteral("ONR"), onr}});
    uow.commit();
    return anzahl;
}

}
