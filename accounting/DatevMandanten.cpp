#include "accounting/DatevMandanten.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <algorithm>

namespace domv {

const QString DatevMandanten::kMsgPflichtfelder = QStringLiteral("Geben Sie alle mit * gekennzeichneten Felder vollständig ein.");
const QString DatevMandanten::kMsgObjektZuordnen = QStringLiteral("Bitte ordnen Sie mindestens ein Objekt dem Mandanten zu.");
const QString DatevMandanten::kMsgAlleZugeordnet = QStringLiteral(
    "Sie können keinen neuen Mandanten anlegen, da bereits alle Objekte anderen Mandanten zugeordnet wurden. Bearbeiten "
    "Sie zuerst die anderen Mandanten (Objektzuordnung aufheben).");
const QString DatevMandanten::kMsgKeinObjekt = QStringLiteral(
    "DATEV-Export nicht möglich. Bearbeiten Sie den Mandanten und ordnen Sie ihm mindestens ein Objekt zu.");

namespace {
QString str(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QVariant oderNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }
}

DatevMandanten::Daten DatevMandanten::neu()
{
    Daten d;
    d.pfad = UserDatenPfad.isEmpty() ? QString() : pfadMitSchluss(UserDatenPfad);
    return d;
}

DatevMandanten::Daten DatevMandanten::lesen(Database& db, int nr)
{
    Daten d;
    Query q(db, QStringLiteral("select NR, NAME, ZUSATZ, STR, PLZORT, TEL, FAX, EMAIL, STEUERBERATER, BERATERNR, "
                               "MANDANTENNR, SACHBEARB, PFAD, OBJEKTE, ONRTEXT, DATEIFORMAT from DATEVMAN where NR=:NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return d;
    d.nr = q.value(0).toInt();
    d.name = str(q.value(1));
    d.zusatz = str(q.value(2));
    d.str = str(q.value(3));
    d.plzOrt = str(q.value(4));
    d.tel = str(q.value(5));
    d.fax = str(q.value(6));
    d.email = str(q.value(7));
    d.steuerberater = str(q.value(8));
    d.beraterNr = str(q.value(9));
    d.mandantenNr = str(q.value(10));
    d.sachbearb = str(q.value(11));
    d.pfad = str(q.value(12));
    d.objekte = str(q.value(13));
    d.onrText = str(q.value(14)) == QLatin1String("J");
    d.format = q.value(15).toInt() == 1 ? DatevMandant::Dateiformat::Uebergabedateien : DatevMandant::Dateiformat::DatevFormat;
    return d;
}

DatevMandanten::Hauslisten DatevMandanten::hauslisten(Database& db, const Daten& d, bool alleObjekte, int verwNr)
{
    QStringList andere;
    {
        Query q(db, QStringLiteral("select NR, OBJEKTE from DATEVMAN"));
        q.exec();
        while (q.next())
            if (q.value(0).toInt() != d.nr)
                andere << u';' + str(q.value(1)) + u';';
    }
    Hauslisten l;
    Query q(db, alleObjekte ? QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR<>0 order by ONR")
                            : QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR<>0 and VERWNR=:V order by ONR"));
    if (!alleObjekte)
        q.bind(QStringLiteral("V"), verwNr);
    q.exec();
    QList<QPair<int, QString>> eigene;
    while (q.next()) {
        const int onr = q.value(0).toInt();
        QString text = QStringLiteral("%1->").arg(onr, 3, 10, QLatin1Char('0')) + str(q.value(1));
        for (int i : {2, 3})
            if (!str(q.value(i)).isEmpty())
                text += QStringLiteral(", ") + str(q.value(i));
        const QString key = u';' + QString::number(onr) + u';';
        if (d.objekte.contains(key))
            eigene << qMakePair(onr, text);
        else if (std::none_of(andere.cbegin(), andere.cend(), [&key](const QString& o) { return o.contains(key); }))
            l.frei << text;
    }
    // The client's own houses in the order it keeps them.
    QStringList reihenfolge = d.objekte.split(u';', Qt::SkipEmptyParts);
    std::stable_sort(eigene.begin(), eigene.end(), [&reihenfolge](const auto& a, const auto& b) {
        return reihenfolge.indexOf(QString::number(a.first)) < reihenfolge.indexOf(QString::number(b.first));
    });
    for (const auto& e : eigene)
        l.zugeordnet << e.second;
    return l;
}

QString DatevMandanten::objekteText(const QStringList& zugeordnet)
{
    QStringList nummern;
    for (const QString& e : zugeordnet)
        nummern << QString::number(e.left(3).toInt());
    return u';' + nummern.join(u';') + u';';
}

QString DatevMandanten::pfadMitSchluss(const QString& pfad)
{
    const QString p = pfad.trimmed();
    return p.endsWith(u'/') ? p : p + u'/';
}

QString DatevMandanten::pruefen(const Daten& d, int anzahlFrei, int anzahlZugeordnet, Seite* seite)
{
    auto setze = [seite](Seite s) {
        if (seite)
            *seite = s;
    };
    setze(Seite::Keine);
    bool zahlOk1 = false, zahlOk2 = false;
    const int berater = d.beraterNr.trimmed().toInt(&zahlOk1);
    const int mandant = d.mandantenNr.trimmed().toInt(&zahlOk2);
    if (d.name.trimmed().isEmpty() || d.steuerberater.trimmed().isEmpty() || !zahlOk1 || !zahlOk2 || berater < 0
        || mandant < 0 || d.sachbearb.trimmed().isEmpty() || d.pfad.trimmed().isEmpty()) {
        setze(Seite::Daten);
        return kMsgPflichtfelder;
    }
    if (anzahlZugeordnet == 0) {
        setze(Seite::Objekte);
        return anzahlFrei > 0 ? kMsgObjektZuordnen : kMsgAlleZugeordnet;
    }
    return {};
}

int DatevMandanten::speichern(Database& db, Daten d)
{
    UnitOfWork uow(db);
    const bool neu = d.nr < 0;
    if (neu)
        d.nr = int(db.genId(QStringLiteral("DATEVMAN_NR_GEN")));
    const SqlParams p{{QStringLiteral("NR"), d.nr},
                      {QStringLiteral("NAME"), d.name.trimmed()},
                      {QStringLiteral("ZUSATZ"), oderNull(d.zusatz)},
                      {QStringLiteral("STR"), oderNull(d.str)},
                      {QStringLiteral("PLZORT"), oderNull(d.plzOrt)},
                      {QStringLiteral("TEL"), oderNull(d.tel)},
                      {QStringLiteral("FAX"), oderNull(d.fax)},
                      {QStringLiteral("EMAIL"), oderNull(d.email)},
                      {QStringLiteral("STEUERBERATER"), d.steuerberater.trimmed()},
                      {QStringLiteral("BERATERNR"), d.beraterNr.trimmed().toInt()},
                      {QStringLiteral("MANDANTENNR"), d.mandantenNr.trimmed().toInt()},
                      {QStringLiteral("SACHBEARB"), d.sachbearb.trimmed()},
                      {QStringLiteral("PFAD"), pfadMitSchluss(d.pfad)},
                      {QStringLiteral("OBJEKTE"), d.objekte},
                      {QStringLiteral("ONRTEXT"), d.onrText ? QStringLiteral("J") : QStringLiteral("N")},
                      {QStringLiteral("DATEIFORMAT"), int(d.format)}};
    if (neu)
        db.execute(QStringLiteral("insert into DATEVMAN (NR, NAME, ZUSATZ, STR, PLZORT, TEL, FAX, EMAIL, STEUERBERATER, "
                                  "BERATERNR, MANDANTENNR, SACHBEARB, PFAD, OBJEKTE, ONRTEXT, DATEIFORMAT, DATEVOBE, DATUMDRUCK, KENNWORT) "
                                  "values (:NR, :NAME, :ZUSATZ, :STR, :PLZORT, :TEL, :FAX, :EMAIL, :STEUERBERATER, :BERATERNR, "
                                  ":MANDANTENNR, :SACHBEARB, :PFAD, :OBJEKTE, :ONRTEXT, :DATEIFORMAT, 'J', 'N', 'N')"),
                   p);
    else
        db.execute(QStringLiteral("update DATEVMAN set NAME=:NAME, ZUSATZ=:ZUSATZ, STR=:STR, PLZORT=:PLZORT, TEL=:TEL, FAX=:FAX, "
                                  "EMAIL=:EMAIL, STEUERBERATER=:STEUERBERATER, BERATERNR=:BERATERNR, MANDANTENNR=:MANDANTENNR, "
                                  "SACHBEARB=:SACHBEARB, PFAD=:PFAD, OBJEKTE=:OBJEKTE, ONRTEXT=:ONRTEXT, DATEIFORMAT=:DATEIFORMAT "
                                  "where NR=:NR"),
                   p);
    uow.commit();
    return d.nr;
}

void DatevMandanten::loeschen(Database& db, int nr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from DATEVMAN where NR=:NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

}
