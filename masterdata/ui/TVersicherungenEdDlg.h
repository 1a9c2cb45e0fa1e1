// "Versicherungsdaten": one insurance contract of a house on a row set of its own.
#pragma once
#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;
class TNumberEdit;

class TVersicherungenEdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVersicherungenEdDlg(Database& db, QWidget* parent = nullptr);
    ~TVersicherungenEdDlg() override;

    // A new contract of the house, premium 0; its ID when saved, -1 when cancelled.
    int Neu(int onr);
    // The contract with the ID; the caller hands over its insurer text. True when saved.
    bool Bearbeiten(int id, const QString& versichererText);

    void OKBtnClick();
    void VersichererWaehlen();
    void ArtWaehlen();

private:
    void artenFuellen();
    void laden();
    int zeigen();

    Database& m_db;
    std::unique_ptr<Dataset> m_ds;
    QComboBox* m_art = nullptr;
    QLineEdit* m_versicherer = nullptr;
    QPushButton* m_versichererBtn = nullptr;
    QLineEdit* m_nr = nullptr;
    QLineEdit* m_kundenNr = nullptr;
    Datumsfeld* m_seit = nullptr;
    Datumsfeld* m_gekuendigt = nullptr;
    TNumberEdit* m_beitrag = nullptr;
    QPlainTextEdit* m_notiz = nullptr;
};

}
