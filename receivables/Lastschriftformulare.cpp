#include "receivables/Lastschriftformulare.h"
#include "core/report/ReportData.h"
#include "receivables/ESR.h"

namespace domv::Lastschriftformulare {

namespace {

const QStringList kFelder = {
    QStringLiteral("ONR"), QStringLiteral("KHABEN"), QStringLiteral("KSTRHABEN"), QStringLiteral("DATUM"),
    QStringLiteral("VZWECK1"), QStringLiteral("VZWECK2"), QStringLiteral("BNR"), QStringLiteral("BANKNR"),
    QStringLiteral("BETRAG"), QStringLiteral("AGEBER"), QStringLiteral("AGEBERBANK"), QStringLiteral("AGEBERKONTO"),
    QStringLiteral("AGEBERBLZ"), QStringLiteral("AGEBERSTR"), QStringLiteral("AGEBERPLZORT"), QStringLiteral("EMPF"),
    QStringLiteral("EMPFBANK"), QStringLiteral("EMPFKONTO"), QStringLiteral("EMPFBLZ"), QStringLiteral("EMPFSTR"),
    QStringLiteral("EMPFPLZORT")};

QVariantList werte(const Lastschriften::Lastschrift& l)
{
    return {l.onr, l.khaben, l.kstrHaben, l.datum,
            Lastschriften::VZweckPraefix(l.onr, l.kstrHaben) + u' ' + l.vzweck1, l.vzweck2, l.bnr, l.bankNr, l.betrag,
            l.ageber, l.ageberBank, l.ageberKonto, l.ageberBlz, l.ageberStr, l.ageberPlzOrt, l.empf, l.empfBank,
            l.empfKonto, l.empfBlz, l.empfStr, l.empfPlzOrt};
}

void labelSetzen(report::Report& r, const QString& name, const QString& text)
{
    if (report::ReportElement* e = r.layout().element(name))
        e->text = text;
}

}

std::shared_ptr<report::ReportRows> zeilen(const std::vector<Lastschriften::Lastschrift>& lastschriften)
{
    auto rows = std::make_shared<report::ReportRows>(kFelder);
    for (const auto& l : lastschriften)
        rows->append(werte(l));
    return rows;
}

report::ReportBinder lastFormBinder(std::shared_ptr<const report::ReportRows> zeilen, double oben, double links,
                                    const QString& schluessel)
{
    return [zeilen, oben, links, schluessel](report::Report& r) {
        r.setDataSource(kQuelle, zeilen.get());
        report::ReportLayout& l = r.layout();
        if (report::ReportBand* kopf = l.band(QStringLiteral("KopfQRBand")))
            kopf->height = std::max(0.0, oben + 105.0);
        l.page.marginLeft = 10.0 + links;
        labelSetzen(r, QStringLiteral("SchlQRLabel"), schluessel);
    };
}

std::shared_ptr<report::ReportRows> slipZeilen(const std::vector<Lastschriften::Lastschrift>& lastschriften,
                                               const Zahlschein& z)
{
    QStringList felder = kFelder;
    felder << QStringLiteral("CODEOBEN") << QStringLiteral("FRANKEN") << QStringLiteral("RAPPEN") << QStringLiteral("LOC")
           << QStringLiteral("CODEUNTEN") << QStringLiteral("ROTCODE");
    auto rows = std::make_shared<report::ReportRows>(felder);
    for (const auto& l : lastschriften) {
        QVariantList w = werte(l);
        const QString teilnehmer = ESR::teilnehmerNummer(l.ageberBlz);
        const ESR::Betragsteil betrag = ESR::betragsteil(l.betrag, z.mitBetrag);
        const QString franken = z.mitBetrag && !betrag.franken.isEmpty() ? betrag.franken : QString();
        const QString rappen = z.mitBetrag && !betrag.rappen.isEmpty() ? betrag.rappen : QString();
        if (z.orange) {
            const QString ref = ESR::referenz(l.ageberKonto);
            w << ESR::referenzGruppiert(ref) << franken << rappen
              << (z.loc ? QStringLiteral("609") : QString()) << ESR::codierzeile(betrag, ref, teilnehmer) << QString();
        } else {
            w << QString() << franken << rappen << (z.loc ? QStringLiteral("105") : QString()) << QString()
              << teilnehmer + u'>';
        }
        rows->append(std::move(w));
    }
    return rows;
}

report::ReportBinder slipBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) { r.setDataSource(kQuelle, zeilen.get()); };
}

}
