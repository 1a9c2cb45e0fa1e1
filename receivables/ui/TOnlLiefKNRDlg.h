// "Bereits Zugeordnetes Konto auswählen": one of the accounts a supplier is
// already booked to in a house.
#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace domv {

class Database;

class TOnlLiefKNRDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOnlLiefKNRDlg(Database& db, QWidget* parent = nullptr);

    int ONR = 0;
    void setLieferant(const QString& text);
    // The account numbers (texts); listed when shown.
    void setKonten(const QStringList& konten);
    // The chosen account: the first five characters of its item.
    QString gewaehlt() const { return m_gewaehlt; }
    // Fills the list (also done when shown).
    void laden();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AuswahlClick();

    Database& m_db;
    QStringList m_konten;
    QString m_gewaehlt;
    QLabel* m_lieferant = nullptr;   // Label1
    QListWidget* m_liste = nullptr;  // ListBox1
    QPushButton* m_auswahl = nullptr; // AuswahlBtn
    QPushButton* m_abbruch = nullptr; // AbbruchBtn
};

}
