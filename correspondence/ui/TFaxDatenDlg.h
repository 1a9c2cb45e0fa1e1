// "Fax": a document faxed as an e-mail to the administrator's fax server, one
// message per recipient, with the sender, the recipients, the attachments and
// the evidence folder.
#pragma once
#include "correspondence/ui/TVersandDlg.h"

namespace domv {

class TFaxDatenDlg : public TVersandDlg {
    Q_OBJECT
public:
    explicit TFaxDatenDlg(Database& db, QWidget* parent = nullptr);
    // Keeps the folder choice (DOMV.INI [Voreintellungen] FAXARCHIV).
    ~TFaxDatenDlg() override;

    QStringList FaxAdressen; // one per recipient, filled by "&Senden"
    QString AbsenderAdresse; // the sender's address, taken by "&Senden"

    // The fax address of an entry at the administrator's fax server (empty without a number).
    static QString FaxAdresse(const QString& eintrag);
    static QString Faxnummer(const QString& ziffern);
    static QString AdresseAusAbsender(const QString& absender);

protected:
    QString entfernenVerweigert(int index) const override;
    QString ohneAbsenderText() const override;
    QString adresse(const QString& eintrag) const override;
    QString ohneAdresseText(const QString& eintrag) const override;
    void uebernehmen(const QStringList& adressen) override;
};

}
