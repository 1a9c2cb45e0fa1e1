// "Bestandskonto": the editor of one bank, cash or investment account (BANKEN)
// on the current row of the bank dataset.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;
class Dataset;

class TBankEdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBankEdDlg(Dataset& banken, QWidget* parent = nullptr);

    // The kind of the edited account (0 bank, 1 cash, 2 investment); set by the
    // caller before Bearbeiten.
    int Kontoart = 0;

    // Appends an account of the kind and shows the editor; true when saved.
    bool Neu(int art);
    // Edits the current row of the bank dataset; true when saved.
    bool Bearbeiten();

public slots:
    void OKBtnClick();
    void AbbruchBtnClick();
    void ListeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void bankFeldVerlassen(QLineEdit* feld);

    Dataset& m_ds;
    Database& m_db;
    QGroupBox* m_gruppe = nullptr;
    QLineEdit* m_bezeichnung = nullptr;
    QPushButton* m_liste = nullptr;
    QLineEdit* m_kurzBez = nullptr;
    QList<QWidget*> m_nurBank;
    QList<QWidget*> m_auszug;
    QList<QWidget*> m_nurSchweiz; // the QR-IBAN of the Swiss QR-bill
    QLineEdit* m_konto = nullptr;
    QLineEdit* m_blz = nullptr;
    QLineEdit* m_bic = nullptr;
    QLineEdit* m_iban = nullptr;
    QLineEdit* m_qrIban = nullptr;
    QLineEdit* m_auszugNr = nullptr;
    QLineEdit* m_blattNr = nullptr;
    QLineEdit* m_inhaber = nullptr;
    QLineEdit* m_str = nullptr;
    QLineEdit* m_plzOrt = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    bool m_laden = false;
};

}
