// "Mahnstufe ändern" (also "Fälligkeitsdatum ändern"): all levels of the dunning
// list raised or set, on its first page; the due date of one item on its second.
#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace domv {

class TMahnAenDlg : public QDialog {
    Q_OBJECT
public:
    enum Seite { Vorgabe = 0, Ziel = 1 };
    explicit TMahnAenDlg(QWidget* parent = nullptr);

    // Shows the page with the caption; the caller runs exec().
    void seiteZeigen(Seite seite, const QString& caption);
    Seite seite() const;
    // First page: raise to the next level (else set to stufe()).
    bool erhoehen() const;
    int stufe() const;
    // Second page: the current due date as text and in the date edit.
    void setAktuellesZiel(const QDate& datum);
    QDate neuesZiel() const;

private:
    void Button1Click();

    QStackedWidget* m_seiten = nullptr;
    QRadioButton* m_aendern = nullptr;  // cxRadioButtonAendern
    QComboBox* m_stufe = nullptr;       // cbMahnst
    QRadioButton* m_erhoehen = nullptr; // cxRadioButtonErhoehen
    QLabel* m_aktuell = nullptr;        // cxLabelAktZahlungsziel
    QDateEdit* m_neu = nullptr;         // cxDateEdit1
    QPushButton* m_ausfuehren = nullptr;
};

}
