// "Journal der Buchungen mit Anteilen § 35 a EStG": the period of the journal of
// postings with household-services parts that the statements dialog prints.
#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace domv {

class Database;

class TJournalHDDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJournalHDDlg(Database& db, QWidget* parent = nullptr);

    // The house whose settlement period choice 4 stands for; set by the caller.
    int onr = 0;

    int zeitIndex() const;
    QString zeitText() const;
    QDate von() const;
    QDate bis() const;
    // Both dates, as the caller's preset; the choice becomes "Eingegebenes Datum".
    void setDaten(const QDate& von, const QDate& bis);

    void OKBtnClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeitGewaehlt(int wahl);
    void datumGeaendert();

    Database& m_db;
    bool m_setzt = false;
    QComboBox* m_zeit = nullptr;   // ZeitCBox
    QLabel* m_vonText = nullptr;
    QLabel* m_bisText = nullptr;
    QDateEdit* m_von = nullptr;    // VonMEdit
    QDateEdit* m_bis = nullptr;    // BisMEdit
    QPushButton* m_weiter = nullptr; // OKBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
};

}
