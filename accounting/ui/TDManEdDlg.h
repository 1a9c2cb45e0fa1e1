// "Daten Mandant": a DATEV client's data and the houses it holds.
#pragma once
#include "accounting/DatevMandanten.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace domv {

class Database;

class TDManEdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDManEdDlg(Database& db, QWidget* parent = nullptr);

    // A new client with its defaults; true and its number when saved.
    bool Neu(int& nr);
    // The client with that number; true when saved.
    bool Bearbeiten(int nr);

    // Prepares the editor without showing it.
    void laden(const DatevMandanten::Daten& d);
    void OKBtnClick();
    int nr() const { return m_daten.nr; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ordnerWaehlen();
    void verschieben(QListWidget* von, QListWidget* nach, bool alle);
    void SetButtons();

    Database& m_db;
    DatevMandanten::Daten m_daten;
    QTabWidget* m_seiten = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_zusatz = nullptr;
    QLineEdit* m_str = nullptr;
    QLineEdit* m_plzOrt = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_berater = nullptr;
    QLineEdit* m_beraterNr = nullptr;
    QLineEdit* m_mandantenNr = nullptr;
    QLineEdit* m_sachbearb = nullptr;
    QLineEdit* m_pfad = nullptr;
    QCheckBox* m_onrText = nullptr;
    QComboBox* m_format = nullptr;
    QListWidget* m_links = nullptr;
    QListWidget* m_rechts = nullptr;
    QPushButton* m_rein = nullptr;
    QPushButton* m_alleRein = nullptr;
    QPushButton* m_raus = nullptr;
    QPushButton* m_alleRaus = nullptr;
};

}
