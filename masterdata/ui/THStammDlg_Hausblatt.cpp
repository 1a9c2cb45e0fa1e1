// The house dialog's "&Drucken": the house's data sheet through the report
// chooser, with the house's display text and the free-field captions in its labels.
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Datenblaetter.h"
#include "masterdata/ui/THStammDlg.h"

#include <QLineEdit>

namespace domv {

void THStammDlg::hausblattDrucken()
{
    const std::optional<Blattwahl> wahl = blaetterWaehlen ? blaetterWaehlen(QStringLiteral("THStammDlg"), 1) : std::nullopt;
    if (!wahl)
        return;
    // the sheet shows the house as the dialog shows it, saved or not
    QStringList felder{QStringLiteral("ONR"), QStringLiteral("OBEZ"), QStringLiteral("OSTRASSE"), QStringLiteral("OPLZORT")};
    QVariantList werte{HausNr, m_bezeichnung->text(), m_strasse->text(), m_ort->text()};
    for (const auto& [spalte, edit] : m_felder) {
        felder << spalte;
        werte << edit->text();
    }
    auto zeile = std::make_shared<report::ReportRows>(felder);
    zeile->append(werte);
    const auto texte = std::make_shared<QHash<QString, QString>>(Datenblaetter::hausLabels(Vars->AktHausText, FreifeldNamen));
    report::Berichtstexte.BerichtTitel = QStringLiteral("Datenblatt Haus");
    report::Berichtstexte.BerichtHaus = Vars->AktHausText;
    const report::ReportBinder binder = [texte, zeile](report::Report& r) {
        r.setDataSource(QStringLiteral("OBJEKTE"), zeile.get());
        Datenblaetter::labelsSetzen(r, *texte);
    };
    // Both sheets show the same data, each in its own layouts.
    for (int blatt = 0; blatt < 2; ++blatt)
        if (wahl->nummern[size_t(blatt)] > 0 && blattDrucken)
            blattDrucken(wahl->nummern[size_t(blatt)], QStringLiteral("THStammDlg") + QString::number(blatt + 1), binder, wahl->vorschau);
    if (m_objekte.isOpen() && !m_objekte.isEditing())
        m_objekte.edit();
}

}
