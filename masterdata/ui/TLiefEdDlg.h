// "Kontakt" / "Lieferant": the editor of one contact or supplier (LIEFERAN) on the
// current row of a contact dataset, which the caller has put into edit state or
// appended (a new row, unstored). As a contact it keeps the house links; as a
// supplier the creditor number, the account links and the bank-data check.
//
// A new supplier is stored once its creditor number is accepted (SpeichernVorab),
// at the latest on saving; from then on its creditor account exists. The modal
// result is OK after saving; closing commits the unit of work in every case.
#pragma once
#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace domv {

class Bankfelder;
class Database;
class Dataset;

class TLiefEdDlg : public QDialog {
    Q_OBJECT
public:
    TLiefEdDlg(Dataset& kontakte, QWidget* parent = nullptr);
    ~TLiefEdDlg() override;

    // Set by the caller before showing.
    bool Lieferant = false;
    bool OhneKontenzuordnung = false;

    // Checks the creditor number of a supplier and stores a row that was never
    // stored; true when the row may be used.
    bool SpeichernVorab();
    // The typed creditor number: in range, and free unless it is the accepted one.
    bool KreditorenNrPruefen();
    // With SEPA BIC and IBAN, else bank code and account number, or the user goes on without.
    bool BankverbindungPruefen();

public slots:
    void OKBtnClick();
    void AbbruchBtnClick();
    void BriefBtnClick();
    void HausHinzufuegenClick();
    void HausLoeschenClick();
    void KontoHinzufuegenClick();
    void KontoLoeschenClick();
    void KontoauszugClick();
    void KategorienClick();
    void NachweiseClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    QWidget* seiteAnschrift();
    QWidget* seiteBank();
    QWidget* seiteSonstiges();
    void laden();
    void felderUebernehmen();
    void linksOeffnen();
    void beschriftungen();
    int knr() const;
    QString name() const;
    void auswahllisteVerlassen(QComboBox* box);

    Dataset& m_ds;
    Database& m_db;
    // The house links of a contact and the account links of a supplier.
    std::unique_ptr<Dataset> m_hausLinks;
    std::unique_ptr<Dataset> m_kontoLinks;
    bool m_laden = false;
    int m_akzeptiert = 0; // the creditor number as shown or last accepted

    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_brief = nullptr;
    QPushButton* m_email = nullptr;
    QPushButton* m_fax = nullptr;
    QToolButton* m_kontakt = nullptr;
    QPushButton* m_termine = nullptr;
    QPushButton* m_nachweise = nullptr;
    QPushButton* m_hilfe = nullptr;
    QTabWidget* m_pages = nullptr;

    QComboBox* m_anrede = nullptr;
    QComboBox* m_titel = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_vorname = nullptr;
    QLineEdit* m_zusatz = nullptr;
    QComboBox* m_kategorie = nullptr;
    QPushButton* m_kategorien = nullptr;
    QPushButton* m_zwischenablage = nullptr;

    QGroupBox* m_buchhaltung = nullptr;
    QLineEdit* m_kontoNr = nullptr;
    QList<QWidget*> m_kontenzuordnung;
    QTableView* m_kontoGrid = nullptr;
    QPushButton* m_kontoAdd = nullptr;
    QPushButton* m_kontoDel = nullptr;
    QPushButton* m_kontoauszug = nullptr;

    QLineEdit* m_strasse = nullptr;
    QLineEdit* m_plz = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_tel1 = nullptr;
    QLineEdit* m_tel2 = nullptr;
    QLineEdit* m_telefax = nullptr;
    QLineEdit* m_emailFeld = nullptr;
    QLineEdit* m_mobil = nullptr;
    QLineEdit* m_internet = nullptr;
    QLineEdit* m_ansprech = nullptr;
    QComboBox* m_briefan = nullptr;
    QPushButton* m_karte = nullptr;

    QGroupBox* m_zuordnen = nullptr;
    QTableView* m_hausGrid = nullptr;
    QLabel* m_hausLeer = nullptr;
    QPushButton* m_hausAdd = nullptr;
    QPushButton* m_hausDel = nullptr;

    QGroupBox* m_bankBox = nullptr;
    Bankfelder* m_bank = nullptr;
    QLabel* m_notizLabel = nullptr;
    QPlainTextEdit* m_notiz = nullptr;

    QList<QPair<QString, QLineEdit*>> m_texte;
};

}
