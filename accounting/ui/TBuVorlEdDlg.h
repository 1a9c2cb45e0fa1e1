// "Buchungsvorlage ändern": the text, amount, house, accounts, VAT rate and §35a
// shares of one booking template, the current row of the template dataset.
// "&Speichern" writes the row and its shares as one unit of work.
#pragma once
#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace domv {

class Dataset;
class TDM_2;
class THDBetragEditDlg;
class TKtoAuswDlg;
class TNumberEdit;

class TBuVorlEdDlg : public QDialog {
    Q_OBJECT
public:
    // doppelt: a double-entry template (the counter-account panel shows).
    TBuVorlEdDlg(Dataset& vorlagen, bool doppelt, QWidget* parent = nullptr);
    ~TBuVorlEdDlg() override;

    int KlasseS = 0;
    int KlasseH = 0;

    // The account picker for one side (true: "Konto (H)"); tests replace it.
    std::function<bool(TKtoAuswDlg& picker)> kontoPicker;

    void HausClick();
    void KontoClick(bool haben);
    void HDClick();
    bool SpeichernClick();
    // The §35a button follows the account classes.
    void HDRegel();

protected:
    void showEvent(QShowEvent* e) override;

public:
    void done(int r) override;

private:
    void FormShow();
    THDBetragEditDlg& hd();
    double betrag() const;

    Dataset& m_ds;
    bool m_doppelt = false;
    bool m_gespeichert = false;
    THDBetragEditDlg* m_eigenesHD = nullptr;
    QLabel* m_haus = nullptr;
    QLabel* m_kontoLabel = nullptr;
    QLabel* m_konto = nullptr;
    QWidget* m_habenPanel = nullptr;
    QLabel* m_kontoH = nullptr;
    QLineEdit* m_text = nullptr;
    TNumberEdit* m_betrag = nullptr;
    QComboBox* m_mwst = nullptr;
    QPushButton* m_hdKnopf = nullptr;
    QFrame* m_hdRahmen = nullptr;
    QLabel* m_hdSumme = nullptr;
};

}
