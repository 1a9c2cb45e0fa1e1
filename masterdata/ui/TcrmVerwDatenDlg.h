// "Stammdaten Verwaltung": one administration (VERWALTER) with its staff, bank
// connection, tax data and internet fax server, on the current row of the
// administrator dataset, which its caller has put into edit state. In
// first-start mode the fax-server tab is hidden and the staff editor opened from
// here has no tab "Zugriffsrechte".
//
// The dialog writes the row only on "&Speichern". "&Abbruch" drops its own
// edits (back to the savepoint taken when it opened), never its caller's
// pending work; staff assignments are committed at once and stay.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TMitarbeiter_DM;

class TcrmVerwDatenDlg : public QDialog {
    Q_OBJECT
public:
    TcrmVerwDatenDlg(Dataset& verwalter, TMitarbeiter_DM& mitarbeiterDm, QWidget* parent = nullptr);

    bool ErsterStart = false;      // set by the caller before showing
    bool StatusGeaendert = false;  // the houses-display setting was unlocked
    int MitarbeiterID = 0;         // out: the staff member current in the grid at closing (0: none)

    // The global state takes the saved row of the current administration: its
    // letterhead data, fax server and houses display. Whether mail can be sent
    // stays the staff member's account's matter (the row has no mail settings).
    static void globalUebernehmen(const Dataset& verwalter);

public slots:
    void OKBtnClick();
    // "Test E-Mail versenden": a test message through the user's own account.
    void TestMailClick();
    void AbbruchBtnClick();
    void StatusAendernClick();
    void cxButtonMitarbeiterZuordnenClick();
    void cxButtonZuordnungAufhebenClick();
    void cxButtonMitarbeiterListClick();
    void cxButtonMitarbeiterDatenClick();
    void BankListeClick();
    void BLZLoeschenClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    int nr() const;
    void mitarbeiterOeffnen(int positionId);
    int aktuellerMitarbeiter() const;
    void anzeigeSetzen(bool alle);
    bool speichern(bool mitarbeiterPruefen);
    bool geaendert() const;
    void sicherungspunkt();
    void nachCommit();
    void bankFeldVerlassen(QLineEdit* feld);

    Dataset& m_ds;
    TMitarbeiter_DM& m_mitarbeiterDm;
    Database& m_db;
    bool m_sicherungspunkt = false;
    bool m_laden = false;

    QTabWidget* m_pages = nullptr;
    QWidget* m_faxSeite = nullptr;
    QPushButton* m_testMail = nullptr;
    QList<QPair<QString, QLineEdit*>> m_felder; // column, edit
    QLineEdit* m_name = nullptr;
    QLabel* m_anzeigeLabel = nullptr;
    QPushButton* m_statusAendern = nullptr;
    QRadioButton* m_alle = nullptr;
    QRadioButton* m_nurEigene = nullptr;
    QTableView* m_mitarbeiterGrid = nullptr;
    QPushButton* m_zuordnen = nullptr;
    QPushButton* m_aufheben = nullptr;
    QPushButton* m_liste = nullptr;
    QPushButton* m_daten = nullptr;
    QLineEdit* m_blz = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_konto = nullptr;
    QLineEdit* m_bic = nullptr;
    QLineEdit* m_iban = nullptr;
    QPushButton* m_bankListe = nullptr;
    QPushButton* m_blzLoeschen = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
