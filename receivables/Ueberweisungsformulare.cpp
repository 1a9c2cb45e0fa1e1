#include "receivables/Ueberweisungsformulare.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"

namespace domv::Ueberweisungsformulare {

namespace {
const QString kV = QStringLiteral("Voreinstellungen");

void labelSetzen(report::Report& r, const QString& name, const QString& text)
{
    if (report::ReportElement* e = r.layout().element(name))
        e->text = text;
}
}

Druckraender druckraender(const IniFile& ini)
{
    return {ini.readFloat(kV, QStringLiteral("Druckrand"), 0.0), ini.readFloat(kV, QStringLiteral("DruckrandLinks"), 0.0)};
}

std::shared_ptr<report::ReportRows> zeilen(const Dataset& ds)
{
    const QStringList felder = ds.fieldNames();
    auto rows = std::make_shared<report::ReportRows>(felder);
    const int zweck = felder.indexOf(QStringLiteral("VZWECK1"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList werte;
        werte.reserve(felder.size());
        for (const QString& f : felder)
            werte << ds.value(r, f);
        if (zweck >= 0)
            werte[zweck] = ds.text(r, QStringLiteral("VZWECK1"));
        rows->append(std::move(werte));
    }
    return rows;
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, const QString& datumText,
                            const Druckraender& raender)
{
    return [zeilen, datumText, raender](report::Report& r) {
        r.setDataSource(kQuelle, zeilen.get());
        report::ReportLayout& l = r.layout();
        // A negative offset moves the print up: the page starts above the paper.
        if (report::ReportBand* kopf = l.band(QStringLiteral("KopfQRBand")))
            kopf->height = std::max(0.0, raender.oben);
        l.page.marginTop = std::min(0.0, raender.oben);
        l.page.marginLeft = kRandLinks + raender.links;
        for (const QString& name : {QStringLiteral("QRLabelDatum1"), QStringLiteral("QRLabelDatum2")})
            labelSetzen(r, name, datumText);
    };
}

QString adresse(const QString& strasse, const QString& ort)
{
    if (strasse.isEmpty() && ort.isEmpty())
        return {};
    return strasse + QStringLiteral(", ") + ort;
}

report::ReportBinder begleitzettelBinder(const Begleitzettel& b, const QString& geldsymbol)
{
    return [b, geldsymbol](report::Report& r) {
        labelSetzen(r, QStringLiteral("QRLabel2"), b.art);
        labelSetzen(r, QStringLiteral("BankQRLabel"), b.bank);
        labelSetzen(r, QStringLiteral("QRDatumLabel"), b.datum);
        labelSetzen(r, QStringLiteral("QRLabel5"), b.anzahlText);
        labelSetzen(r, QStringLiteral("AnzQRLabel"), QString::number(b.anzahl));
        labelSetzen(r, QStringLiteral("SummeQRLabel"), formatFloat(QStringLiteral(",0.00"), b.summe) + u' ' + geldsymbol);
        labelSetzen(r, QStringLiteral("SummeKtoQRLabel"), QString::asprintf("%12.0f", b.summeKonten));
        labelSetzen(r, QStringLiteral("SummeBLZQRLabel"), QString::asprintf("%12.0f", b.summeBLZ));
        labelSetzen(r, QStringLiteral("QRUnter1Label"), b.absender);
        labelSetzen(r, QStringLiteral("QRLabel15"), b.absender);
        labelSetzen(r, QStringLiteral("QRUnter2Label"), b.absenderAdresse);
        labelSetzen(r, QStringLiteral("AbsBLZQRLabel"), b.blz);
        labelSetzen(r, QStringLiteral("KtoSummeRLabel"), b.konto);
    };
}

}
