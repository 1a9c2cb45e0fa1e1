#include "specialproperty/SEVZahlungsdruck.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVZahlungslauf.h"

#include <cmath>

namespace domv::SEVZahlungsdruck {

namespace {

void setzen(report::ReportBand& band, const QString& name, const QString& text)
{
    if (report::ReportElement* e = band.element(name))
        e->text = text;
}

}

std::shared_ptr<report::ReportRows> zeilen(const Dataset& liste)
{
    QStringList felder = liste.fieldNames();
    felder << QStringLiteral("VERTRAG");
    auto rows = std::make_shared<report::ReportRows>(felder);
    const int betrag = felder.indexOf(QStringLiteral("BETRAG"));
    for (int r = 0; r < liste.recordCount(); ++r) {
        QVariantList werte;
        werte.reserve(felder.size());
        for (const QString& f : liste.fieldNames())
            werte << liste.value(r, f);
        if (betrag >= 0 && !werte[betrag].isNull())
            werte[betrag] = std::fabs(werte[betrag].toDouble());
        const QVariant sevknr = liste.value(r, QStringLiteral("SEVKNR"));
        werte << (sevknr.isNull() ? QString()
                                  : TU1_DM::SEVKontoBezeichnung(liste.database(), sevknr.toInt(),
                                                                liste.value(r, QStringLiteral("ONR")).toInt()));
        rows->append(std::move(werte));
    }
    return rows;
}

std::function<std::array<QString, 4>(report::Report&)> gegenpartei(Database& db)
{
    return [&db](report::Report& r) {
        const SEVZahlungslauf::Gegenpartei g = SEVZahlungslauf::GetBankverbindungen(
            db, r.value(QStringLiteral("ONR")).toInt(), r.value(QStringLiteral("SEVKNR")).toInt(),
            r.value(QStringLiteral("KNR")).toInt(), r.value(QStringLiteral("LIEFKNR")));
        return std::array<QString, 4>{g.inhaber, g.bank, g.blz, g.konto};
    };
}

report::ReportBinder listenBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return sevBerichtBinder(sevDruckStand(), [zeilen](report::Report& r) { r.setDataSource(kQuelle, zeilen.get()); });
}

double kopfhoehe(double druckrand, bool ueberweisung)
{
    // The forms were laid out in screen pixels of 3.8 to the millimetre; the
    // offset keeps that rounding, shown at 96 pixels to the inch.
    const double mm = ueberweisung ? druckrand : druckrand + 105.0;
    return std::round(mm * 3.8) * 25.4 / 96.0;
}

report::ReportBinder formularBinder(Database& db, std::shared_ptr<const report::ReportRows> zeilen, bool ueberweisung,
                                    const QString& datumText, const Ueberweisungsformulare::Druckraender& raender,
                                    int lastschKey, const QString& geldsymbol)
{
    return [&db, zeilen, ueberweisung, datumText, raender, lastschKey, geldsymbol](report::Report& r) {
        r.setDataSource(kQuelle, zeilen.get());
        report::ReportLayout& l = r.layout();
        const double kopf = kopfhoehe(raender.oben, ueberweisung);
        // A negative offset moves the print up: the page starts above the paper.
        if (report::ReportBand* b = l.band(QStringLiteral("KopfQRBand")))
            b->height = std::max(0.0, kopf);
        if (kopf < 0)
            l.page.marginTop += kopf;
        l.page.marginLeft = Ueberweisungsformulare::kRandLinks + raender.links;
        if (ueberweisung) {
            for (const QString& n : {QStringLiteral("lblDatum"), QStringLiteral("lblDatum2")})
                if (report::ReportElement* e = l.element(n))
                    e->text = datumText;
            for (const QString& n : {QStringLiteral("dbBetrag"), QStringLiteral("dbBetrag2")})
                if (report::ReportElement* e = l.element(n))
                    e->format = QStringLiteral("#,##0.00 ") + geldsymbol;
        } else {
            if (report::ReportElement* e = l.element(QStringLiteral("QRDBText9")))
                e->format = QStringLiteral("0.00");
            if (report::ReportElement* e = l.element(QStringLiteral("SchlQRLabel")))
                e->text = lastschKey == 0 ? QStringLiteral("04") : lastschKey == 1 ? QStringLiteral("05") : QString();
        }
        const QString band = ueberweisung ? QStringLiteral("UebQRBand") : QStringLiteral("QRBand1");
        r.onBeforePrint(band, [&db, ueberweisung](report::BandPrint& p) {
            report::Report& rep = p.report;
            const SEVZahlungslauf::Zahlerbank b = SEVZahlungslauf::zahlerbank(db, rep.value(QStringLiteral("SEVBANKNR")).toInt());
            const SEVZahlungslauf::Gegenpartei g = SEVZahlungslauf::GetBankverbindungen(
                db, rep.value(QStringLiteral("ONR")).toInt(), rep.value(QStringLiteral("SEVKNR")).toInt(),
                rep.value(QStringLiteral("KNR")).toInt(), rep.value(QStringLiteral("LIEFKNR")));
            const QString zweck = rep.value(QStringLiteral("TEXT")).toString();
            const QStringList kopien = ueberweisung ? QStringList{QString(), QStringLiteral("2")} : QStringList{QString()};
            for (const QString& k : kopien) {
                setzen(p.band, QStringLiteral("lblAG") + k, b.inhaber);
                setzen(p.band, QStringLiteral("lblAGBank") + k, b.bezeichnung);
                setzen(p.band, QStringLiteral("lblAGBLZ") + k, b.blz);
                setzen(p.band, QStringLiteral("lblAGKonto") + k, b.konto);
                setzen(p.band, QStringLiteral("lblEP") + k, g.inhaber);
                setzen(p.band, QStringLiteral("lblEPBank") + k, g.bank);
                setzen(p.band, QStringLiteral("lblEPBLZ") + k, g.blz);
                setzen(p.band, QStringLiteral("lblEPKonto") + k, g.konto);
            }
            setzen(p.band, QStringLiteral("lblVZweck1"), zweck);
            setzen(p.band, QStringLiteral("lblVZweck2"), QString());
            setzen(p.band, QStringLiteral("lblVZweck1_2"), zweck);
            setzen(p.band, QStringLiteral("lblVZweck2_2"), QString());
            p.print = true;
        });
    };
}

}
