#include "masterdata/EigentuemerListe.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

namespace domv::EigentuemerListe {

namespace {
const QString kHaltung = QStringLiteral(
    "(e.EIGNR = EIGADR.EIGNR or e.EIGNR2 = EIGADR.EIGNR or e.EIGNR3 = EIGADR.EIGNR or e.EIGNR4 = EIGADR.EIGNR "
    "or e.EIGNR5 = EIGADR.EIGNR)");

bool objektFilter(const Filter& f)
{
    return f.auswahl == Objekt;
}
}

QString select(const Filter& f)
{
    QString sql = QStringLiteral("select * from EIGADR where EIGNR <> -1");
    if (objektFilter(f)) {
        if (f.objektArt == 0) {
            sql += QStringLiteral(" and EIGNR = (select o.EIGNR from OBJEKTE o where o.ONR = :ONR)");
        } else {
            sql += QStringLiteral(" and exists (select 1 from EIGENTUEMER e where e.ONR = :ONR and ") + kHaltung;
            if (f.zeitraum == Aktuelle)
                sql += QStringLiteral(" and mod(e.KNR - 200000, 100) = 0");
            else if (f.zeitraum == Fruehere)
                sql += QStringLiteral(" and mod(e.KNR - 200000, 100) <> 0");
            sql += u')';
        }
    } else if (f.auswahl == OhneObjekt) {
        sql += QStringLiteral(" and not exists (select 1 from EIGENTUEMER e where e.EIGNR = EIGADR.EIGNR)");
    }
    // CONTAINING compares without case and without wildcards: "50%" finds 50%.
    if (!f.suche.isEmpty())
        sql += QStringLiteral(" and (ENAME containing :SUCHE or EVNAME containing :SUCHE or ENAME2 containing :SUCHE "
                              "or EVNAME2 containing :SUCHE or EPLZORT containing :SUCHE)");
    sql += QStringLiteral("\norder by ENAME");
    return sql;
}

SqlParams parameter(const Filter& f)
{
    SqlParams p;
    if (objektFilter(f))
        p.insert(QStringLiteral("ONR"), f.onr);
    if (!f.suche.isEmpty())
        p.insert(QStringLiteral("SUCHE"), f.suche);
    return p;
}

QString loeschSperre(Database& db, int eignr)
{
    Query q(db, QStringLiteral("select first 1 e.ONR, e.KNR from EIGENTUEMER e where e.EIGNR = :N or e.EIGNR2 = :N "
                               "or e.EIGNR3 = :N or e.EIGNR4 = :N or e.EIGNR5 = :N order by e.ONR, e.KNR"));
    q.bind(QStringLiteral("N"), eignr);
    q.exec();
    if (q.next())
        return QStringLiteral("Eigentümer kann nicht gelöscht werden, da er noch dem Haus ") + q.value(0).toString()
            + QStringLiteral(", Wohnung ") + TVars::KNRToStr(q.value(1).toInt()) + QStringLiteral(" zugeordnet ist.");
    // No rule of the schema keeps a landlord's row; a house would name a person that is gone.
    if (db.scalar(QStringLiteral("select first 1 1 from OBJEKTE where EIGNR = :N"), {{QStringLiteral("N"), eignr}}).isValid())
        return kMsgNochZugeordnet;
    return {};
}

QString loeschFrage(const QString& name)
{
    return QStringLiteral("Möchten Sie den Eigentümer ") + name.trimmed() + QStringLiteral(" wirklich löschen?");
}

void loeschen(Database& db, int eignr)
{
    UnitOfWork uow(db);
    const SqlParams p{{QStringLiteral("N"), eignr}};
    db.execute(QStringLiteral("update OBJEKTE set VBR_NR1 = null where VBR_NR1 = :N"), p);
    db.execute(QStringLiteral("update OBJEKTE set VBR_NR2 = null where VBR_NR2 = :N"), p);
    db.execute(QStringLiteral("update OBJEKTE set VBR_NR3 = null where VBR_NR3 = :N"), p);
    db.execute(QStringLiteral("delete from EIGADR where EIGNR = :N"), p);
    uow.commit();
}

QStringList csvFelder()
{
    return {QStringLiteral("ENAME"),     QStringLiteral("EVNAME"),      QStringLiteral("ESTR"),      QStringLiteral("EPLZORT"),
            QStringLiteral("ENAME2"),    QStringLiteral("EVNAME2"),     QStringLiteral("ETEL1"),     QStringLiteral("ETEL2"),
            QStringLiteral("EHANDY"),    QStringLiteral("EFAX"),        QStringLiteral("EEMAIL"),    QStringLiteral("INTERNET"),
            QStringLiteral("EZUSATZ"),   QStringLiteral("EZUSATZ2"),    QStringLiteral("EBANK"),     QStringLiteral("EBLZ"),
            QStringLiteral("EKONTO"),    QStringLiteral("EKONTOINH"),   QStringLiteral("EANREDE"),   QStringLiteral("ETITEL"),
            QStringLiteral("EBRIEFAN"),  QStringLiteral("EANREDE2"),    QStringLiteral("ETITEL2"),   QStringLiteral("EBRIEFAN2"),
            QStringLiteral("ENOTIZ"),    QStringLiteral("EMAIL_JA"),    QStringLiteral("FAX_JA"),    QStringLiteral("EBIC"),
            QStringLiteral("EIBAN"),     QStringLiteral("DRUCKWAS"),    QStringLiteral("SEPA_MAN_NR"), QStringLiteral("SEPA_MAN_DAT"),
            QStringLiteral("SEPA_MAN_ART")};
}

QStringList csvUeberschriften()
{
    return {QStringLiteral("Name"),         QStringLiteral("Vorname"),     QStringLiteral("Straße"),     QStringLiteral("PLZ Ort"),
            QStringLiteral("Name 2"),       QStringLiteral("Vorname 2"),   QStringLiteral("Telefon"),    QStringLiteral("Telefon 2"),
            QStringLiteral("Handy"),        QStringLiteral("Fax"),         QStringLiteral("EMail"),      QStringLiteral("Internet"),
            QStringLiteral("Zusatz"),       QStringLiteral("Zusatz (2)"),  QStringLiteral("Bank"),       QStringLiteral("BLZ"),
            QStringLiteral("Konto"),        QStringLiteral("Kontoinhaber"), QStringLiteral("Anrede "),   QStringLiteral("Titel"),
            QStringLiteral("Briefanrede"),  QStringLiteral("Anrede 2"),    QStringLiteral("Titel 2"),    QStringLiteral("Briefanrede 2"),
            QStringLiteral("Notiz"),        QStringLiteral("EMAIL_JA"),    QStringLiteral("FAX_JA"),     QStringLiteral("EBIC"),
            QStringLiteral("EIBAN"),        QStringLiteral("DRUCKWAS"),    QStringLiteral("SEPA_MAN_NR"), QStringLiteral("SEPA_MAN_DAT"),
            QStringLiteral("SEPA_MAN_ART")};
}

void csvUeberschriftenSetzen(Dataset& ds)
{
    const QStringList felder = csvFelder(), texte = csvUeberschriften();
    for (int i = 0; i < felder.size(); ++i)
        ds.setCaption(felder[i], texte[i]);
}

}
