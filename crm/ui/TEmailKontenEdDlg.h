#pragma once
#include "crm/EMailKontoEingaben.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace domv {

class Dataset;

// "Daten des E-Mail Kontos": one row of a staff member's e-mail accounts, which
// the staff editor has appended or put into edit. Saving posts the row (the
// staff editor commits); "&Abbruch" cancels it. The test message goes out with
// the values in the fields and leaves the row unsaved.
class TEmailKontenEdDlg : public QDialog {
    Q_OBJECT
public:
    TEmailKontenEdDlg(Dataset& konten, bool standardKontoZeigen, QWidget* parent = nullptr);

    // The checks in order; the first failure is shown, its page chosen and its field focused.
    bool CheckEingaben();
    // Checks, writes the fields into the row and posts it; false when a check failed.
    bool Speichern();
    void TestEMailClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    EMailKontoEingaben eingaben() const;
    bool feldWerteSchreiben();
    void loeschenSichtbarkeit();

    Dataset& m_konten;
    QString m_kennwortBeimOeffnen;
    bool m_standardBeimOeffnen = false;

    QTabWidget* m_pages = nullptr;
    QWidget* m_seiteKonto = nullptr;
    QWidget* m_seiteWeitere = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_smtp = nullptr;
    QLineEdit* m_benutzer = nullptr;
    QLineEdit* m_kennwort = nullptr;
    QCheckBox* m_standard = nullptr;
    QPushButton* m_test = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_smtpPort = nullptr;
    QComboBox* m_tls = nullptr;
    QCheckBox* m_belassen = nullptr;
    QCheckBox* m_loeschen = nullptr;
    QSpinBox* m_tage = nullptr;
    QLabel* m_tageText = nullptr;
    QPlainTextEdit* m_signatur = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
