// "Zahlungsplaner": the payment dates of a period, filtered by house, account and
// search text; marked dates are edited, deleted, copied into the next year or
// turned into open items and transfer orders.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Zahlungstermine.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

class Database;
class TDM_2;

class TTermListDlg : public QDialog {
    Q_OBJECT
public:
    TTermListDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TTermListDlg() override;

    int Modus = -1;         // 11: the list of everything due within 14 days
    bool Geaendert = false; // read by the opener after closing
    int FilterHaus = -1;
    int FilterKonto = -1;
    QDate Heute;            // invalid: today
    BerichtDrucken berichtDrucken; // the print of "&Drucken" (tests); empty: the report chooser

    int exec() override;

    // Handlers, public for the tests.
    void ZeitCBoxChange();
    void ListeLaden();
    void MarkierungZaehlen();
    void AlleMarkButtonClick();
    void KeineMarkSpeedButtonClick();
    void AFMarkBt3Click();
    void MarkErlButtonClick();
    void HeuteClick();
    void ListeClick();
    void HKSButtonClick();
    void SuchenClick();
    void ZTEditBitBtnClick();
    void ZTNeuBitBtnClick();
    void ZTDElBitBtnClick();
    void JahrPlus1BitBtnClick();
    void OPBtnClick();
    void PrintBitBtnClick();

    // The loaded rows and the ZTNR of the marked data rows, in marking order.
    const QList<Zahlungstermine::Zeile>& zeilen() const { return m_zeilen; }
    QList<int> markiert() const;
    void markieren(const QList<int>& ztnrs);
    bool gruppiert() const { return m_gruppiert; }

protected:
    void done(int r) override;

private:
    void aufbauen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    void filterTexte();
    void datenzeilen(const std::function<void(QTreeWidgetItem*)>& f) const;
    QTreeWidgetItem* zeileZu(int ztnr) const;
    bool leer() const { return m_zeilen.isEmpty(); }
    QDate heute() const { return Heute.isValid() ? Heute : QDate::currentDate(); }

    Database& m_db;
    TDM_2& m_dm2;
    bool m_laden = false;
    bool m_gruppiert = true;
    bool m_sucheAktiv = false;
    double m_summe = 0.0;
    QString m_hausText, m_kontoText;
    QList<Zahlungstermine::Zeile> m_zeilen;

    QComboBox* m_zeit = nullptr;        // ZeitCBox
    QLabel* m_vonLabel = nullptr;
    QDateEdit* m_von = nullptr;         // VonMEdit
    QLabel* m_bisLabel = nullptr;
    QDateEdit* m_bis = nullptr;         // BisMEdit
    QLabel* m_hausLabel = nullptr;      // Label19
    QLabel* m_kontoLabel = nullptr;     // Label26
    QTreeWidget* m_grid = nullptr;      // cxGridTermList
    QLabel* m_offen = nullptr;          // Label4
    QLabel* m_betrag = nullptr;         // Label6
    QPushButton* m_op = nullptr;        // OPBtn
    QCheckBox* m_uebDruck = nullptr;    // UebDruckCheckBox
    QLabel* m_datumLabel = nullptr;     // LabelDatum
    QLineEdit* m_druckDatum = nullptr;  // DatumMaskEdit
    QPushButton* m_keinDatum = nullptr; // BitBtn2
    QLineEdit* m_suche = nullptr;       // SuchF4Edit
    QPushButton* m_sucheKnopf = nullptr; // ImageNebenSuchEdit
    QPushButton* m_heute = nullptr;     // HeuteButton
    QPushButton* m_liste = nullptr;     // ListeButton
    QLabel* m_anzahl = nullptr;         // Anzahl
};

}
