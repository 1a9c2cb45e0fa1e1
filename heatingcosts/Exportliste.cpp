#include "heatingcosts/Exportliste.h"

#include "core/FileWrite.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/Win1252.h"
#include "heatingcosts/ArgeDatei.h"

#include <QFile>

namespace domv::Exportliste {

namespace {
const QString kIst = QStringLiteral("IST");

QStringList zeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray& z : f.readAll().split('\n')) {
        QByteArray zeile = z;
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        out << win1252::decode(zeile);
    }
    if (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}
}

QString initstatDatei()
{
    return UserDatenPfad + QStringLiteral("INITSTAT.INI");
}

QString initstat()
{
    return IniFile(initstatDatei()).readString(QStringLiteral("INITSTAT"), kIst, QStringLiteral("ERROR"));
}

void initstatGelesen()
{
    IniFile ini(initstatDatei());
    ini.writeString(QStringLiteral("INITSTAT"), kIst, QStringLiteral("OLD"));
}

QString datastat()
{
    return IniFile(initstatDatei()).readString(QStringLiteral("DATASTAT"), kIst, QStringLiteral("ERROR"));
}

void setDatastat(const QString& wert)
{
    IniFile ini(initstatDatei());
    ini.writeString(QStringLiteral("DATASTAT"), kIst, wert);
}

bool hatASaetze(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from RDB$DATABASE where exists (select 1 from SET_A)")).toInt() > 0;
}

QString eintragText(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort)
{
    return QStringLiteral("%1 -> %2  %3   %4").arg(onr, 3, 10, QChar(u'0')).arg(obez, ostrasse, oplzort);
}

QString kopfzeile(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort)
{
    return QString::number(onr) + QStringLiteral(" -> ") + obez + QStringLiteral(", ") + ostrasse + QStringLiteral(", ") + oplzort;
}

int hausNr(const QString& text)
{
    return text.section(u' ', 0, 0).toInt();
}

QStringList haeuser(Database& db)
{
    // Only the houses the logged-in user may see, as everywhere else in the program.
    Dataset q(db, QStringLiteral("VXObjekteIBQuery"),
              QStringLiteral("select O.ONR, O.OBEZ, O.OSTRASSE, O.OPLZORT from OBJEKTE O "
                             "where exists (select 1 from SET_A A where A.ONR = O.ONR) "
                             "and (:ALLE = 1 or O.VERWNR = :VERWNR) order by O.ONR"));
    q.setParam(QStringLiteral("ALLE"), Vars ? Vars->AlleObjekte : 1);
    q.setParam(QStringLiteral("VERWNR"), Vars ? Vars->AktVerwNr : 0);
    q.open();
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << eintragText(q.value(r, QStringLiteral("ONR")).toInt(), q.text(r, QStringLiteral("OBEZ")),
                           q.text(r, QStringLiteral("OSTRASSE")), q.text(r, QStringLiteral("OPLZORT")));
    return out;
}

std::optional<std::pair<QDate, QDate>> abrechnungszeitraum(Database& db, int onr)
{
    Dataset q(db, QStringLiteral("VXSelectedObjIBQuery"),
              QStringLiteral("select OBEZ, OSTRASSE, OPLZORT, BSONST, HKVON, HKBIS, BKVON, BKBIS, EXTHEIZART "
                             "from OBJEKTE where ONR = :ONR"));
    q.setParam(QStringLiteral("ONR"), onr);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const QDate nichtVon(1900, 1, 1), nichtBis(1900, 12, 31);
    const QDate hv = q.value(QStringLiteral("HKVON")).toDate(), hb = q.value(QStringLiteral("HKBIS")).toDate();
    const QDate bv = q.value(QStringLiteral("BKVON")).toDate(), bb = q.value(QStringLiteral("BKBIS")).toDate();
    auto gesetzt = [&](const QDate& v, const QDate& b) { return v.isValid() && b.isValid() && v != nichtVon && b != nichtBis; };
    if (q.text(QStringLiteral("BSONST")).trimmed() == QStringLiteral("1")) {
        if (gesetzt(bv, bb))
            return std::pair{bv, bb};
        return std::nullopt;
    }
    if (gesetzt(hv, hb))
        return std::pair{hv, hb};
    if (bv.isValid() && bb.isValid() && (!hv.isValid() || hv == nichtVon) && (!hb.isValid() || hb == nichtBis))
        return std::pair{bv, bb};
    return std::nullopt;
}

bool fertigFuerZeitraum(Database& db, int onr)
{
    const auto z = abrechnungszeitraum(db, onr);
    if (!z)
        return false;
    return db.scalar(QStringLiteral("select count(*) from SET_B where ONR = :ONR and ABRVON = :VON and ABRBIS = :BIS"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("VON"), z->first}, {QStringLiteral("BIS"), z->second}})
               .toInt()
        > 0;
}

QList<Eintrag> gespeichert(const QString& ordner)
{
    const QStringList texte = zeilen(ordner + QStringLiteral("liDst.vmo"));
    const QStringList marken = zeilen(ordner + QStringLiteral("liDst.cek"));
    QList<Eintrag> out;
    for (int i = 0; i < texte.size(); ++i)
        out.append({texte[i], i < marken.size() && marken[i].trimmed() == QStringLiteral("1")});
    return out;
}

bool speichern(const QString& ordner, const QList<Eintrag>& liste, QString* fehler)
{
    QStringList texte, marken;
    for (const Eintrag& e : liste) {
        texte << e.text;
        marken << (e.fertig ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return FileWrite::replaceFile(ordner + QStringLiteral("liDst.vmo"), ArgeDatei::inhalt(texte), fehler)
        && FileWrite::replaceFile(ordner + QStringLiteral("liDst.cek"), ArgeDatei::inhalt(marken), fehler);
}

QList<Eintrag> wiederherstellen(Database& db, QStringList& quelle, const QList<Eintrag>& gespeichert)
{
    QList<Eintrag> ziel;
    for (const Eintrag& e : gespeichert) {
        const int i = quelle.indexOf(e.text);
        if (i < 0)
            continue; // a house renamed or without A records: dropped with its mark
        quelle.removeAt(i);
        ziel.append({e.text, e.fertig && fertigFuerZeitraum(db, hausNr(e.text))});
    }
    std::sort(ziel.begin(), ziel.end(), [](const Eintrag& a, const Eintrag& b) { return a.text < b.text; });
    return ziel;
}

}
