// "Sonstiges" (help 488): the page of the "Sonstiges" tab and the window of the
// main window's backup commands. It backs up and restores the data, the report
// layouts or the evidence documents (kind radios), keeps the history of backups
// (ZOZE_HISTORY) and shows the progress of an import from an earlier version on
// its hidden third page. The work itself is core's Datensicherung.
#pragma once
#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QIdentityProxyModel;

namespace domv {

struct SicherungsUmgebung;

class TSonstigesForm : public QDialog {
    Q_OBJECT
public:
    // Stand-alone (TSonstigesForm.Create): a dialog centred on its owner, with
    // "&Zurück" on both pages.
    explicit TSonstigesForm(QWidget* owner);
    // Embedded in the main window's host panel (CreateEmbedded): no frame, no
    // "&Zurück".
    TSonstigesForm(QWidget* owner, QWidget* host);
    ~TSonstigesForm() override;

    // TMain.DatensicherungOeffnen: the stand-alone window in mode 0 (backup of
    // data), 1 (backup of reports), 2 (restore of data) or 3 (restore of reports),
    // shown modally and destroyed; its result.
    static int DatensicherungOeffnen(QWidget* owner, int mode);
    void modusSetzen(int mode);

    int SicherungsArt = 0;       // 0 data, 1 reports, 2 evidence documents
    bool SicherungsSeite = true; // the backup page is active
    QString GewaehlteSicherung;  // the archive chosen for a restore
    bool Eingebettet = false;

    // The import of an earlier version: its page shown and selected (or hidden
    // again with the first page current), its status text and progress steps.
    void ImportSeiteZeigen(bool zeigen);
    void ImportStatus(const QString& text);
    void ImportSchritt(int maximum = -1);

    void ArtSetzen(int art);
    void ArtTexteSetzen();
    void HistorieLaden();
    // The archive to restore, chosen in the file dialog; false when cancelled.
    bool SicherungWaehlen();

    QString Zielordner() const;
    void setZielordner(const QString& ordner);

    void SichernBitBtnClick();
    void RestoreBitBtnClick();
    void beschreibungAendern();
    void historieLoeschen();
    void sicherungAuswaehlen();

    // The input box of "Beschreibung"; tests replace it.
    std::function<std::optional<QString>(const QString& current)> beschreibungAbfragen;
    // Test hook: adjusts the environment of a run before it starts.
    std::function<void(SicherungsUmgebung&)> umgebungAnpassen;

protected:
    void reject() override;

private:
    void aufbauen();
    void seiteGewechselt(int index);
    void zielordnerWaehlen();
    void quelleAnzeigen(const QString& text);
    SicherungsUmgebung umgebung();
    void historieTextSetzen(const QString& text);
    void historieTextAktualisieren();
    bool aktuelleZeile() const;

    QTabWidget* m_seiten = nullptr;
    QButtonGroup* m_arten = nullptr;
    QRadioButton* m_radio[3] = {};
    // Backup page.
    QLabel* m_ueberschrift = nullptr;
    QLabel* m_info = nullptr;
    QLabel* m_ziel = nullptr;
    QLineEdit* m_beschreibung = nullptr;
    QPushButton* m_sichern = nullptr;
    QLabel* m_statusSichern = nullptr;
    QLabel* m_dateiSichern = nullptr;
    QProgressBar* m_fortschrittSichern = nullptr;
    // Restore page.
    QLabel* m_ueberschriftRestore = nullptr;
    QLabel* m_info1 = nullptr;
    QLabel* m_info2 = nullptr;
    QLabel* m_quelle = nullptr;
    QPushButton* m_restore = nullptr;
    QLabel* m_statusRestore = nullptr;
    QLabel* m_dateiRestore = nullptr;
    QProgressBar* m_fortschrittRestore = nullptr;
    // History.
    QTableView* m_historie = nullptr;
    QIdentityProxyModel* m_historieModell = nullptr;
    QLabel* m_historieText = nullptr;
    QString m_laufText;
    QPushButton* m_auswahl = nullptr;
    QList<QPushButton*> m_zurueck;
    bool m_laeuft = false;
    int m_sanduhr = 0;
};

// The stand-alone window while it exists (the import shows its progress in it).
extern TSonstigesForm* SonstigesForm;

}
