#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace domv {

class Database;
class Dataset;

// The bank-data fields of a person's editor ("BLZ:" with its clear button and
// "&Liste", "Kreditinstitut:", "Konto-Nr.:", "Kontoinhaber:", "BIC:", "IBAN:")
// and what happens when one of them is left (masterdata/Bankverbindung). The
// editor places the controls in its own layout.
class Bankfelder : public QObject {
    Q_OBJECT
public:
    // Columns of the edited table behind the fields.
    struct Spalten {
        QString blz, bank, konto, inhaber, bic, iban;
    };
    // blzPruefen: a German bank code must be complete before it is looked up, and
    // the IBAN is derived as soon as the code is left (the owner editor).
    Bankfelder(QWidget* parent, Database& db, Spalten spalten, int bankLaenge, int inhaberLaenge, bool blzPruefen);

    QLineEdit* blz = nullptr;
    QPushButton* blzLoeschen = nullptr;
    QPushButton* liste = nullptr;
    QLineEdit* bank = nullptr;
    QLineEdit* konto = nullptr;
    QLineEdit* inhaber = nullptr;
    QLineEdit* bic = nullptr;
    QLineEdit* iban = nullptr;

    // The bank code's input form for the country setting, then the values of the row.
    void laden(const Dataset& ds);
    // The fields into the edit buffer (only what changed).
    void uebernehmen(Dataset& ds) const;
    // The bank code as the field holds it (empty while only the mask shows).
    QString blzText() const;
    // The row of the bank code with its clear and list buttons.
    QHBoxLayout* blzZeile() const;

    void verlassen(QLineEdit* feld);
    // The checked values back into their fields without starting the checks again; a
    // bank code that reads the same stays as typed. With fokusZurueck the left field
    // gets the focus back.
    static void werteZeigen(QLineEdit* blzFeld, const QList<QPair<QLineEdit*, QString>>& werte, QLineEdit* feld, bool fokusZurueck);
    void listeClick();
    void blzLoeschenClick();

private:
    Database& m_db;
    Spalten m_spalten;
    bool m_blzPruefen;
    bool m_laden = false;
};

}
