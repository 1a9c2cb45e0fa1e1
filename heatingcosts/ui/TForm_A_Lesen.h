#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TForm_a_laden;

// "A-Sätze übernehmen": the A records just read into TMP_A and their take-over into
// SET_A. Closing the dialog without a finished take-over undoes what it changed.
class TForm_A_Lesen : public QDialog {
    Q_OBJECT
public:
    TForm_A_Lesen(Database& db, TForm_a_laden& warten, QWidget* parent = nullptr);
    ~TForm_A_Lesen() override;

    // Customer number of the last record and number of rows the reading appended.
    void setKundenNr(const QString& nr);
    void setAnzahl(int anzahl);
    // True after a finished take-over.
    bool uebernommen() const { return m_uebernommen; }
    QLabel* lblKundenNr() const { return m_kundenNr; }

    void Btn_UebernehmenClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    Database& m_db;
    TForm_a_laden& m_warten;
    std::unique_ptr<Dataset> m_tmpA;
    QLabel* m_kundenNr = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_uebernehmen = nullptr;
    QPushButton* m_abbruch = nullptr;
    int m_anzahl = 0;
    bool m_uebernommen = false;
};

}
