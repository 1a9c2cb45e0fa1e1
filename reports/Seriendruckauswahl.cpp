#include "reports/Seriendruckauswahl.h"
#include "core/db/Database.h"

namespace domv::Seriendruckauswahl {

namespace {

bool ueberlappt(QDate von, QDate bis, const QDate& pVon, const QDate& pBis)
{
    if (!von.isValid())
        von = QDate(1900, 1, 1);
    if (!bis.isValid())
        bis = QDate(9999, 12, 31);
    return von <= pBis && pVon <= bis;
}

}

QStringList auswahlTexte(int modus)
{
    QStringList r{QStringLiteral("Alle"), QStringLiteral("Aktuelle"), QStringLiteral("Frühere"), QStringLiteral("Nur Leerstand")};
    if (modus == 2 || modus == 11)
        r << QStringLiteral("Mahnstufe 1") << QStringLiteral("Mahnstufe 2") << QStringLiteral("Mahnstufe 3") << QStringLiteral("Mahnstufe RA")
          << QStringLiteral("Mahnsperre");
    else if (modus == 4 || modus == 14)
        r << QStringLiteral("Wohnhaft im Zeitraum");
    return r;
}

int startAuswahl(int modus)
{
    return modus == 20 ? 1 : 0;
}

QStringList sortierungen(bool alleHaeuser, bool erstesMal)
{
    QStringList r = alleHaeuser ? QStringList{QStringLiteral("Name"), QStringLiteral("Haus u. Name"), QStringLiteral("Haus u. Whg.-Nr.")}
                                : QStringList{QStringLiteral("Name"), QStringLiteral("Whg.-Nr.")};
    if (erstesMal)
        r << QStringLiteral("Eig.-Nr. u. Whg.-Nr.");
    return r;
}

QString listenName(int modus)
{
    switch (modus) {
    case 1: case 10: return QStringLiteral("Liste der Bankverbindungen");
    case 2: case 11: return QStringLiteral("Adressliste");
    case 3: case 13: return QStringLiteral("Liste der vereinbarten Zahlungen");
    case 4: case 14: return QStringLiteral("Belegungsliste");
    case 5: case 15: return QStringLiteral("Liste der Zählerstände");
    default: return {};
    }
}

QString sql(bool eigentuemer, bool einHaus, int sortierung)
{
    QString s = eigentuemer
        ? QStringLiteral("select konten.ONR, konten.KNR, konten.KMAHNSTUFE, KBez, KNRStr, eigentuemer.EMAHNSPERRE, eigentuemer.ezende, "
                         "eigentuemer.ezbeginn from konten, eigentuemer\nwhere konten.KNr>199999\n"
                         "and konten.onr=eigentuemer.onr and konten.knr = eigentuemer.knr")
        : QStringLiteral("select konten.ONR, konten.KNR, konten.KMAHNSTUFE, KBez, KNRStr, BewStatus, bewohner.BMAHNSPERRE, bewohner.vbeginn, "
                         "bewohner.vende from konten, bewohner\nwhere konten.KNr>99999 and konten.KNr<200000\n"
                         "and konten.onr=bewohner.onr and konten.knr = bewohner.knr");
    if (einHaus)
        s += QStringLiteral("\nand konten.ONr=:IONR");
    if (sortierung <= 0)
        s += QStringLiteral("\norder by konten.KBEZ, konten.KNR");
    else if (!einHaus && sortierung == 1)
        s += QStringLiteral("\norder by konten.ONR, konten.KBEZ, konten.KNR");
    else if (!einHaus)
        s += QStringLiteral("\norder by konten.ONR, konten.KNR");
    else
        s += QStringLiteral("\norder by konten.KNR");
    return s;
}

std::vector<Konto> konten(Database& db, bool eigentuemer, int hausNr, int sortierung)
{
    Query q(db, sql(eigentuemer, hausNr != -1, sortierung));
    if (hausNr != -1)
        q.bind(QStringLiteral("IONR"), hausNr);
    q.exec();
    std::vector<Konto> r;
    while (q.next()) {
        Konto k;
        k.onr = q.value(QStringLiteral("ONR")).toInt();
        k.knr = q.value(QStringLiteral("KNR")).toInt();
        k.mahnstufe = q.value(QStringLiteral("KMAHNSTUFE")).toInt();
        k.kbez = q.value(QStringLiteral("KBEZ")).toString();
        k.knrstr = q.value(QStringLiteral("KNRSTR")).toString();
        if (eigentuemer) {
            k.mahnsperre = q.value(QStringLiteral("EMAHNSPERRE")).toString();
            k.beginn = q.value(QStringLiteral("EZBEGINN")).toDate();
            k.ende = q.value(QStringLiteral("EZENDE")).toDate();
        } else {
            k.bewStatus = q.value(QStringLiteral("BEWSTATUS")).toInt();
            k.mahnsperre = q.value(QStringLiteral("BMAHNSPERRE")).toString();
            k.beginn = q.value(QStringLiteral("VBEGINN")).toDate();
            k.ende = q.value(QStringLiteral("VENDE")).toDate();
        }
        r.push_back(k);
    }
    return r;
}

QString zeile(const Konto& k)
{
    return u'H' + QString::number(k.onr).rightJustified(3, u'0') + u' ' + k.knrstr.trimmed() + u' ' + k.kbez;
}

int seite(const Konto& k, const QString& auswahl, bool eigentuemer, int modus, const Zeitraeume& z)
{
    const bool aktuell = k.knr % 100 == 0;
    if (auswahl == QLatin1String("Aktuelle")) {
        if (modus == 20 && eigentuemer)
            return ueberlappt(k.beginn, k.ende, z.periodeVon, z.periodeBis) ? (aktuell ? 1 : 0) : -1;
        return aktuell ? 1 : -1;
    }
    if (auswahl == QStringLiteral("Frühere"))
        return aktuell ? -1 : 1;
    if (auswahl == QLatin1String("Nur Leerstand")) {
        const bool leerstand = k.kbez.contains(QLatin1String("Leerstand"));
        if (eigentuemer)
            return leerstand ? 1 : -1;
        return k.bewStatus == 1 ? (leerstand ? 1 : 0) : -1;
    }
    if (auswahl == QLatin1String("Wohnhaft im Zeitraum"))
        return ueberlappt(k.beginn, k.ende, z.zeitraumVon, z.zeitraumBis) ? 1 : 0;
    if (auswahl.startsWith(QLatin1String("Mahnstufe "))) {
        const int stufe = auswahl.endsWith(QLatin1String("RA")) ? 4 : auswahl.right(1).toInt();
        return k.mahnstufe == stufe ? 1 : 0;
    }
    if (auswahl == QLatin1String("Mahnsperre"))
        return k.mahnsperre.trimmed() == QLatin1String("J") ? 1 : 0;
    return 1;
}

Listen listen(const std::vector<Konto>& konten, const QString& auswahl, bool eigentuemer, int modus, const Zeitraeume& z)
{
    Listen l;
    for (const Konto& k : konten) {
        if (k.kbez.isEmpty())
            continue;
        const int s = seite(k, auswahl, eigentuemer, modus, z);
        if (s == 1)
            l.rechts << zeile(k);
        else if (s == 0)
            l.links << zeile(k);
    }
    if (nurRechts(modus)) {
        l.rechts += l.links;
        l.links.clear();
    }
    return l;
}

int mahnstufe(const QString& auswahl)
{
    for (int s = 1; s <= 3; ++s)
        if (auswahl == QStringLiteral("Mahnstufe %1").arg(s))
            return s;
    return 0;
}

void mahnstufeBerechnen(Database& db, int stufe, int hausNr, int tage)
{
    Query q(db, QStringLiteral("execute procedure BERECHNE_MAHNLISTE(:ABDATUM, :ONRVON, :ONRBIS, :MAHNSTUFE)"));
    q.bind(QStringLiteral("ABDATUM"), QDate::currentDate().addDays(-tage));
    q.bind(QStringLiteral("ONRVON"), hausNr == -1 ? 1 : hausNr);
    q.bind(QStringLiteral("ONRBIS"), hausNr == -1 ? 999 : hausNr);
    q.bind(QStringLiteral("MAHNSTUFE"), stufe);
    q.exec();
    db.commitRetaining();
}

}
