// "Heizkosten Export- und Import- Schnittstelle für Domvira": the exchange module's
// window, a wizard of six pages (start, export list, export detail, import, A records,
// settings).
#pragma once
#include "heatingcosts/Abrechnungsfirmen.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTabWidget;

namespace domv {

class Database;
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

protected:
    void showEvent(QShowEvent* e) override;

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
    void Btn_Abr_HinzuClick();
    void Btn_Abr_BearbeitenClick();
    void Btn_Abr_AuswahlClick();
    void Btn_Abr_loeschenClick();
    void standardAnzeigen();
    void fertigeFreigeben();
    void fehler(const QString& nummer, const QString& aktion);
    void nichtVerfuegbar(const QString& was);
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
    QPushButton* m_include = nullptr;
    QPushButton* m_includeAll = nullptr;
    QPushButton* m_exclude = nullptr;
    QPushButton* m_excludeAll = nullptr;
    QPushButton* m_kostenpunkte = nullptr;
    QPushButton* m_datenSpeichern = nullptr;
    QPushButton* m_anschreiben = nullptr;
    QLabel* m_hausKopf = nullptr;
    QPushButton* m_aSaetze = nullptr;
    QPushButton* m_dVorschau = nullptr;
    QWidget* m_wasser = nullptr;
    QTabWidget* m_einstellungsTabs = nullptr;
    QTableView* m_firmenGrid = nullptr;
    QLabel* m_standardBox = nullptr;
};

}
