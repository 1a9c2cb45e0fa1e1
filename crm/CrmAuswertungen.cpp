#include "crm/CrmAuswertungen.h"

#include "core/DisplayFormat.h"
#include "core/db/Dataset.h"
#include "core/report/ReportData.h"
#include "crm/CrmVars.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace domv::CrmAuswertungen {

Bedingung kategorieBedingung(const QList<KategorieWahl>& liste, const QString& spalte)
{
    Bedingung b;
    QList<int> markiert, frei;
    for (const KategorieWahl& k : liste)
        (k.markiert ? markiert : frei) << k.id;
    if (frei.isEmpty() || markiert.isEmpty())
        return b; // all ticked; none ticked is refused before
    const bool liste_ = markiert.size() < liste.size() / 2;
    const QList<int>& ids = liste_ ? markiert : frei;
    QStringList namen;
    for (int i = 0; i < ids.size(); ++i) {
        const QString n = QStringLiteral("KAT%1").arg(i);
        namen << u':' + n;
        b.werte.insert(n, ids[i]);
    }
    b.sql = QStringLiteral(" and coalesce(") + spalte + QStringLiteral(", 0)") + (liste_ ? QStringLiteral(" in (") : QStringLiteral(" not in ("))
            + namen.join(QStringLiteral(", ")) + u')';
    return b;
}

namespace {

// The columns of each kind in the union's order.
const char* const kAufgabe =
    "select ID as ID, BETREFF, ONR, ENDET_AM as DATUM, VORGANG_ID, 1 as TYP, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
    "SERIE, ENR, BKNR, EKNR, 0 as ISVORGANG, ANZ_DOC, IDF1, IDF2, IDF3, IDF4, IDF5, "
    "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12, OBJ_INFO, ERFASST_ID, ZULETZT_ID, NOTIZ "
    "from AUFGABE where ISVORLAGE = 0";
const char* const kVorgang =
    "select ID as ID, BETREFF, ONR, ENDDATUM as DATUM, ID as VORGANG_ID, 32 as TYP, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
    "cast(null as integer) as SERIE, ENR, BKNR, EKNR, 1 as ISVORGANG, ANZ_DOC, IDF1, IDF2, IDF3, IDF4, IDF5, "
    "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12, OBJ_INFO, ERFASST_ID, ZULETZT_ID, NOTIZ "
    "from VORGANG where ISVORLAGE = 0 and ID <> -1";
const char* const kTermin =
    "select NR as ID, BETREFF, ONR, ENDET_AM as DATUM, VORGANG_ID, 16 as TYP, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
    "SERIE, ENR, BKNR, EKNR, 0 as ISVORGANG, 0 as ANZ_DOC, KKNR as IDF1, cast(null as integer) as IDF2, "
    "cast(null as integer) as IDF3, cast(null as integer) as IDF4, cast(null as integer) as IDF5, "
    "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12, OBJ_INFO, ERFASST_ID, ZULETZT_ID, NOTIZ "
    "from TERMINE_CRM where ISVORLAGE = 0";
const char* const kAnruf =
    "select ID as ID, BETREFF, ONR, DATUM as DATUM, VORGANG_ID, 4 as TYP, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
    "cast(null as integer) as SERIE, ENR, BKNR, EKNR, 0 as ISVORGANG, 0 as ANZ_DOC, KKNR as IDF1, cast(null as integer) as IDF2, "
    "cast(null as integer) as IDF3, cast(null as integer) as IDF4, cast(null as integer) as IDF5, "
    "IDM1, IDM2, IDM3, IDM4, IDM5, IDM6, IDM7, IDM8, IDM9, IDM10, IDM11, IDM12, OBJ_INFO, ERFASST_ID, ZULETZT_ID, NOTIZ "
    "from ANRUF where ISVORLAGE = 0";

const char* const kMitarbeiter =
    " and (IDM1 = :MID or IDM2 = :MID or IDM3 = :MID or IDM4 = :MID or IDM5 = :MID or IDM6 = :MID or IDM7 = :MID "
    "or IDM8 = :MID or IDM9 = :MID or IDM10 = :MID or IDM11 = :MID or IDM12 = :MID)";

QString teil(const char* select, const char* datum, const ListenWahl& w, const Bedingung& kat)
{
    QString s = QString::fromLatin1(select);
    if (w.mitarbeiter >= 0)
        s += QString::fromLatin1(kMitarbeiter);
    if (w.onr > 0)
        s += QStringLiteral(" and ONR = :ONR");
    if (w.status == 1)
        s += QStringLiteral(" and STATUS < 4");
    else if (w.status == 2)
        s += QStringLiteral(" and STATUS = 4");
    s += kat.sql;
    if (w.zeitraum.von)
        s += QStringLiteral(" and ") + QString::fromLatin1(datum) + QStringLiteral(" >= :VON");
    if (w.zeitraum.bis)
        s += QStringLiteral(" and ") + QString::fromLatin1(datum) + QStringLiteral(" < :BIS");
    return s;
}

// A whole day's end: the next day's start, compared with "<".
QDateTime tagesende(const QDate& d)
{
    return QDateTime(d.addDays(1), QTime(0, 0));
}

SqlParams zeitraumWerte(const Zeitraum& z)
{
    SqlParams p;
    if (z.von)
        p.insert(QStringLiteral("VON"), QDateTime(*z.von, QTime(0, 0)));
    if (z.bis)
        p.insert(QStringLiteral("BIS"), tagesende(*z.bis));
    return p;
}

QString typText(int typ)
{
    switch (typ) {
    case CrmVars::Aufgabe:
        return QStringLiteral("Aufgabe");
    case CrmVars::Vorgang:
        return QStringLiteral("Vorgang");
    case CrmVars::Termin:
        return QStringLiteral("Termin");
    case CrmVars::Anruf:
        return QStringLiteral("Anruf");
    default:
        return {};
    }
}

}

QString aktivitaetenSql(const ListenWahl& w)
{
    const Bedingung kat = kategorieBedingung(w.kategorien, QStringLiteral("KATEGORIE_ID"));
    QStringList teile;
    if (w.aufgaben)
        teile << teil(kAufgabe, "ENDET_AM", w, kat);
    if (w.vorgaenge)
        teile << teil(kVorgang, "ENDDATUM", w, kat);
    if (w.termine)
        teile << teil(kTermin, "ENDET_AM", w, kat);
    if (w.anrufe)
        teile << teil(kAnruf, "DATUM", w, kat);
    if (teile.isEmpty())
        return {};
    return teile.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 4");
}

std::shared_ptr<report::ReportRows> aktivitaeten(Database& db, const ListenWahl& w)
{
    QHash<int, QString> kategorien;
    {
        Query k(db, QStringLiteral("select ID, BEZEICHNUNG from KATEGORIE_CRM"));
        k.exec();
        while (k.next())
            kategorien.insert(k.value(0).toInt(), k.value(1).toString());
    }
    const QString sql = aktivitaetenSql(w);
    Query q(db, sql);
    SqlParams p = zeitraumWerte(w.zeitraum);
    const Bedingung kat = kategorieBedingung(w.kategorien, QStringLiteral("KATEGORIE_ID"));
    for (auto it = kat.werte.cbegin(); it != kat.werte.cend(); ++it)
        p.insert(it.key(), it.value());
    if (w.mitarbeiter >= 0)
        p.insert(QStringLiteral("MID"), w.mitarbeiter);
    if (w.onr > 0)
        p.insert(QStringLiteral("ONR"), w.onr);
    q.bind(p);
    q.exec();
    QStringList felder;
    for (int i = 0; i < q.columnCount(); ++i)
        felder << q.columnName(i);
    felder << QStringLiteral("TYP_TEXT") << QStringLiteral("STATUS_TEXT") << QStringLiteral("KATEGORIE") << QStringLiteral("OBJEKT");
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    const int typ = q.columnIndex(QStringLiteral("TYP"));
    const int status = q.columnIndex(QStringLiteral("STATUS"));
    const int kategorie = q.columnIndex(QStringLiteral("KATEGORIE_ID"));
    const int onr = q.columnIndex(QStringLiteral("ONR"));
    while (q.next()) {
        QVariantList z = q.row();
        const int t = z[typ].toInt();
        const int o = z[onr].toInt();
        z << typText(t) << CrmVars::CRMStatusText(z[status].toInt(), t).trimmed() << kategorien.value(z[kategorie].toInt())
          << (o > 0 ? QStringLiteral("%1").arg(o, 3, 10, QLatin1Char('0')) : QString());
        zeilen->append(z);
    }
    return zeilen;
}

QList<AufwandZeile> aufwand(Database& db, const QList<int>& haeuser, const Zeitraum& zeitraum, const QList<KategorieWahl>& kategorien)
{
    // An item of a case counts for the case's house; one without case for its own.
    const QString zuordnung = QStringLiteral(
        " left join VORGANG v on v.ID = t.VORGANG_ID "
        "where ((coalesce(t.VORGANG_ID, -1) = -1 and t.ONR = :ONR) or (coalesce(t.VORGANG_ID, -1) <> -1 and v.ONR = :ONR))");
    const auto zaehlen = [&](const QString& tabelle, const QString& datum, bool ueberVorgang) {
        QString sql = QStringLiteral("select count(*) from ") + tabelle + QStringLiteral(" t");
        sql += ueberVorgang ? zuordnung : QStringLiteral(" where t.ONR = :ONR and t.ID <> -1");
        const Bedingung kat = kategorieBedingung(kategorien, QStringLiteral("t.KATEGORIE_ID"));
        sql += kat.sql;
        if (zeitraum.von)
            sql += QStringLiteral(" and t.") + datum + QStringLiteral(" >= :VON");
        if (zeitraum.bis)
            sql += QStringLiteral(" and t.") + datum + QStringLiteral(" < :BIS");
        SqlParams p = zeitraumWerte(zeitraum);
        for (auto it = kat.werte.cbegin(); it != kat.werte.cend(); ++it)
            p.insert(it.key(), it.value());
        return std::pair{sql, p};
    };
    const auto termine = zaehlen(QStringLiteral("TERMINE_CRM"), QStringLiteral("ENDET_AM"), true);
    const auto aufgaben = zaehlen(QStringLiteral("AUFGABE"), QStringLiteral("ENDET_AM"), true);
    const auto anrufe = zaehlen(QStringLiteral("ANRUF"), QStringLiteral("DATUM"), true);
    const auto vorgaenge = zaehlen(QStringLiteral("VORGANG"), QStringLiteral("ENDDATUM"), false);
    const auto anzahl = [&](const std::pair<QString, SqlParams>& s, int onr) {
        SqlParams p = s.second;
        p.insert(QStringLiteral("ONR"), onr);
        return db.scalar(s.first, p).toInt();
    };
    QList<AufwandZeile> zeilen;
    for (int onr : haeuser) {
        AufwandZeile z;
        z.onr = onr;
        z.we = db.scalar(QStringLiteral("select count(*) from WOHNUNG where ONR = :ONR"), {{QStringLiteral("ONR"), onr}}).toInt();
        z.objinfo = db.scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR = :ONR"), {{QStringLiteral("ONR"), onr}}).toString();
        z.termine = anzahl(termine, onr);
        z.aufgaben = anzahl(aufgaben, onr);
        z.anrufe = anzahl(anrufe, onr);
        z.vorgaenge = anzahl(vorgaenge, onr);
        zeilen << z;
    }
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const AufwandZeile& a, const AufwandZeile& b) { return a.onr < b.onr; });
    return zeilen;
}

void aufwandFuellen(Dataset& tabelle, const QList<AufwandZeile>& zeilen)
{
    if (tabelle.isOpen())
        tabelle.close();
    tabelle.open();
    for (const AufwandZeile& z : zeilen) {
        tabelle.append();
        tabelle.setValue(QStringLiteral("ONR"), z.onr);
        tabelle.setValue(QStringLiteral("OBJINFO"), z.objinfo.left(255));
        tabelle.setValue(QStringLiteral("WE"), z.we);
        tabelle.setValue(QStringLiteral("ANZ_VORGANG"), z.vorgaenge);
        tabelle.setValue(QStringLiteral("ANZ_AUFGABE"), z.aufgaben);
        tabelle.setValue(QStringLiteral("ANZ_ANRUF"), z.anrufe);
        tabelle.setValue(QStringLiteral("ANZ_TERMIN"), z.termine);
        tabelle.post();
    }
}

std::shared_ptr<report::ReportRows> aufwandBericht(const QList<AufwandZeile>& zeilen)
{
    QList<AufwandZeile> sortiert = zeilen;
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const AufwandZeile& a, const AufwandZeile& b) { return a.proWe() < b.proWe(); });
    auto rows = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("ONR"), QStringLiteral("OBJINFO"), QStringLiteral("WE"),
                                                                 QStringLiteral("ANZ_VORGANG"), QStringLiteral("ANZ_AUFGABE"),
                                                                 QStringLiteral("ANZ_ANRUF"), QStringLiteral("ANZ_TERMIN"),
                                                                 QStringLiteral("ANZ_PRO_WE")});
    for (const AufwandZeile& z : sortiert)
        rows->append({z.onr, z.objinfo, z.we, z.vorgaenge, z.aufgaben, z.anrufe, z.termine, z.proWe()});
    return rows;
}

QString balkenText(const AufwandZeile& z)
{
    return QStringLiteral("%1").arg(z.onr, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ") + z.objinfo + QStringLiteral(": ")
           + formatFloat(QStringLiteral("#,##0.000"), z.proWe());
}

QImage aufwandDiagramm(const QList<AufwandZeile>& zeilen)
{
    const int breite = 1600, hoehe = 900;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(30);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 10, breite, 44), Qt::AlignCenter, QStringLiteral("Aufwand / Rentabilität"));

    // Series bottom to top, with their colours.
    struct Reihe {
        const char* name;
        QColor farbe;
        int AufwandZeile::*wert;
    };
    const Reihe reihen[] = {{"Termine", QColor(223, 229, 252), &AufwandZeile::termine},
                            {"Anrufe", QColor(173, 189, 252), &AufwandZeile::anrufe},
                            {"Aufgaben", QColor(5, 21, 88), &AufwandZeile::aufgaben},
                            {"Vorgänge", QColor(101, 126, 229), &AufwandZeile::vorgaenge}};

    schrift.setBold(false);
    schrift.setPixelSize(20);
    p.setFont(schrift);
    const QFontMetrics fm(schrift);
    // Legend on the right, "Vorgänge" on top as in the stack.
    const int legendeBreite = 200;
    for (int i = 3; i >= 0; --i) {
        const int y = 90 + (3 - i) * 34;
        p.fillRect(QRect(breite - legendeBreite + 10, y, 24, 24), reihen[i].farbe);
        p.setPen(Qt::black);
        p.drawRect(QRect(breite - legendeBreite + 10, y, 24, 24));
        p.drawText(QRect(breite - legendeBreite + 42, y, legendeBreite - 50, 24), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf8(reihen[i].name));
    }

    const QRect flaeche(120, 70, breite - legendeBreite - 150, hoehe - 70 - 200);
    double hoechst = 0;
    for (const AufwandZeile& z : zeilen)
        hoechst = std::max(hoechst, z.proWe());
    // A round top for the axis.
    double schritt = 1;
    if (hoechst > 0) {
        const double roh = hoechst / 5;
        const double basis = std::pow(10.0, std::floor(std::log10(roh)));
        schritt = basis;
        for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
            if (basis * f >= roh) {
                schritt = basis * f;
                break;
            }
    }
    const int stufen = hoechst > 0 ? int(std::ceil(hoechst / schritt - 1e-9)) : 5;
    const double oben = schritt * std::max(stufen, 1);
    p.setPen(QColor(200, 200, 200));
    for (int i = 0; i <= std::max(stufen, 1); ++i) {
        const int y = flaeche.bottom() - int(flaeche.height() * (i * schritt) / oben);
        p.setPen(QColor(210, 210, 210));
        p.drawLine(flaeche.left(), y, flaeche.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y - 12, flaeche.left() - 8, 24), Qt::AlignRight | Qt::AlignVCenter,
                   formatFloat(schritt < 1 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0"), i * schritt));
    }
    p.setPen(Qt::black);
    p.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
    p.drawLine(flaeche.bottomLeft(), flaeche.topLeft());
    // Left axis title, turned.
    p.save();
    p.translate(24, flaeche.center().y());
    p.rotate(-90);
    p.drawText(QRect(-flaeche.height() / 2, -14, flaeche.height(), 28), Qt::AlignCenter, QStringLiteral("Aktivitäten pro Wohneinheit"));
    p.restore();

    if (!zeilen.isEmpty()) {
        const double slot = double(flaeche.width()) / zeilen.size();
        const int balken = std::max(4, int(slot * 0.6));
        for (int i = 0; i < zeilen.size(); ++i) {
            const AufwandZeile& z = zeilen[i];
            const int x = flaeche.left() + int(slot * i + (slot - balken) / 2);
            double unten = 0;
            for (const Reihe& r : reihen) {
                const double wert = z.we == 0 ? 0.0 : double(z.*(r.wert)) / z.we;
                if (wert <= 0)
                    continue;
                const int y1 = flaeche.bottom() - int(flaeche.height() * unten / oben);
                const int y2 = flaeche.bottom() - int(flaeche.height() * (unten + wert) / oben);
                const QRect seg(x, y2, balken, y1 - y2);
                p.fillRect(seg, r.farbe);
                p.setPen(QColor(60, 60, 60));
                p.drawRect(seg);
                unten += wert;
            }
            p.setPen(Qt::black);
            const QRect text(flaeche.left() + int(slot * i) + 2, flaeche.bottom() + 8, int(slot) - 4, 190);
            p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, balkenText(z));
        }
    }
    p.end();
    return bild;
}

QString zeitraumText(bool gesamt, const QString& name, const QString& von, const QString& bis)
{
    if (gesamt)
        return QStringLiteral("Zeitraum: ") + name;
    return QStringLiteral("Zeitraum von ") + von + QStringLiteral(" bis ") + bis;
}

QString aktivitaetenText(const ListenWahl& w)
{
    QStringList arten;
    if (w.aufgaben)
        arten << QStringLiteral("Aufgaben");
    if (w.vorgaenge)
        arten << QStringLiteral("Vorgänge");
    if (w.termine)
        arten << QStringLiteral("Termine");
    if (w.anrufe)
        arten << QStringLiteral("Anrufe");
    return QStringLiteral("Aktivitäten: ") + arten.join(QStringLiteral(", "));
}

QString statusText(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("Status: Unerledigt");
    case 2:
        return QStringLiteral("Status: Erledigt");
    default:
        return QStringLiteral("Status: Alle");
    }
}

}
