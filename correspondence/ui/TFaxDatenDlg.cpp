#include "correspondence/ui/TFaxDatenDlg.h"
#include "correspondence/Faxregeln.h"

#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace domv {

TFaxDatenDlg::TFaxDatenDlg(Database& db, QWidget* parent)
    : TVersandDlg(db, QStringLiteral("TFaxDatenDlg"), QStringLiteral("Fax an folgende Empfänger senden:"), parent)
{
    setObjectName(QStringLiteral("FaxDatenDlg"));
    setWindowTitle(QStringLiteral("Fax"));
    liste()->setObjectName(QStringLiteral("ListBoxFaxe"));
    leiste()->addStretch(1);
    if (Vars && Vars->FaxMoeglich) {
        absender()->addItem(Faxregeln::absenderEintrag(Vars->VerwName, Vars->VerwFirma, TVarsRoutines::MailAddrOnly(Vars->VerwMail),
                                                       Vars->FaxServer.trimmed()));
        absender()->setCurrentIndex(0);
    }
    inhalt()->addWidget(new QLabel(QStringLiteral("Das Dokument wird als PDF-Anhang an den Fax-Server gesendet; "
                                                  "Betreff und Text bleiben leer."),
                                   this));
    inhalt()->addStretch(1);
    ordnerWiederherstellen(QStringLiteral("Voreintellungen"), QStringLiteral("FAXARCHIV"), QStringLiteral("FAXARCHIV_NR"));
}

TFaxDatenDlg::~TFaxDatenDlg()
{
    ordnerMerken(QStringLiteral("Voreintellungen"), QStringLiteral("FAXARCHIV"), QStringLiteral("FAXARCHIV_NR"));
}

QString TFaxDatenDlg::FaxAdresse(const QString& eintrag)
{
    return Faxregeln::faxAdresse(eintrag, Vars ? Vars->FaxServer : QString(), Land);
}

QString TFaxDatenDlg::Faxnummer(const QString& ziffern)
{
    return Faxregeln::faxnummer(ziffern, Land);
}

QString TFaxDatenDlg::AdresseAusAbsender(const QString& absender)
{
    return Faxregeln::adresseAusAbsender(absender);
}

QString TFaxDatenDlg::entfernenVerweigert(int) const
{
    if (Anhaenge.size() == 1)
        return QStringLiteral("Es muss mindestens ein Anhang vorhanden sein. Anhang kann nicht entfernt werden.");
    return {};
}

QString TFaxDatenDlg::ohneAbsenderText() const
{
    return QStringLiteral("Senden nicht möglich. Bitte auf Abbruch klicken und in den Stammdaten des Verwalters den Fax-Server "
                          "zum Versenden von Faxen konfigurieren.");
}

QString TFaxDatenDlg::adresse(const QString& eintrag) const
{
    return FaxAdresse(eintrag);
}

QString TFaxDatenDlg::ohneAdresseText(const QString& eintrag) const
{
    return QStringLiteral("Senden nicht möglich. Der Empfänger \"%1\" hat keine gültige Fax-Nr. Bitte entfernen Sie ihn aus der "
                          "Auswahl oder ergänzen Sie die Fax-Nr. in seinen Stammdaten.")
        .arg(eintrag.section(u'\t', 0, 0).trimmed());
}

void TFaxDatenDlg::uebernehmen(const QStringList& adressen)
{
    FaxAdressen = adressen;
    AbsenderAdresse = AdresseAusAbsender(absender()->currentText());
}

}
