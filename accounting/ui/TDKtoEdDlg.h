// "DATEV-Konto": number, name, kind and tax-key flag of one DATEV account.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace domv {

class Database;

class TDKtoEdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDKtoEdDlg(Database& db, QWidget* parent = nullptr);

    int Klasse = 0; // the class of the house account the list was opened for

    // A new account with the kind of the class; true when saved.
    bool Neu();
    // The account with that number; true when saved.
    bool Bearbeiten(int knr);
    // The number saved last.
    int knr() const { return m_knr; }

    // Prepares the editor without showing it (the windows above and the tests).
    void vorbereitenNeu();
    void vorbereiten(int knr);
    void OKBtnClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Database& m_db;
    bool m_neu = true;
    int m_knr = 0;
    QString m_finanz;
    QLineEdit* m_nummer = nullptr;
    QLabel* m_nummerFest = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_art = nullptr;
    QCheckBox* m_steuer = nullptr;
};

}
