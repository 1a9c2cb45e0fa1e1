// "Mahnliste": the overdue open items of tenants and owners with their dunning
// level and due date, for one house or all; levels and due dates are changed
// from the list, the list is printed, an item jumps to its account's views in
// the main window, and the dunning letters start from it.
#pragma once
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

class Database;
class Dataset;
class TMahnAenDlg;

class TMahnListDlg : public QDialog {
    Q_OBJECT
public:
    // liste: the dunning-list dataset (TU1_DM.MahnlistIBQuery); empfaenger: the
    // recipient table of the letters (TU2_DM.dxMemDataMahnBewEig).
    TMahnListDlg(Database& db, Dataset& liste, Dataset& empfaenger, QWidget* parent = nullptr);
    ~TMahnListDlg() override;

    // Shows the list modally. Afterwards TVars holds the follow-up action the user
    // chose (AktionsCode, -1 none) with its house, unit and account.
    int ShowList();
    // Reloads the list and goes back to the item opnr (-1: the first row).
    void ListeLaden(int opnr);

    // The focused item's number, -1 on a group row or an empty list.
    int aktuelleOPNR() const;
    // Puts the focus on the item (false when it is not listed).
    bool geheZu(int opnr);

    // Item commands of the context menus.
    void mMahnstufeAendern(int stufe);
    void Allendern1Click();
    void Zahlungszielndern1Click();
    void ZahlungsuebersichtMenuItemClick();
    void KontextSprung(int code);
    void BewBriefBtnClick();
    void PrintBtnClick();
    // F3: the update of the open amounts, then the list anew.
    void MahnlisteAktualisieren();

    // Printing through the report chooser; tests catch the print type and data.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    bool MahnungGewaehlt();
    void listeFuellen(int opnr);
    // Rows first to last of the dataset into the grid, under their groups.
    void zeilenAnfuegen(int first, int last);
    // The list is complete: the last groups' sums, the count and the total.
    void listeAbschliessen();
    // The open account (its sum and footer row) and the open house end.
    void kontoSchliessen();
    void hausSchliessen();
    // Actions over the whole list read the rows still to come first; false (said
    // to the user) when the list could not be read to its end.
    bool ganzeListe();
    QTreeWidgetItem* postenZeile(int row, bool mitHaus, bool mitKonto);
    void gruppierungSetzen();
    int gewaehlterHaus() const;
    void HausCBoxChange();
    void auswahlGeaendert();

    Database& m_db;
    Dataset& m_ds;
    Dataset& m_empfaenger;
    bool m_bereit = false;
    bool m_gezeigt = false;
    int m_onr = -1; // the chosen house, -1 all
    double m_summe = 0.0;

    // The grid as it is built while the rows arrive (the first screen's rows come
    // first, the rest in the background).
    struct Aufbau {
        bool aktiv = false;
        bool nachHaus = true;
        bool nachKonto = true;
        int spalten = 0;
        int zeilen = 0; // rows of the dataset in the grid
        QTreeWidgetItem* haus = nullptr;
        QTreeWidgetItem* konto = nullptr;
        double hausSumme = 0.0;
        double kontoSumme = 0.0;
        QString hausText;
        QString kontoText;
        int altHaus = -1;
        int altKonto = -1;
    };
    Aufbau m_aufbau;

    QComboBox* m_haus = nullptr;            // HausCBox
    QPushButton* m_hausSuche = nullptr;     // HausSpeedButton
    QCheckBox* m_alle = nullptr;            // AlleHausCheckBox
    QComboBox* m_anzeigen = nullptr;        // cxComboBoxAnzeigen
    QTreeWidget* m_grid = nullptr;          // cxGridMahnlist
    QLabel* m_summeLabel = nullptr;         // SummeLabel
    QLabel* m_memo1 = nullptr;
    QLabel* m_memo3 = nullptr;
    QLabel* m_status = nullptr;             // StatusBar1
    QPushButton* m_zurueck = nullptr;       // OKBtn
    QPushButton* m_mahnen = nullptr;        // BewBriefBtn
    QPushButton* m_drucken = nullptr;       // PrintBtn
    QComboBox* m_gruppiere = nullptr;       // cxBarEditItemGruppiere
    QCheckBox* m_slev = nullptr;            // cbSLEV
    QMenu* m_detailMenu = nullptr;          // DetailPopupMenu
    QMenu* m_sprungMenu = nullptr;          // PopupMenu1
    TMahnAenDlg* m_aenDlg = nullptr;
};

}
