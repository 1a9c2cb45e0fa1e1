// "Gerätedaten": one device of a house or unit with its technical data, service
// contacts, documents, photos, appointments and evidence. Made together with the
// equipment list, which hands it its house and unit and the entries of its boxes.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;
class Fotoseite;
class TDM_3;

class TLiegEdDlg : public QDialog {
    Q_OBJECT
public:
    TLiegEdDlg(TDM_3& dm, QWidget* parent = nullptr);
    ~TLiegEdDlg() override;

    enum Seite { SeiteGeraet, SeiteTechnik, SeiteService, SeiteDokumente, SeiteFotos, SeiteTermine };

    // What the list hands over before each showing: its house and unit (-1 none)
    // and the entries of its house box ("<alle>" first).
    int ONR = -1;
    int ENR = -1;
    QStringList HausEintraege;

    // "Neu": a device stored at once with its defaults (removed again unless it
    // is saved) and its technical-data row; the editor shown modally.
    int NeuesGeraet();
    // "Bearbeiten": the list's current device in edit mode, the editor shown modally.
    int GeraetBearbeiten();

    // Fills a unit box for the house of the house box ("<alle>" first) and selects the unit.
    static void FillEinheiten(Database& db, QComboBox* haus, QComboBox* einheit, int enr);
    // Selects the entry whose first three characters are the number; -1 or 0 the first.
    static void SelectComboByNr(QComboBox* box, int nr);

    // Stores device, technical data and the current photo; false when a check failed.
    bool DatenSpeichern();
    void ShowFoto();
    void ShowDokument();

    // What the print button calls; tests replace it.
    BerichtDrucken berichtDrucken;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* seiteGeraet();
    QWidget* seiteTechnik();
    QWidget* seiteService();
    QWidget* seiteDokumente();
    QWidget* seiteTermine();
    void laden();
    void verwerfen();
    void OKBtnClick();
    void CancelBtnClick();
    void PrintBtnClick();
    void BaujahrEditExit();
    void FeldnameAendern(int i);
    void KontaktAnzeigen(int rolle);
    void KontaktAuswaehlen(int rolle);
    void KontaktEntfernen(int rolle);
    void DokumentNeu();
    void DokumentAendern();
    void DokumentLoeschen();
    void DokumentOrt();
    void Vorschau();
    void termine(bool neu);
    void nachweise(bool neu);
    int konto() const;
    bool dokumenteLeer() const;

    TDM_3& m_dm;
    Database& m_db;
    Dataset& m_liegen;
    Dataset& m_tech;
    Dataset& m_fotos;
    Dataset& m_doks;
    bool m_neu = false;
    bool m_offen = false; // device and technical data in edit mode, closing asks
    bool m_laedt = false;
    int m_links = 0;

    QTabWidget* m_pages = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_hilfe = nullptr;
    QComboBox* m_kategorie = nullptr;
    QLineEdit* m_bezeichnung = nullptr;
    QLineEdit* m_modell = nullptr;
    QLineEdit* m_snr = nullptr;
    Datumsfeld* m_kaufdatum = nullptr;
    QLineEdit* m_baujahr = nullptr;
    QPlainTextEdit* m_notiz = nullptr;
    QComboBox* m_haus = nullptr;
    QComboBox* m_einheit = nullptr;
    QLabel* m_freitext[12] = {};
    QLineEdit* m_freiwert[12] = {};
    QComboBox* m_status = nullptr;
    QComboBox* m_eigentum = nullptr;
    QLabel* m_kontakt[5] = {};
    QTableView* m_dokGrid = nullptr;
    QLabel* m_dokOrt = nullptr;
    Fotoseite* m_fotoseite = nullptr;
};

}
