// "Mitarbeiter Daten": the staff editor on the current row of the CRM data
// module's staff dataset, which its caller has put into edit or insert state.
// The editor posts or cancels the row; its caller commits.
#pragma once
#include "masterdata/Mitarbeiter.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TMitarbeiter_DM;

class TMitarbeiterEdDlg : public QDialog {
    Q_OBJECT
public:
    TMitarbeiterEdDlg(TMitarbeiter_DM& mitarbeiterDm, QWidget* parent = nullptr);

    // Hides the tab "Zugriffsrechte" (the very first start).
    void zugriffsrechteVerbergen(bool verbergen);

    // Outlook counts as installed when its mail client is registered; there is none here.
    static bool OutlookInstalliert() { return false; }

    // The password dialogs behind the start password (tests answer them).
    Mitarbeiter::StartKennwort& startKennwort() { return m_kennwort; }

public slots:
    void OKBtnClick();
    void NeuesKontoClick();
    void KontoBearbeitenClick();
    void cxButtonEMailKontoEntfernenClick();
    void DirButtonClick();
    // "Test E-Mail versenden": a test message through the selected account.
    void TestMailClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void KennwortAnzeigen();
    void kennwortKnopfSetzen();
    bool speichern();
    bool geaendert() const;
    void kontenOeffnen(int positionId = -1);
    bool kontoEditor(bool standardZeigen);

    TMitarbeiter_DM& m_mitarbeiterDm;
    Dataset& m_ds;
    Dataset& m_konten;
    Database& m_db;
    Mitarbeiter::StartKennwort m_kennwort;
    QString m_nickBeimOeffnen;
    bool m_kennwortBereit = false;
    int m_letzteSeite = 0;

    QTabWidget* m_pages = nullptr;
    QWidget* m_zugriffSeite = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_vorname = nullptr;
    QLineEdit* m_loginName = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_handy = nullptr;
    QRadioButton* m_kennwortJa = nullptr;
    QRadioButton* m_kennwortNein = nullptr;
    QPushButton* m_kennwortButton = nullptr;
    QLineEdit* m_nickname = nullptr;
    QRadioButton* m_direkt = nullptr;
    QTableView* m_kontenGrid = nullptr;
    QPushButton* m_kontoNeu = nullptr;
    QPushButton* m_kontoBearbeiten = nullptr;
    QPushButton* m_kontoEntfernen = nullptr;
    QPushButton* m_testMail = nullptr;
    QLineEdit* m_emailPfad = nullptr;
    QPushButton* m_dirButton = nullptr;
    QRadioButton* m_outlook = nullptr;
    QLineEdit* m_email = nullptr;
    QCheckBox* m_outlookStart = nullptr;
    QRadioButton* m_zugriff[3] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
