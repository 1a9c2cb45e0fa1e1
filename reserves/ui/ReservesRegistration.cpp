#include "reserves/ui/ReservesRegistration.h"
#include "accounting/ui/Begleitdialoge.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "reserves/ui/TRueckBKtoDlg.h"
#include "reserves/ui/TRLBuchenDlg.h"
#include "reserves/ui/TRueckLDlg.h"
#include "reserves/ui/TRueckLisDlg.h"
#include "reserves/ui/TRuecklUmbuchenDlg.h"
#include "reserves/ui/TImpBGHObjektAuswahlForm.h"
#include "reserves/ui/TWEGAbstimmungDlg.h"
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>

#include <algorithm>

namespace domv {

namespace {
const QString kMietshaus = QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Es werden keine Rücklagekonten benötigt.");

// The first position of a house by its advance-payment kind, -1 none.
int erstePosition(Database& db, int onr)
{
    const QVariant nr = db.scalar(QStringLiteral("select first 1 NR from RUECKPOS where ONR = :ONR order by KONTO_VZ"),
                                  {{QStringLiteral("ONR"), onr}});
    return nr.isNull() || !nr.isValid() ? -1 : nr.toInt();
}
}

void registerReserves(QWidget* mainWindow)
{
    QPointer<QWidget> haupt(mainWindow);
    // The reserve booking assistant: the booking dialog's companion, and for a
    // statement line of online banking made for the line.
    Begleitdialoge::instance().add(QStringLiteral("TRLBuchenDlg"),
                                   [](QWidget* parent) -> QDialog* { return new TRLBuchenDlg(Main_DM->mainDatabase, parent); });
    ruecklagenAssistentHook() = [](Ruecklagenbuchungswerte& w) {
        TRLBuchenDlg dlg(Main_DM->mainDatabase, QApplication::activeWindow());
        return dlg.ruecklagenBuchen(w);
    };
    CommandRegistry::instance().add(QStringLiteral("Rcklagenkonten1Click"), [haupt](CommandCall& call) {
        TRueckLisDlg dlg(Main_DM->mainDatabase, haupt);
        dlg.setHaus(call.onr, Vars ? Vars->AktHausText : QString::number(call.onr));
        call.ergebnis = dlg.exec();
    });

    CommandRegistry::instance().add(QStringLiteral("BestandskontenfrRcklagen1Click"), [haupt](CommandCall& call) {
        Database& db = Main_DM->mainDatabase;
        if (TVars::GetObjektArt(call.onr, db) == 0) {
            MsgDlg(kMietshaus, MsgKind::Information);
            return;
        }
        // Every position of the house is reachable: with several the user chooses one.
        QList<std::pair<int, QString>> positionen;
        {
            Query q(db, QStringLiteral("select NR, NAME from RUECKPOS where ONR = :ONR order by KONTO_VZ"));
            q.bind(QStringLiteral("ONR"), call.onr);
            q.exec();
            while (q.next())
                positionen.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
        }
        if (positionen.isEmpty()) {
            MsgDlg(QStringLiteral("Für dieses Haus ist keine Rücklagenposition angelegt. Bitte zuerst unter \"Rücklagekonten\" "
                                  "eine Rücklagenposition anlegen."),
                   MsgKind::Information);
            return;
        }
        int pos = positionen.first().first;
        QString name = positionen.first().second;
        if (positionen.size() > 1) {
            QStringList namen;
            for (const auto& p : positionen)
                namen << p.second;
            QInputDialog frage(haupt);
            frage.setObjectName(QStringLiteral("RueckPosAuswahl"));
            frage.setWindowTitle(QStringLiteral("Bestandskonten für Rücklagen"));
            frage.setLabelText(QStringLiteral("Rücklagenposition:"));
            frage.setComboBoxItems(namen);
            frage.setComboBoxEditable(false);
            frage.setOkButtonText(QStringLiteral("&OK"));
            frage.setCancelButtonText(QStringLiteral("&Abbruch"));
            if (frage.exec() != QDialog::Accepted)
                return;
            const int i = std::max(0, int(namen.indexOf(frage.textValue())));
            pos = positionen[i].first;
            name = positionen[i].second;
        }
        TRueckBKtoDlg dlg(db, haupt);
        dlg.setWindowTitle(QStringLiteral("Rücklagen-Bestandskonten für Haus ") + QString::number(call.onr) + QStringLiteral(" (")
                           + name + QStringLiteral(")"));
        dlg.ONR = call.onr;
        dlg.RueckPos = pos;
        call.ergebnis = dlg.exec();
    });

    // The reserve settlement of the current house: the classic menu's "&Rücklagen" and
    // the settlements page's step "Rücklagen-Abrechnung".
    const auto ruecklagenabrechnung = [haupt](CommandCall& call) {
        TRueckLDlg dlg(Main_DM->mainDatabase, haupt);
        call.ergebnis = dlg.Ausfuehren();
    };
    CommandRegistry::instance().add(QStringLiteral("Rcklagen1Click"), ruecklagenabrechnung);
    CommandRegistry::instance().add(QStringLiteral("TRueckLDlg"), ruecklagenabrechnung);
    // The reconciliation of reserves and assets of the current house (settlements page "&9.",
    // owners' assistant step 9).
    CommandRegistry::instance().add(QStringLiteral("TWEGAbstimmungDlg"), [haupt](CommandCall&) {
        if (!Main_DM || !DM_2 || !U1_DM || !Vars)
            return;
        if (Vars->AktONR <= 0) {
            MsgDlg(kKeinHaus, MsgKind::Information);
            return;
        }
        TWEGAbstimmungDlg dlg(Main_DM->mainDatabase, *DM_2, U1_DM->RAPIBQuery,
                              QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data());
        dlg.exec();
    });

    // "Rücklagen umbuchen": the reserve check's second action and the command of
    // "Für Kunden früherer Versionen".
    WindowRegistry::instance().add(QStringLiteral("TRuecklUmbuchenDlg"), [haupt](QVariantMap&) {
        TRuecklUmbuchenDlg dlg(Main_DM->mainDatabase, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : haupt.data());
        return dlg.exec() == QDialog::Accepted;
    });
    CommandRegistry::instance().add(QStringLiteral("dxBarButton16Click"), [haupt](CommandCall& call) {
        TRuecklUmbuchenDlg dlg(Main_DM->mainDatabase, haupt);
        call.ergebnis = dlg.exec();
    });

    // "Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)" of "Für Kunden früherer Versionen".
    CommandRegistry::instance().add(QStringLiteral("dxBarButtonHausgeldBGHTrennenClick"), [haupt](CommandCall& call) {
        TImpBGHObjektAuswahlForm dlg(Main_DM->mainDatabase, haupt);
        call.ergebnis = dlg.exec();
    });

    Begleitdialoge::instance().add(QStringLiteral("TRueckBKtoDlg"), [](QWidget* parent) -> QDialog* {
        auto* dlg = new TRueckBKtoDlg(Main_DM->mainDatabase, parent);
        dlg->AuswahlModus = true;
        return dlg;
    });

    WindowRegistry::instance().add(QStringLiteral("TRueckBKtoDlg"), [haupt](QVariantMap& f) {
        TRueckBKtoDlg dlg(Main_DM->mainDatabase, haupt);
        dlg.ONR = f.value(QStringLiteral("ONR"), Vars ? Vars->AktONR : 0).toInt();
        dlg.RueckPos = f.value(QStringLiteral("RueckPos"), -1).toInt();
        if (dlg.RueckPos < 0)
            dlg.RueckPos = erstePosition(Main_DM->mainDatabase, dlg.ONR);
        dlg.AuswahlModus = f.value(QStringLiteral("AuswahlModus"), true).toBool();
        dlg.ZinsModus = f.value(QStringLiteral("ZinsModus"), false).toBool();
        dlg.WDatum = f.value(QStringLiteral("WDatum"), false).toBool();
        dlg.setWindowTitle(f.value(QStringLiteral("Caption"), QStringLiteral("Rücklagen-Bestandskonten Haus ") + QString::number(dlg.ONR))
                               .toString());
        if (dlg.exec() != QDialog::Accepted)
            return false;
        f.insert(QStringLiteral("NR"), dlg.NR);
        f.insert(QStringLiteral("KNR"), dlg.KNR);
        f.insert(QStringLiteral("BANK"), dlg.BANK);
        f.insert(QStringLiteral("KONTO"), dlg.KONTO);
        f.insert(QStringLiteral("BLZ"), dlg.BLZ);
        f.insert(QStringLiteral("BIC"), dlg.BIC);
        f.insert(QStringLiteral("IBAN"), dlg.IBAN);
        return true;
    });
}

}
