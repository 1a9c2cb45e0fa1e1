/*
 * Hands Begleitdialoge one factory per payment dialog, keyed by the dialog's name. The factories
 * test Main_DM, and for the returned debit also Vars, when they run and not at registration, and
 * yield nullptr while one is unset. The factory of TBASollEinzDlg also gives the booking dialog
 * its overpayment question.
 */
#include "receivables/ui/Zahlungsdialoge.h"

#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "receivables/ui/TBASollEinzDlg.h"
#include "receivables/ui/TFragUEZSplitDlg.h"
#include "receivables/ui/TManSollBDlg.h"
#include "receivables/ui/TOnlSplitEdDlg.h"
#include "receivables/ui/TRueckLastDlg.h"

namespace domv {

void registerZahlungsdialoge()
{
    Begleitdialoge& b = Begleitdialoge::instance();
    b.add(QStringLiteral("TManSollBDlg"), [](QWidget* parent) -> QDialog* {
        return Main_DM ? new TManSollBDlg(Main_DM->mainDatabase, parent) : nullptr;
    });
    b.add(QStringLiteral("TBASollEinzDlg"), [](QWidget* parent) -> QDialog* {
        if (!Main_DM)
            return nullptr;
        // Only a TBuchenDlg parent gets the hook, and one already set is kept. The raw pointer in
        // the lambda holds because the hook is stored in that same dialog.
        if (auto* buchen = dynamic_cast<TBuchenDlg*>(parent); buchen && !buchen->ueberzahlungFrage) {
            buchen->ueberzahlungFrage = [buchen](double ueber, const QList<int>& arten) -> std::optional<int> {
                QStringList namen;
                for (int slot : arten) {
                    // An unnamed slot still gets a line, such as "Zahlungsart 3", so that namen
                    // and arten keep the same positions.
                    const QString n = Vars ? Vars->VZAktiv.Bezeichnung[size_t(slot)].trimmed() : QString();
                    namen << (n.isEmpty() ? QStringLiteral("Zahlungsart %1").arg(slot) : n);
                }
                TFragUEZSplitDlg frage(buchen);
                frage.setzen(ueber, namen);
                // gewaehlt() is a position in namen, so the slot is looked up in arten; cancelling
                // or choosing nothing gives nullopt.
                if (frage.exec() != QDialog::Accepted || frage.gewaehlt() < 0)
                    return std::nullopt;
                return arten.value(frage.gewaehlt());
            };
        }
        return new TBASollEinzDlg(Main_DM->mainDatabase, parent);
    });
    b.add(QStringLiteral("TOnlSplitEdDlg"), [](QWidget* parent) -> QDialog* {
        return Main_DM ? new TOnlSplitEdDlg(Main_DM->mainDatabase, parent) : nullptr;
    });
    // Not one of the companions made with the booking dialog: it makes one per use.
    b.add(QStringLiteral("TRueckLastDlg"), [](QWidget* parent) -> QDialog* {
        return Main_DM && Vars ? new TRueckLastDlg(Main_DM->mainDatabase, parent) : nullptr;
    });
}

}
