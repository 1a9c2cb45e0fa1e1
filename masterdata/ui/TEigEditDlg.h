// "Stammdaten Eigentümer": the editor of one owner person (EIGADR) on the current
// row of the shared owner dataset, which the caller has put into insert state
// (a new owner) or edit state. Up to two persons share address, contact and bank
// data; the SEPA direct-debit mandate of the owner; letters, calls and e-mail.
//
// The modal result is OK after saving and Cancel after "&Abbruch"; the row stays
// the dataset's current row. Closing commits the unit of work unless OhneCommit.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace domv {

class Bankfelder;
class Database;
class Dataset;
class Datumsfeld;

class TEigEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEigEditDlg(Dataset& eigAdr, QWidget* parent = nullptr);
    ~TEigEditDlg() override;

    // Set by the caller before showing.
    bool NeuAnlage = false;  // the caller appended a new row (only the duplicate question depends on it)
    bool OhneCommit = false; // closing leaves the caller's unit of work open

    // Print seam: the chooser by default.
    BerichtDrucken berichtDrucken;

    // "Stammdaten Eigentümer" header of pages 2 and 3.
    void KopfzeileAnzeigen();
    // The consent check of saving; false after its message.
    bool VersandErlaubnisPruefen();

public slots:
    void OKBtnClick();
    void AbbruchBtnClick();
    void BriefBtnClick();
    void MandatVordruckClick();
    void MandatReferenzClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    struct Person {
        QComboBox* anrede = nullptr;
        QComboBox* titel = nullptr;
        QLineEdit* vorname = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* zusatz = nullptr;
        QComboBox* briefan = nullptr;
        QPushButton* zwischenablage = nullptr;
    };
    QWidget* seiteEigentuemer();
    QWidget* seiteBank();
    QWidget* seiteNotizen();
    Person personFelder(QWidget* parent, int nr);
    void laden();
    void speichern();
    void auswahllisteVerlassen(QComboBox* box);
    void auswahllistenFuellen();
    void nameVerlassen();
    void zwischenablage(const Person& p);
    void fehlerZeigen(QWidget* feld, int seite);
    QString personName() const;

    Dataset& m_ds;
    Database& m_db;
    bool m_laden = false;

    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_brief = nullptr;
    QToolButton* m_kontaktieren = nullptr;
    QPushButton* m_hilfe = nullptr;
    QTabWidget* m_pages = nullptr;

    Person m_p1, m_p2;
    QLineEdit* m_strasse = nullptr;
    QLineEdit* m_plzOrt = nullptr;
    QPushButton* m_karte = nullptr;
    QLineEdit* m_tel1 = nullptr;
    QLineEdit* m_tel2 = nullptr;
    QLineEdit* m_fax = nullptr;
    QCheckBox* m_faxJa = nullptr;
    QLineEdit* m_email = nullptr;
    QCheckBox* m_emailJa = nullptr;
    QLineEdit* m_handy = nullptr;
    QLineEdit* m_internet = nullptr;
    QCheckBox* m_geb1 = nullptr;
    Datumsfeld* m_geb1Datum = nullptr;
    QCheckBox* m_geb2 = nullptr;
    Datumsfeld* m_geb2Datum = nullptr;

    QLabel* m_kopfBank = nullptr;
    Bankfelder* m_bank = nullptr;
    QWidget* m_sepa = nullptr;
    Datumsfeld* m_mandatDatum = nullptr;
    QLineEdit* m_mandatNr = nullptr;
    QPushButton* m_mandatStd = nullptr;
    QComboBox* m_mandatArt = nullptr;
    QPushButton* m_mandatDruck = nullptr;

    QLabel* m_kopfNotiz = nullptr;
    QPlainTextEdit* m_notiz = nullptr;

    // Text fields and their columns.
    QList<QPair<QString, QLineEdit*>> m_texte;
};

}
