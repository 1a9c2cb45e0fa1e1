#include "heatingcosts/Anschreiben.h"

#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/Report.h"

namespace domv::Anschreiben {

namespace {
QString p(const char* n)
{
    return QString::fromLatin1(n);
}

QString zeile(const QString& titel, const QString& wert)
{
    return wert.trimmed().isEmpty() ? QString() : titel + wert.trimmed();
}
}

report::ReportRows daten(Database& db, int onr, const Abrechnungsfirma& firma, const QString& betreff)
{
    report::ReportRows rows({p("VERWFIRMA"), p("VERWSTR"), p("VERWORT"), p("VERWNAME"), p("TELZEILE"), p("FAXZEILE"),
                             p("MAILZEILE"), p("FIRMA"), p("STR"), p("ORT"), p("KUNDENNR"), p("BETREFF")});
    // The sender is the house's administrator; a field its row leaves empty comes from the
    // administrator block of the module's settings page ("Verwalterdaten").
    const QString spalten = p("VERWFIRMA, VERWSTR, VERWORT, VERWNAME, VERWTEL, VERWFAX, VERWMAIL");
    QStringList absender(7), block(7);
    Query q(db, p("select ") + spalten + p(" from VERWALTER "
                                          "where NR = coalesce((select O.VERWNR from OBJEKTE O where O.ONR = :ONR), :VERWNR)"));
    q.bind(p("ONR"), onr);
    q.bind(p("VERWNR"), Vars ? Vars->AktVerwNr : 0);
    q.exec();
    if (q.next())
        for (int i = 0; i < 7; ++i)
            absender[i] = q.value(i).toString().trimmed();
    q.close();
    Query v(db, p("select first 1 ") + spalten + p(" from VERW"));
    v.exec();
    if (v.next())
        for (int i = 0; i < 7; ++i)
            block[i] = v.value(i).toString().trimmed();
    v.close();
    for (int i = 0; i < 7; ++i)
        if (absender[i].isEmpty())
            absender[i] = block[i];
    QVariantList z;
    z << absender[0] << absender[1] << absender[2] << absender[3] << zeile(QStringLiteral("Tel.: "), absender[4])
      << zeile(QStringLiteral("Fax: "), absender[5]) << zeile(QStringLiteral("Mail: "), absender[6]);
    z << firma.firma << firma.str << firma.ort << firma.kundenNr << betreff;
    rows.append(z);
    return rows;
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) { r.setDataSource(kDatenquelle, zeilen.get()); };
}

}
