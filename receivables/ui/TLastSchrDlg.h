// "Lastschriften": the due direct debits of one collecting account or of the
// accounts with one bank code, in two lists (not now / to collect), collected on
// forms (Swiss payment slips), into a SEPA or DTAUS file with collectors, or into
// QIF files.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Lastschriften.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace domv {

class Database;
class Datumsfeld;

class TLastSchrDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLastSchrDlg(Database& db, QWidget* parent = nullptr);
    ~TLastSchrDlg() override;

    // 0 forms, 1 payment file, 2 QIF; NachBLZ: the accounts of one bank code.
    int Modus = 0;
    bool NachBLZ = false;
    // The opener's value: 11 is mode 1 by bank code.
    void setModusWert(int wert);

    // FormShow: captions, bank choice and lists (run once when shown).
    void vorbereiten();
    void LastschriftenLaden();
    void AlleLastErzBtnClick();
    void ListeDrucken();

    // Seams: the report chooser of a print type, the print at once of forms and
    // slips, the list question (TLastLiFragForm) and the QIF summary.
    BerichtDrucken berichtDrucken;
    BerichtDrucken sofortDrucken;
    std::function<bool()> listeFragen;
    std::function<void(const QString& ordner, const QStringList& dateien)> qifZeigen;

    // The rows of the upper (not now) and lower (to collect) lists, by BNR.
    // Both read the rest of the list first.
    QList<int> oben();
    QList<int> unten();
    // The rest of the lists is still being read (the first screen shows at once).
    bool laedtNoch() const;
    // Reads the rest now: before anything that works on the whole list.
    void restLaden();
    const std::vector<Lastschriften::Lastschrift>& zeilen() const { return m_zeilen; }
    QString Zielordner;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BankAuswahlFuellen();
    void BLZCBoxChange();
    void verschieben(bool nachOben);
    void alleWaehlen(QTableView* grid, bool alle);
    void ErstellteBitBtnClick();
    void VorDatumSButtonClick();
    void ZielWaehlBtnClick();
    void listenZeigen();
    void zeilenDazu(std::vector<Lastschriften::Lastschrift> neu);
    void zeilenZeigen(size_t von);
    void restScheibe();
    void SummeAnzeigen();
    void ausfuehren();
    void formulareDrucken();
    void dateiLauf();
    void qifLauf();
    void nachLauf(bool alleNachOben);
    std::vector<Lastschriften::Lastschrift> teilnehmende() const;
    report::ReportBinder listenBinder() const;

    Database& m_db;
    std::vector<Lastschriften::Lastschrift> m_zeilen;
    std::unique_ptr<Lastschriften::Leser> m_leser; // the rows still to come
    std::vector<bool> m_unten;
    std::vector<QString> m_erstellt; // "Erstellt" column
    std::vector<Lastschriften::BankEintrag> m_banken;
    int m_bankNr = -1;
    QString m_blz;
    bool m_vorbereitet = false;
    bool m_laedt = false;

    QLabel* m_bankTitel = nullptr;
    QComboBox* m_bank = nullptr;           // BLZCBox
    QLabel* m_obenTitel = nullptr;
    QLabel* m_untenTitel = nullptr;
    QTableView* m_oben = nullptr;          // cxGridLastSchr2
    QTableView* m_untenGrid = nullptr;     // cxGridLastSchr1
    QStandardItemModel* m_obenModell = nullptr;
    QStandardItemModel* m_untenModell = nullptr;
    QPushButton* m_exclude = nullptr;      // ExcludeBtn
    QPushButton* m_include = nullptr;      // IncludeBtn
    QPushButton* m_erstellte = nullptr;    // ErstellteBitBtn
    Datumsfeld* m_vorDem = nullptr;        // VorDemMaskEdit
    QPushButton* m_vorDatum = nullptr;     // VorDatumSButton
    QPushButton* m_lauf = nullptr;         // AlleLastErzBtn
    QPushButton* m_drucken = nullptr;      // PrintBtn
    QPushButton* m_ziel = nullptr;         // ZielWaehlBtn
    Datumsfeld* m_datum = nullptr;         // DatumMaskEdit
    QLabel* m_ortLabel = nullptr;
    QLineEdit* m_ort = nullptr;            // OrtEdit
    QCheckBox* m_zettel = nullptr;         // Begleitzettel drucken
    QLabel* m_summe = nullptr;
    QLabel* m_status = nullptr;
};

}
