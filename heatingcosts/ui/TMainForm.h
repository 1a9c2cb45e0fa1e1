// "Heizkosten Export- und Import- Schnittstelle für Domvira": the exchange module's
// window, a wizard of six pages (start, export list, export detail, import, A records,
// settings).
#pragma once
#include "heatingcosts/ui/Listenauswahl.h"
#include "heatingcosts/Abrechnungsfirmen.h"
#include "heatingcosts/Exportdaten.h"

#include <functional>
#include <memory>

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTabWidget;

namespace domv {

class Database;
class Dataset;
class TForm_a_laden;
class TForm_A_Lesen;
class TForm_Buchen;
class TForm_Wohnungen;
class TForm_qmHeiz;
class TNumberEdit;
namespace report {
class ReportDocument;
}
class TForm_AbrFirma_bearb;
class TForm_Abr_Adresse;

class TMainForm : public QDialog {
    Q_OBJECT
public:
    enum Seite { Startseite = 0, Export = 1, ExportSeite = 2, ImportSeite = 3, ASatzdaten = 4, Einstellungen = 5 };

    explicit TMainForm(Database& db, QWidget* parent = nullptr);
    ~TMainForm() override;

    int seite() const;
    void setSeite(int seite);
    int hilfeKontext() const { return m_hilfe; }
    // The module's forms, created with it.
    TForm_AbrFirma_bearb& firmaBearbeiten() { return *m_firmaBearb; }
    TForm_Abr_Adresse& adressen() { return *m_adressen; }
    Abrechnungsfirmen& firmen() { return m_firmen; }

    void GetObjekte();
    void SaveListState();
    void UpdateExportButtons();

    // The export of one house: its data, the m² key dialog and the wait form.
    Exportdaten& daten() { return m_daten; }
    TForm_qmHeiz& qmHeiz() { return *m_qmHeiz; }
    TForm_a_laden& warten() { return *m_warten; }
    // Makes the selected house of the export list the current house; a house without
    // period asks for one. False when the house cannot be taken.
    bool GetSelectedObject();
    void SetObjectData();
    bool SetBSatz();
    // Writes the B/K and the M/L file of every house of the export list.
    void SaveExportFiles();
    // The save dialog of the export files (a test answers it): the chosen path, empty
    // when cancelled.
    using SpeichernUnter = std::function<QString(const QString& titel, const QString& vorschlag)>;
    void setSpeichernUnter(SpeichernUnter f) { m_speichernUnter = std::move(f); }
    // The open dialog of the A file (a test answers it): the chosen path, empty when
    // cancelled.
    using Oeffnen = std::function<QString(const QString& titel, const QString& filter)>;
    void setOeffnen(Oeffnen f) { m_oeffnen = std::move(f); }
    // Receives the check protocol instead of the preview (tests).
    std::function<void(const report::ReportDocument&)> protokollVorschau;
    // "2.  Einlesen der A-Sätze": check the chosen file, read it into TMP_A and show
    // "A-Sätze übernehmen".
    void Btn_A_einlesenClick();
    TForm_A_Lesen& aLesen() { return *m_aLesen; }
    // The import page: "Vorschau …" reads, checks and previews a D or W file; the
    // take-over buttons open "Eintragen der einzelnen Kosten …" for the previewed kind.
    void Btn_Vorschau_DClick();
    void Btn_Vorschau_WClick();
    void Btn_Uebernehmen_DClick();
    void Btn_Uebernehmen_WClick();
    TForm_Buchen& buchen();
    // Receives the preview of the imported results instead of the preview window (tests).
    std::function<void(const report::ReportDocument&)> importVorschau;
    // The A-record page: houses into the data sheet's list, their units, the data sheet
    // and its cover letter; the settings page's list of all A records and the
    // administrator block of the letters.
    void Btn_A_erstellenClick();
    void Btn_WohnungenClick();
    void Btn_DatenblattClick();
    void Btn_Anschreiben_ASatzClick();
    void Btn_ShowAll_AClick();
    void Btn_Verw_SpeichernClick();
    TForm_Wohnungen& wohnungen();
    // Receives the data sheet and the list of all A records instead of the preview (tests).
    std::function<void(const report::ReportDocument&)> listenVorschau;
    // Receives the cover letter instead of the preview (tests).
    std::function<void(const report::ReportDocument&)> briefVorschau;
    // The grids of the detail page (category 10, 20, 50, 30, 40) and the occupants.
    Dataset& kostenGrid(int kategorie);
    Dataset& wohnGrid() { return *m_wohn; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* baueStartseite();
    QWidget* baueExport();
    QWidget* baueExportSeite();
    QWidget* baueImport();
    QWidget* baueASatz();
    QWidget* baueEinstellungen();
    void NotebookPageChanged(int seite);
    void Btn_ZurueckClick();
    void Btn_ExportClick();
    void Btn_EinstellungenClick();
    void Btn_KostenpunkteClick();
    void Btn_IncludeClick();
    void Btn_Include_AllClick();
    void Btn_ExcludeClick();
    void Btn_Exclude_AllClick();
    void fertigstellen();
    void Btn_Anschreiben_ExportClick();
    void gridsSchliessen();
    void gridsOeffnen();
    Exportdaten::Bestand bestand() const;
    QWidget* baueBrennstoffTab();
    QWidget* baueKostenTab(Dataset& d, const QString& name);
    QWidget* baueWohnTab();
    QListWidgetItem* hausEintrag() const;
    void allgemeinerFehler(const std::exception& e);
    void importVorschauen(bool wasser);
    QWidget* baueVerwalterTab();
    void verwalterLaden();
    void aSatzVerschieben(bool hinein, bool alle);
    void aSatzFertigFreigeben();
    bool aSatzAlleFertig() const;
    void importUebernehmen(bool wasser);
    void importKnoepfe(bool vorschauD, bool vorschauW, bool uebernehmenD, bool uebernehmenW);
    void berichtZeigen(const std::shared_ptr<report::ReportDocument>& doc,
                       const std::function<void(const report::ReportDocument&)>& ersatz);
    void Btn_Abr_HinzuClick();
    void Btn_Abr_BearbeitenClick();
    void Btn_Abr_AuswahlClick();
    void Btn_Abr_loeschenClick();
    void standardAnzeigen();
    void fertigeFreigeben();
    // The selected entries to the other list; false when none is selected.
    bool auswahlVerschieben(QListWidget* von, QListWidget* nach);
    void fehler(const QString& nummer, const QString& aktion);
    QListWidget* liste(const QString& name, bool ziel);
    QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text);

    Database& m_db;
    Abrechnungsfirmen m_firmen;
    TForm_AbrFirma_bearb* m_firmaBearb = nullptr;
    TForm_Abr_Adresse* m_adressen = nullptr;
    QString m_initstat;
    QString m_datastat;
    int m_hilfe = 348;
    bool m_ersterShow = true;
    bool m_setzen = false; // the window itself changes check boxes

    QStackedWidget* m_notebook = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_beenden = nullptr;
    QPushButton* m_hilfeKnopf = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_einstellungen = nullptr;
    QListWidget* m_quelle = nullptr;
    QListWidget* m_ziel = nullptr;
    Listenauswahl::Knoepfe m_knoepfe;
    QPushButton* m_kostenpunkte = nullptr;
    QPushButton* m_datenSpeichern = nullptr;
    QPushButton* m_anschreiben = nullptr;
    QLabel* m_hausKopf = nullptr;
    QLabel* m_liegNr = nullptr;
    QLabel* m_zeitraum = nullptr;
    QTabWidget* m_exportTabs = nullptr;
    QLabel* m_brennstoffName = nullptr;
    QList<QWidget*> m_bestandFelder;
    QList<QLabel*> m_einheiten;
    TNumberEdit* m_mengeAnfang = nullptr;
    TNumberEdit* m_betragAnfang = nullptr;
    TNumberEdit* m_mengeEnde = nullptr;
    TNumberEdit* m_betragEnde = nullptr;
    QDateEdit* m_datumAnfang = nullptr;
    QDateEdit* m_datumEnde = nullptr;
    QCheckBox* m_fertig = nullptr;
    QList<QTableView*> m_grids;
    bool m_geaendert = false;
    Exportdaten m_daten;
    QString m_hausEintrag; // text of the house's item in the export list
    std::unique_ptr<Dataset> m_brenn, m_neben, m_zusatz, m_warm, m_kalt, m_wohn;
    TForm_qmHeiz* m_qmHeiz = nullptr;
    TForm_a_laden* m_warten = nullptr;
    SpeichernUnter m_speichernUnter;
    Oeffnen m_oeffnen;
    TForm_A_Lesen* m_aLesen = nullptr;
    QPushButton* m_aSaetze = nullptr;
    QPushButton* m_dVorschau = nullptr;
    QPushButton* m_wVorschau = nullptr;
    QPushButton* m_dUebernehmen = nullptr;
    QPushButton* m_wUebernehmen = nullptr;
    TForm_Buchen* m_buchen = nullptr;
    TForm_Wohnungen* m_wohnungenForm = nullptr;
    QListWidget* m_srcASet = nullptr;
    QListWidget* m_dstASet = nullptr;
    Listenauswahl::Knoepfe m_knoepfeA;
    QPushButton* m_wohnungenKnopf = nullptr;
    QPushButton* m_datenblatt = nullptr;
    QPushButton* m_anschreibenA = nullptr;
    QList<QLineEdit*> m_verwFelder;
    QWidget* m_wasser = nullptr;
    QTabWidget* m_einstellungsTabs = nullptr;
    QTableView* m_firmenGrid = nullptr;
    QLabel* m_standardBox = nullptr;
};

}
