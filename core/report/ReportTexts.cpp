#include "core/report/ReportTexts.h"

#include "core/report/Report.h"

namespace domv::report {

ReportTexts Berichtstexte;

const QString& ReportTexts::erg(int i) const
{
    switch (i) {
    case 1:
        return BerichtErg1;
    case 2:
        return BerichtErg2;
    case 3:
        return BerichtErg3;
    case 4:
        return BerichtErg4;
    case 5:
        return BerichtErg5;
    case 6:
        return BerichtErg6;
    default:
        return BerichtErg7;
    }
}

void applyReportTexts(Report& report, const ReportTexts& t, const QString& geldsymbol, int abrNachkommastellen)
{
    ReportLayout& l = report.layout();
    auto setText = [&](const char* name, const QString& text) {
        if (ReportElement* e = l.element(QString::fromLatin1(name)))
            e->text = text;
    };
    if (!t.BerichtTitel.isEmpty())
        setText("Titel", t.BerichtTitel);
    setText("Haus", t.BerichtHaus);
    setText("Zeitraum", t.BerichtZeitraum);
    for (int i = 1; i <= 7; ++i)
        if (ReportElement* e = l.element(QStringLiteral("ERG%1").arg(i)))
            e->text = t.erg(i);
    setText("GELD", QStringLiteral("Alle Beträge in ") + geldsymbol);
    if (ReportElement* e = l.element(QStringLiteral("Expr1")))
        e->expression = t.BerichtExpr1;
    if (ReportElement* e = l.element(QStringLiteral("Expr2")))
        e->expression = t.BerichtExpr2;
    if (t.BerichtTitel == QStringLiteral("Erhöhungen") && !t.BerichtErg3.isEmpty()) {
        const std::pair<const char*, const char*> fields[] = {
            {"Altbetrag", "ZA"}, {"Neubetrag", "Z"}, {"ErhDatum", "ZDATUM"}};
        for (const auto& [name, prefix] : fields)
            if (ReportElement* e = l.element(QString::fromLatin1(name)))
                e->field = QString::fromLatin1(prefix) + t.BerichtErg3;
    }
    const QString mask = abrNachkommastellen == 2 ? QStringLiteral("#,##0.00")
        : abrNachkommastellen == 3                ? QStringLiteral("#,##0.000")
                                                  : QStringLiteral("#,##0.0000");
    for (const char* name : {"dbVerbrauch", "dbSAnteil"})
        if (ReportElement* e = l.element(QString::fromLatin1(name)))
            e->format = mask;
    setText("lblDATEVKNR", QStringLiteral("DATEV-Konto"));
    if (ReportElement* e = l.element(QStringLiteral("dbDATEVKNR")))
        e->visible = true;

    report.setVariable(QStringLiteral("BerichtTitel"), t.BerichtTitel);
    report.setVariable(QStringLiteral("BerichtHaus"), t.BerichtHaus);
    report.setVariable(QStringLiteral("BerichtZeitraum"), t.BerichtZeitraum);
    for (int i = 1; i <= 7; ++i)
        report.setVariable(QStringLiteral("BerichtErg%1").arg(i), t.erg(i));
    report.setVariable(QStringLiteral("Geldsymbol"), geldsymbol);
}

}
