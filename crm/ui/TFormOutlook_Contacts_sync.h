#pragma once
// "Kontakte aus dem Adressbuch importieren": the cards of the staff member's
// address book (CardDAV) or of a vCard file, marked new or already a contact, and
// the chosen ones copied into the contacts.
#include "crm/KontakteImport.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;

class TFormOutlook_Contacts_sync : public QDialog {
public:
    explicit TFormOutlook_Contacts_sync(Database& db, QWidget* parent = nullptr);

    // The rows of these cards (FormShow reads the address book).
    void kartenZeigen(const QList<KontakteImport::Karte>& karten);
    const QList<KontakteImport::Zeile>& zeilen() const { return m_zeilen; }
    void cxButtonAlleClick();
    void cxButtonKeineClick();
    void cxButtonNeueClick();
    void cxButtonImportClick();
    // "vCard-Datei…": the file chosen (tests hand it in).
    void dateiLaden(const QString& datei);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void adressbuchLaden();
    void auswahlGeaendert();

    Database& m_db;
    QList<KontakteImport::Zeile> m_zeilen;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_import = nullptr;
    QLabel* m_status = nullptr;
    bool m_geladen = false;
};

}
