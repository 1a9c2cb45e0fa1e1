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
    Query q(db, p("select V.VERWFIRMA, V.VERWSTR, V.VERWORT, V.VERWNAME, V.VERWTEL, V.VERWFAX, V.VERWMAIL from VERWALTER V "
                  "where V.NR = coalesce((select O.VERWNR from OBJEKTE O where O.ONR = :ONR), :VERWNR)"));
    q.bind(p("ONR"), onr);
    q.bind(p("VERWNR"), Vars ? Vars->AktVerwNr : 0);
    q.exec();
    QVariantList z;
    if (q.next())
        z << q.value(0).toString() << q.value(1).toString() << q.value(2).toString() << q.value(3).toString()
          << zeile(QStringLiteral("Tel.: "), q.value(4).toString()) << zeile(QStringLiteral("Fax: "), q.value(5).toString())
          << zeile(QStringLiteral("Mail: "), q.value(6).toString());
    else
        z << QString() << QString() << QString() << QString() << QString() << QString() << QString();
    z << firma.firma << firma.str << firma.ort << firma.kundenNr << betreff;
    rows.append(z);
    return rows;
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) { r.setDataSource(kDatenquelle, zeilen.get()); };
}

}
