// "Verwaltungen": the administrations (VERWALTER), where they are created,
// edited and deleted and where a house picks its administration. The confirm
// button is "&Zurück" from the main window and "&Auswahl" for picking.
//
// Results: OK, Cancel, or mrNo when the logged-in administration was deleted
// (the program then ends).
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TMitarbeiter_DM;
class TcrmVerwDatenDlg;

class TVerwListDlg : public QDialog {
    Q_OBJECT
public:
    TVerwListDlg(Dataset& verwalter, TMitarbeiter_DM& mitarbeiterDm, QWidget* parent = nullptr);
    ~TVerwListDlg() override;

    // Caption of the confirm button and whether "&Abbruch" is shown (picking a house's administration).
    void setBestaetigen(const QString& caption, bool abbruchZeigen);

    // In: the administrator of the house being reassigned; out: the chosen one.
    int VerwNr = 0;
    int StartVerwNr = 0;

    TcrmVerwDatenDlg* VerwDatenDlg = nullptr;

    // The row with NR becomes current (the first when there is none); -1 reopens
    // the dataset on every administration.
    void Positionieren(int nr);
    // The current row in the administration dialog ("&Bearbeiten"): another
    // administration's row with a password asks the administrator's password first.
    // True when the dialog saved it.
    bool Bearbeiten();

public slots:
    void OKBtnClick();
    void NeuBitBtnClick();
    void EditBitBtnClick();
    void DelBitBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool auswahlModus() const;
    int aktuelleNr() const;
    void globalAktualisieren();

    Dataset& m_ds;
    TMitarbeiter_DM& m_mitarbeiterDm;
    Database& m_db;
    bool m_auswahl = false;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
