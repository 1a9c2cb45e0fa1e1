#include "heatingcosts/Heizkostendruck.h"

#include "core/DisplayFormat.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "heatingcosts/Heizkostenanlage.h"

namespace domv::Heizkostendruck {

namespace {

// The columns common to both sides; the person's come by side.
const QString kDruckKopf = QStringLiteral(
    "select K.ONR, K.KNR, K.KBEZ, K.KNRSTR, K.IHRABRVON, K.IHRABRBIS, ");
const QString kDruckBewohner = QStringLiteral(
    "P.BMWSTAUSW as MWSTAUSW, P.BMWSTSATZ as MWSTSATZ, P.BNAME as NAME, P.BNAME2 as NAME2, P.BANREDE as ANREDE, "
    "P.BANREDE2 as ANREDE2, P.BVNAME as VNAME, P.BVNAME2 as VNAME2, P.BSTR as STR, P.BPLZORT as PLZORT, "
    "P.BBRIEFAN as BRIEFAN, P.BBRIEFAN2 as BRIEFAN2, P.BTITEL as TITEL, P.BTITEL2 as TITEL2, ");
const QString kDruckEigentuemer = QStringLiteral(
    "P.EMWSTAUSW as MWSTAUSW, P.EMWSTSATZ as MWSTSATZ, E.ENAME as NAME, E.ENAME2 as NAME2, E.EANREDE as ANREDE, "
    "E.EANREDE2 as ANREDE2, E.EVNAME as VNAME, E.EVNAME2 as VNAME2, E.ESTR as STR, E.EPLZORT as PLZORT, "
    "E.EBRIEFAN as BRIEFAN, E.EBRIEFAN2 as BRIEFAN2, E.ETITEL as TITEL, E.ETITEL2 as TITEL2, ");
const QString kDruckAnteile = QStringLiteral(
    "W.EBEZ, W.ART, W.ENR, A.HEIZK, A.NWG, A.H1, A.H2, A.H3, A.H4, A.H5, A.ZF1, A.ZF2, A.ZF3, A.ZF4, A.ZF5, A.HEIZKWHG");
const QString kDruckBewohnerVon = QStringLiteral(
    " from KONTEN K join BEWOHNER P on P.ONR=K.ONR and P.KNR=K.KNR");
const QString kDruckEigentuemerVon = QStringLiteral(
    " from KONTEN K join EIGENTUEMER P on P.ONR=K.ONR and P.KNR=K.KNR join EIGADR E on E.EIGNR=P.EIGNR");
const QString kDruckRest = QStringLiteral(
    " join WOHNUNG W on W.ONR=P.ONR and W.ENR=P.ENR"
    " join ANTEILE A on A.ONR=K.ONR and A.KNR=K.KNR"
    " join ABRANTEILE R on R.ID=:PID and R.ONR=K.ONR and R.KNR=K.KNR"
    " where K.ONR=:IONR and K.KABRECHNEN=2 and K.KNR>=:KVON and K.KNR<=:KBIS"
    " order by K.ONR, K.KNR");

// A number as the window shows a plain value ("60", "62,5").
QString zahlAlsText(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

void komponenteText(report::Report& r, const QString& name, const QString& t)
{
    if (report::ReportElement* e = r.layout().element(name))
        e->text = t;
}

void komponenteSichtbar(report::Report& r, const QString& name, bool v)
{
    if (report::ReportElement* e = r.layout().element(name))
        e->visible = v;
}

}

QStringList anteilSpalten(const std::array<int, 5>& schluessel)
{
    QStringList r;
    for (int k : schluessel) {
        const QString s = QStringLiteral("S") + QString::number(k);
        if (!r.contains(s))
            r << s;
    }
    return r;
}

QString anteilFormat(int nachkommastellen)
{
    if (nachkommastellen == 2)
        return QStringLiteral("#,##0.00");
    if (nachkommastellen == 3)
        return QStringLiteral("#,##0.000");
    return QStringLiteral("#,##0.0000");
}

report::ReportRows druckdaten(Database& db, const Auswahl& a)
{
    QStringList spalten;
    for (const QString& s : a.spalten) {
        // Only names made from a key number 1 to 99 reach the statement.
        bool ok = false;
        const int nr = s.mid(1).toInt(&ok);
        if (!s.startsWith(u'S') || !ok || nr < 1 || nr > 99)
            throw std::invalid_argument("share column out of range");
        spalten << QStringLiteral(", R.S") + QString::number(nr);
    }
    const QString sql = kDruckKopf + (a.bewohnerseite ? kDruckBewohner : kDruckEigentuemer) + kDruckAnteile + spalten.join(QString())
        + (a.bewohnerseite ? kDruckBewohnerVon : kDruckEigentuemerVon) + kDruckRest;
    Query q(db, sql);
    q.bind(QStringLiteral("PID"), a.lauf);
    q.bind(QStringLiteral("IONR"), a.onr);
    q.bind(QStringLiteral("KVON"), a.knr > 0 ? a.knr : a.bewohnerseite ? 100100 : 200100);
    q.bind(QStringLiteral("KBIS"), a.knr > 0 ? a.knr : a.bewohnerseite ? 199900 : 299900);
    q.exec();
    return report::ReportRows::fromQuery(q);
}

QVariantMap ergebnis(const report::ReportRows& zeilen, int knr)
{
    QVariantMap m;
    for (int i = 0; i < zeilen.rowCount(); ++i) {
        if (zeilen.value(i, QStringLiteral("KNR")).toInt() != knr)
            continue;
        for (const char* f : {"KNRSTR", "NAME", "VNAME", "IHRABRVON", "IHRABRBIS"})
            m.insert(QLatin1String(f), zeilen.value(i, QLatin1String(f)));
        break;
    }
    return m;
}

void fuellen(report::Report& r, const Komponenten& k)
{
    const QString fuel = k.brennstoff;
    const QString einheitGross = k.einheitText.trimmed().toUpper();
    const bool ohneTankKwh = k.ohneTank && (einheitGross == u"KWH" || einheitGross == u"MWH");
    const bool kaltwasser = k.kaltwasserkosten != 0;
    const QString maske = anteilFormat(k.nachkommastellen);

    komponenteText(r, QStringLiteral("BRENNL"), k.fernwaerme ? QStringLiteral("Fernwärme (") + k.einheitText + u')'
                                                   : QStringLiteral("Brennstoffkosten (") + fuel + u')');
    komponenteText(r, QStringLiteral("ReportLabel111"), k.mal111 ? QStringLiteral("x 1,11") : QString());
    const bool mwst = k.mwstAusweisen;
    r.onBeforePrint(QStringLiteral("BAND8"), [mwst](report::BandPrint& b) { Heizkostenanlage::MwstBandDrucken(b, mwst); });
    r.onBeforePrint(QStringLiteral("BRENNSTOFF"), [](report::BandPrint& b) { Heizkostenanlage::BrennstoffBandDrucken(b); });

    for (int i = 0; i < 5; ++i) {
        const Schluessel& s = k.schluessel[size_t(i)];
        const QString n = QString::number(i + 1);
        const bool zeigen = i < 4 || kaltwasser;
        if (report::ReportElement* e = r.layout().element(QStringLiteral("T") + n)) {
            e->type = report::ElementType::Expression;
            e->expression = kDatenquelle + QStringLiteral(".S") + QString::number(s.nr);
            e->format = maske;
            e->visible = zeigen;
        }
        if (report::ReportElement* e = r.layout().element(QStringLiteral("GA") + n)) {
            e->text = formatFloat(maske, s.gesamt);
            e->visible = zeigen;
        }
        if (report::ReportElement* e = r.layout().element(QStringLiteral("SN") + n)) {
            e->text = s.name;
            e->visible = zeigen;
        }
        for (int j : {i + 1, i + 6}) {
            if (report::ReportElement* e = r.layout().element(QStringLiteral("E") + QString::number(j))) {
                e->text = s.einheit;
                e->visible = zeigen;
            }
        }
    }
    komponenteSichtbar(r, QStringLiteral("KWLabel"), kaltwasser);
    komponenteText(r, QStringLiteral("KWGesLabel"), k.kaltwasserText);
    komponenteSichtbar(r, QStringLiteral("KWGesLabel"), kaltwasser);

    for (int i = 1; i <= 4; ++i) {
        komponenteSichtbar(r, QStringLiteral("WW") + QString::number(i), k.para9);
        komponenteSichtbar(r, QStringLiteral("HINW") + QString::number(i), k.para9);
    }
    if (k.para9) {
        komponenteText(r, QStringLiteral("WW2"), QStringLiteral("2.5 * ") + formatFloat(QStringLiteral("#,##0.00 cbm"), k.warmWassVerbr)
                                           + QStringLiteral(" * (") + zahlAlsText(k.warmWassTemp) + QStringLiteral(" - 10) Grad"));
        QString ww3;
        if (!k.fernwaerme && !ohneTankKwh)
            ww3 = formatFloat(QStringLiteral("0.00"), k.heizwert)
                + (fuel == u"Strom" ? QStringLiteral(" kWh") : QStringLiteral(" kWh/") + k.einheitText);
        komponenteText(r, QStringLiteral("WW3"), ww3);
        QString ww4 = QStringLiteral("  =  ") + k.wwEinheitenText + u' ';
        if (k.fernwaerme)
            ww4 += k.einheit + QStringLiteral(" Fernwärme");
        else if (ohneTankKwh)
            ww4 += k.einheit + u' ' + fuel;
        else if (fuel == u"Strom")
            ww4 += fuel;
        else
            ww4 += k.einheit + u' ' + fuel;
        komponenteText(r, QStringLiteral("WW4"), ww4);
        komponenteSichtbar(r, QStringLiteral("Memo1"), !k.fernwaerme && !ohneTankKwh);
        komponenteSichtbar(r, QStringLiteral("Memo2"), ohneTankKwh);
    } else {
        komponenteSichtbar(r, QStringLiteral("Memo1"), false);
        komponenteSichtbar(r, QStringLiteral("Memo2"), !k.fernwaerme);
    }

    komponenteText(r, QStringLiteral("R7"), k.restWert != 0 ? u'-' + k.restWertText + u' ' + k.geldsymbol : QString());
    const bool r17 = k.anlage ? k.anlageMitTank : k.mitTank;
    for (int i = 1; i <= 7; ++i)
        komponenteSichtbar(r, QStringLiteral("R") + QString::number(i), r17);

    komponenteText(r, QStringLiteral("NettoLabel"), formatFloat(QStringLiteral("#,##0.00 "), k.netto) + k.geldsymbol);
    komponenteText(r, QStringLiteral("USTProzLabel"), formatFloat(QStringLiteral("#,##0.00 %"), k.ustProzent));
}

report::ReportRows hauszeile(Database& db, int onr)
{
    Query q(db, QStringLiteral("select * from OBJEKTE where ONR=:IONR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.exec();
    return report::ReportRows::fromQuery(q);
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, std::shared_ptr<const report::ReportRows> haus,
                            const Komponenten& k)
{
    return [zeilen, haus, k](report::Report& r) {
        r.setDataSource(kDatenquelle, zeilen.get());
        if (haus)
            r.setDataSource(kHausquelle, haus.get());
        fuellen(r, k);
    };
}

}
