// "Online-Umsatz buchen" (help context 363): a statement line that is a cash
// deposit or withdrawal, booked as a transfer between the statement's bank and a
// cash account of the house, silently in the batch or after the user confirms.
// The online-banking window makes one instance for its life and presets it for
// each line; the booking dialog's online mode sets direction and house and calls
// Execute. The statement line is the current row of the window's upper list
// (OnlineBanking::umsaetze()), the bank its current bank (OnlineBanking::aktBank).
#pragma once
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace domv {

class Kassenbuchung;
class OnlineBanking;
class TDM_2;

class TOnlBankKasseDlg : public QDialog {
    Q_OBJECT
public:
    enum class Richtung { Einzahlung, Auszahlung }; // cash to bank (status 4, 444); bank to cash (5, 555)

    TOnlBankKasseDlg(OnlineBanking& ob, TDM_2& dm2, QWidget* parent = nullptr);
    ~TOnlBankKasseDlg() override;

    // Preset by the online-banking window for each line: GVCLabel from UMSINFO
    // (from its fifth character on), the booking text from VZWECK1 (trimmed),
    // BankNameLabel the window's bank header, KStandLabel its booked balance text.
    void vorbelegen(const QString& umsInfo, const QString& vzweck1, const QString& bankName, const QString& kstand);
    // Set by the booking dialog before Execute.
    void setRichtung(Richtung r) { m_richtung = r; }
    void setHaus(int haus) { m_haus = haus; }
    Richtung richtung() const { return m_richtung; }
    int haus() const { return m_haus; }

    // Books the current statement line. Automatic: into the cash account
    // remembered for the bank (BANKEN.ONLKASSE), in the line's house, without
    // showing. Otherwise the dialog is shown. True when the posting was made;
    // the line is then updated and posted, and buchungswerte().LfdBelegNr holds
    // the next voucher number.
    bool Execute(bool automatisch);

    // Results of the last posting.
    int BNR() const { return m_bnr; }
    int bankKontoNr() const { return m_bankKonto; } // the bank's ledger account in the house
    int kasse() const { return m_kasse; }           // BANKEN.NR of the cash account booked
    QString Buchungstext() const { return m_text; }

    // The handlers of the controls (public for tests that drive the dialog).
    void HausListCBoxChange();
    bool OKBtnClick();
    void UpDown2Click(bool auf); // voucher number
    void UpDown1Click(bool auf); // statement number
    void UpDown3Click(bool auf); // statement sheet
    void setKasseIndex(int index);
    void setBuchungstext(const QString& text);

    // While the dialog is shown: tests drive it and close it (default: shown modally).
    std::function<void(TOnlBankKasseDlg& dlg)> anzeigen;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void kassenLaden();
    void belegZeigen();
    bool buchen(int kasse);

    OnlineBanking& m_ob;
    TDM_2& m_dm2;
    std::unique_ptr<Kassenbuchung> m_k;
    Richtung m_richtung = Richtung::Auszahlung;
    int m_haus = 0;
    int m_vorherHaus = 0;
    bool m_kauszugNr = false;
    bool m_gefuellt = false;
    QString m_vorgabeText;
    QList<int> m_kassen; // BANKEN.NR behind each item of the cash combo
    QList<int> m_haeuser;
    int m_belegNr = 0;
    int m_kauszug = -1;
    int m_blatt = -1;
    int m_bnr = -1;
    int m_bankKonto = 0;
    int m_kasse = -1;
    QString m_text;

    QLabel* m_gvc = nullptr;            // GVCLabel
    QComboBox* m_hausListe = nullptr;   // HausListCBox
    QLabel* m_vonLabel = nullptr;
    QLabel* m_bankName = nullptr;       // BankNameLabel
    QLabel* m_inLabel = nullptr;
    QComboBox* m_kasseBox = nullptr;    // AufBankCBox
    QLineEdit* m_beleg = nullptr;       // BBelDBEdit
    QToolButton* m_belegAuf = nullptr;  // UpDown2
    QToolButton* m_belegAb = nullptr;
    QWidget* m_kauszugPanel = nullptr;
    QLineEdit* m_kauszugEdit = nullptr; // DBEdit1
    QToolButton* m_kauszugAuf = nullptr; // UpDown1
    QToolButton* m_kauszugAb = nullptr;
    QLineEdit* m_blattEdit = nullptr;   // DBEdit2
    QToolButton* m_blattAuf = nullptr;  // UpDown3
    QToolButton* m_blattAb = nullptr;
    QComboBox* m_textBox = nullptr;     // BTextCBox
    QLabel* m_betrag = nullptr;
    QLabel* m_sh = nullptr;             // SHLabel
    QLabel* m_datum = nullptr;
    QLabel* m_kstand = nullptr;         // KStandLabel
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
