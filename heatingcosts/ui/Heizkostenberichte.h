#pragma once
#include "core/report/ReportPrinter.h"
#include "core/report/ReportTexts.h"

#include <QDate>
#include <QPointer>
#include <QString>

class QWidget;

namespace domv {

class Database;
class TAbrAuswDlg;

// What the heating-cost settlement and the consumption analysis share when they
// print through the settlement dialog: the dialog for one run, the layout chooser
// and the preview.
namespace Heizkostenberichte {

// The shared settlement dialog for one print over the period: made when there is
// none, and gone again however the print ends.
class Abrechnungsdialog {
public:
    Abrechnungsdialog(Database& db, QWidget* fenster, const QDate& von, const QDate& bis);
    ~Abrechnungsdialog();
    Abrechnungsdialog(const Abrechnungsdialog&) = delete;
    Abrechnungsdialog& operator=(const Abrechnungsdialog&) = delete;
    TAbrAuswDlg* operator->() const { return m_dlg.data(); }
    TAbrAuswDlg& operator*() const { return *m_dlg; }
    explicit operator bool() const { return !m_dlg.isNull(); }

private:
    QPointer<TAbrAuswDlg> m_dlg;
};

// The layout of the report type chosen for the binder's data; false when cancelled.
bool berichtWaehlen(QWidget* fenster, const QString& typ, const report::ReportBinder& binder, int& layoutNr, QString& name);
// The layout numbered layoutNr in a preview window of its own named objektName.
void vorschauZeigen(int layoutNr, const report::ReportBinder& binder, const report::ReportTexts& texte, const QString& objektName);

}
}
