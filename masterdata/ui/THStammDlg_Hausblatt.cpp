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
    berichtDrucken(QStringLiteral("THStammDlg"), [texte, zeile](report::Report& r) {
        r.setDataSource(QStringLiteral("OBJEKTE"), zeile.get());
        Datenblaetter::labelsSetzen(r, *texte);
    });
    if (m_objekte.isOpen() && !m_objekte.isEditing())
        m_objekte.edit();
}

}
