// "SEV - Vertragsdaten": one special-property contract, new or edited. A tree
// on the left chooses the page; the controls write into the contract row of
// SEVVertragsdaten, which checks and saves it.
#pragma once
#include "core/report/ReportData.h"
#include "specialproperty/SEVVertragsdaten.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

struct SEVDruckStand;

class TSEVDatenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSEVDatenDlg(Database& db, QWidget* parent = nullptr);
    ~TSEVDatenDlg() override;

    // Prepared and shown modally; true when saved.
    bool ExecuteNew(int onr);
    bool ExecuteEdit(int onr, int sevknr);
    // The same steps without showing, for tests and the modal run.
    void neuVorbereiten(int onr);
    bool bearbeitenVorbereiten(int onr, int sevknr);

    SEVVertragsdaten& daten() { return m_daten; }
    // The contracts of the window's list in its order (ONR, SEVKNR), for previous and next.
    QList<QPair<int, int>> Vertragsliste;
    // Saves after the checks; false (with the message, the node selected) when not saved.
    bool VertragSpeichern();
    // Shows the page of a tree node (by position).
    void knotenWaehlen(int position);
    int seite() const;
    // The contract as the print shows it.
    void druckStandFuellen(SEVDruckStand& s) const;
    // The contract's row as the print reads it.
    report::ReportRows druckZeile() const;

public slots:
    void OKBtnClick();
    void HausSpeedButtonClick();
    void WohnungSpeedButtonClick();
    void EigSpeedButtonClick();
    void VerwalterBankSpeedButtonClick();
    void WEGBankSpeedButtonClick();
    void SEVBAnkSpeedButtonClick();
    void SpeedButtonGarantiegeberClick();
    void BitBtnStandard5Click();
    void PrintBitBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fuellen();
    void zeilen();
    void sichtbarkeiten();
    void zurueckschreiben();
    void TreeView1Change(QTreeWidgetItem* item);
    void HausgeldArtCBoxChange();
    void HausgeldIntervallCBoxChange();
    bool schliessenFragen();
    QVariantMap zeileLesen() const;
    void hausStammdaten();
    void blaettern(int schritt);
    void einheitStammdaten();
    QWidget* seiteVertrag();
    QWidget* seiteVerarbeitung();
    QWidget* seiteKonten();
    QWidget* seiteBanken();
    QLineEdit* zahl(QWidget* parent, const QString& objectName, const QString& feld);
    QComboBox* auswahl(QWidget* parent, const QString& objectName, const QStringList& eintraege, const QString& feld);

    Database& m_db;
    SEVVertragsdaten m_daten;
    bool m_bereit = false;
    bool m_gespeichert = false;
    QVariantMap m_stand; // the row as filled, to tell whether closing must ask

    QTreeWidget* m_baum = nullptr;             // TreeView1
    QStackedWidget* m_seiten = nullptr;
    QTabWidget* m_vertragTabs = nullptr;
    QTabWidget* m_verarbeitungTabs = nullptr;
    QLabel* m_titel = nullptr;                 // LabelAuswahl
    QLabel* m_haus = nullptr;                  // ObjLabel
    QLabel* m_wohnung = nullptr;               // WohnungLabel
    QLabel* m_eigentuemer = nullptr;           // EigentuemerLabel
    QPushButton* m_hausKnopf = nullptr;        // HausSpeedButton
    QPushButton* m_wohnungKnopf = nullptr;     // WohnungSpeedButton
    QPushButton* m_eigKnopf = nullptr;         // EigSpeedButton
    QLineEdit* m_von = nullptr;                // DatumVonEdit
    QLineEdit* m_bis = nullptr;                // DatumBisEdit
    QLineEdit* m_belegNr = nullptr;            // DBEdit14
    QPlainTextEdit* m_textVor = nullptr;       // DBMemo1
    QPlainTextEdit* m_textNach = nullptr;      // DBMemo2
    QComboBox* m_miete = nullptr;              // MietgutschriftCBox
    QLineEdit* m_mietFest = nullptr;           // MietFestbetragDBEdit
    QWidget* m_vzPanel = nullptr;
    std::array<QCheckBox*, 8> m_vz{};          // VZ1CheckBox..
    QComboBox* m_garantie = nullptr;           // GarantieMieteCBox
    QLineEdit* m_mieteQm = nullptr;            // DBEdit1
    QLabel* m_geldQm = nullptr;                // GeldLabel
    QComboBox* m_uschl = nullptr;              // UschlCBox
    QWidget* m_garantiePanel = nullptr;
    QLabel* m_garantiegeber = nullptr;         // LabelGarantiegeber
    QWidget* m_garantiegeberZeile = nullptr;
    QComboBox* m_verw = nullptr;               // VerwBerechnungCBox
    QWidget* m_verwProzent = nullptr;
    QWidget* m_verwFest = nullptr;
    QComboBox* m_verwLs = nullptr;             // VerwBerechnungLeerstandCBox
    QWidget* m_verwLsProzent = nullptr;
    QWidget* m_verwLsFest = nullptr;
    QCheckBox* m_mwst = nullptr;               // MwstCheckBox
    QComboBox* m_mwstSatz = nullptr;           // MwstCBox
    std::array<QCheckBox*, 8> m_vw{};          // VWCheckBox1..
    QLabel* m_verwalter = nullptr;             // VerwLabel
    QComboBox* m_hgArt = nullptr;              // HausgeldArtCBox
    QLineEdit* m_hgBetrag = nullptr;           // DBEdit10
    QComboBox* m_hgIntervall = nullptr;        // HausgeldIntervallCBox
    QComboBox* m_hgMonat = nullptr;            // HausgeldImMonatCBox
    QLabel* m_hgMonatLabel = nullptr;
    QWidget* m_hgFest = nullptr;
    QComboBox* m_hgAktion = nullptr;           // HausGeldAktionCBox
    QComboBox* m_srl = nullptr;                // SRLartCBox
    QWidget* m_srlProzent = nullptr;
    QWidget* m_srlFest = nullptr;
    std::array<QLabel*, 4> m_banken{};         // LabelBankEigentuemer, ..Verwalter, ..WEG, ..SEV
    std::array<QLabel*, 4> m_unvollstaendig{};
    QLabel* m_wegHinweis = nullptr;
    QPushButton* m_ok = nullptr;               // OKBtn
    QPushButton* m_abbruch = nullptr;          // CancelBtn
    QPushButton* m_drucken = nullptr;          // PrintBitBtn
    QPushButton* m_kontoauszug = nullptr;      // BitBtnKAuszug
    QPushButton* m_voriger = nullptr;          // BackBitBtn
    QPushButton* m_naechster = nullptr;        // VorBitBtn
};

}
