// "Konten": the one window through which the program chooses an account
// (choose mode, OK "&Auswahl") and keeps the chart of accounts of a house
// (management mode, OK "&Zurück"): list and tree views, search and filters,
// new, change and delete, opening balances and the printout of the list.
#pragma once
#include "core/report/ReportPrinter.h"
#include "core/ui/SharedWindow.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStyledItemDelegate;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace domv {

class Database;
class Dataset;
class KontenListe;
class TDM_2;

class TKtoAuswDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKtoAuswDlg(TDM_2& dm2, QWidget* parent = nullptr);
    ~TKtoAuswDlg() override;

    // Set by the caller before Auswahl (callers reset what they changed).
    int Auswahlart = 0;   // selection type 0..30
    int AktONR = 0;       // house, the template number in template mode
    int AktKNR = -1;      // account to preselect
    bool StammKtoModus = false;
    bool ObjektFest = false;
    bool KontaktEditorOffen = false; // the payment-date editor shows its contact editor

    // Results after OK, from the chosen row; the account dataset stays on it.
    QString KontoNrStr;
    QString KontoBez;
    QString KontoText;
    QString SaldoText;
    int KontoKlasse = 0;
    int BankNr = -1;
    int RLPos = -1;
    int SEVKNR = 0;
    QStringList Buchungstexte;
    double UstVor = 0.0;
    bool BewohnerSeite = false;
    bool HDMoeglich = false;

    // Side filter: 0 tenant side, 1 owner side, anything else both.
    int Seite = 2;

    // Shows the window modally for a side; true when it closed with OK.
    bool Auswahl(int seite);

    // Optional settings of a caller.
    void setOKCaption(const QString& caption); // "&Zurück": management mode
    QString okCaption() const;
    bool verwaltungsModus() const;
    void setBaumansicht(bool baum);           // the pressed view button
    void setBearbeitenSichtbar(bool on);      // "&Neu", "&Ändern", "&Löschen"
    void setAnfangsbestandSichtbar(bool on);  // "Anfangsbestand (EB-Wert)"
    void setAlleLieferantenSichtbar(bool on); // "Alle Lieferanten anzeigen"
    bool alleLieferanten() const;             // that box, shown and ticked
    void setDruckenSichtbar(bool on);
    void setObjektSichtbar(bool on);

    // Loads the list with the current view, filters and the search text of the search edit.
    void KontenLaden();
    void AnsichtUmschalten(bool baum);
    bool baumansicht() const { return m_baum; }
    int knoten() const;
    void knotenWaehlen(int knoten);
    KontenListe& liste() { return *m_liste; }
    Dataset& konten();

    // The name prompt of "&Speichern" (tests replace it): nothing when cancelled.
    std::function<std::optional<QString>(const QString& titel, const QString& label, const QString& vorgabe)> nameEingeben;

    // Prints through the report chooser; tests replace it.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public:
    void done(int r) override;

private:
    void buildUi();
    void okClick();
    void doppelklick();
    void neuClick();
    void aendernClick();
    void loeschenClick();
    void anfangsbestandClick();
    void objektClick();
    void druckenClick();
    void musterSpeichernClick();
    void musterImportierenClick();
    void neuesKonto(int klasse, bool nurPassiv);
    void NeuerLieferant();
    void ergebnisseUebernehmen();
    void gridEinrichten();
    void knotenGeklickt(QTreeWidgetItem* item);
    void statusAktualisieren();
    bool listeLeerMelden();
    void nachAenderungLaden(int onr, int knr);
    void speichernBestaetigen(Database& db, Dataset& ds, const QString& caption);

    TDM_2& m_dm2;
    std::unique_ptr<KontenListe> m_liste;
    bool m_bereit = false; // reloading allowed
    bool m_baum = false;
    int m_knoten = 1;
    bool m_nurObjektLieferanten = false;
    QString m_hausCaption;

    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QWidget* m_bearbeitenPanel = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_aendern = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_anfangsbestand = nullptr;
    QPushButton* m_objekt = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_musterSpeichern = nullptr;
    QPushButton* m_musterImportieren = nullptr;
    QPushButton* m_hilfe = nullptr;
    QLabel* m_ansichtLabel = nullptr;
    QPushButton* m_baumBtn = nullptr;
    QPushButton* m_listeBtn = nullptr;
    QLineEdit* m_suche = nullptr;
    QPushButton* m_alle = nullptr;
    QComboBox* m_aktiv = nullptr;
    QComboBox* m_personen = nullptr;
    QCheckBox* m_nurObjLief = nullptr;
    QCheckBox* m_alleLief = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_baumPanel = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_gridLabel = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QStyledItemDelegate* m_saldoDelegate = nullptr;
    bool m_autoBreite = true;
};

// The shared instance: the start sets the way to make it, the first caller makes it.
extern SharedWindow<TKtoAuswDlg> KtoAuswDlg;

}
