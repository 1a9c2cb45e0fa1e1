// "Heizkostenabrechnung": the heating-cost settlement of the current house —
// internal or external settlement, fuel, fuel-cost account, hot-water method,
// allocation keys and percentages, saved when the window closes.
#pragma once
#include "heatingcosts/Heizkostendruck.h"
#include "heatingcosts/HeizkostenHaus.h"
#include "heatingcosts/Heizkostenrechnung.h"
#include "heatingcosts/Heizkostenverteilung.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace domv {

class Database;
class Dataset;
class TAbrAuswDlg;
class TDM_2;

class THeizkostDlg : public QDialog {
    Q_OBJECT
public:
    // objekte: the shared house dataset; the window works on the current house (Vars->AktONR).
    THeizkostDlg(Database& db, TDM_2& dm2, Dataset& objekte, QWidget* parent = nullptr);
    ~THeizkostDlg() override;

    // Working values of the settlement, read by its computations and prints.
    bool Bereit = false;
    bool Bewohnerseite = true;
    QString Einheit;
    QString HKVonText, HKBisText;
    double GekaufteMenge = 0, GekaufterBetrag = 0;
    double Brennstoffkosten = 0, Warmwasserkosten = 0, Heiznebenkosten = 0, HeizZusatzkosten = 0, WWZusatzkosten = 0;
    double Kaltwasserkosten = 0, NettoBetrag = 0, KaltwasserNetto = 0, UstProzent = 0;
    double GrundanteilHeizung = 0, VerbrauchsanteilHeizung = 0, GrundanteilWarmwasser = 0, VerbrauchsanteilWarmwasser = 0;
    double KaltwasserGesamt = 0;
    bool HeizkostenAnlage = false;
    bool AbrechnungGedruckt = false;

    // The cost chain: fuel stock and fuel costs, the other heating costs, the
    // split between heating and hot water, totals; written into the house row
    // (not posted) and shown.
    void HeizkostenBerechnen();
    // The fuel postings of the chosen fuel-cost account in the heating period.
    void BrennstoffBuchungenLaden();
    // The sums of the cost kinds 1 to 4, written into the house row and committed.
    void KostenkontenLaden();
    // The net and the VAT percent of heating (true) or cold water (false) into
    // NettoBetrag and UstProzent; false after the message on a VAT text that is no number.
    bool NettoBerechnen(bool heizung);
    // Prints the heating annex (true) or the cold-water annex (false).
    void AnlageDrucken(bool heizung);
    // The hot-water percentage of the fuel costs under §9 ("Entspricht:").
    double WWProzent = 0;
    // Where the annexes go; tests catch the print type and the data here.
    BerichtDrucken berichtDrucken;

    // The consumption from the allocation keys (the two "=" buttons of page 3):
    // heating energy, then the recalculation; hot-water consumption.
    void cxButtonHeizHausBerechClick();
    void cxButtonWWHausBerechnenClick();
    // Distributes the heating, hot-water and cold-water costs over the accounts
    // of the house by the shares of the settlement run lauf (ABRANTEILE.ID): the
    // chosen keys and the hot-water percentage go into the house row, which is
    // posted; the ANTEILE rows are written but not committed (the caller does).
    std::vector<Heizkostenverteilung::Heizanteile> HeizkostenVerteilen(int lauf);
    // The heated area of the house by the key boxes of the heating costs.
    double HeizflaecheErmitteln(int onr);

    HeizkostenHaus& haus() { return m_haus; }

    // "Heizkostenabrechnung drucken": the settlement dialog chooses the accounts,
    // the costs are distributed with the run's shares, and the send dialog prints,
    // e-mails, faxes or files one settlement per account on a layout "THeizKDlg".
    // The run's shares are removed again and the dialog released however it ends.
    void btnDruckHKAbrClick();
    // Tests script the settlement dialog (its printer, its send dialog) here.
    std::function<void(TAbrAuswDlg&)> abrechnungsdialogVorbereiten;
    // The window whose settlement the send dialog is putting out; nullptr otherwise.
    static THeizkostDlg* druckendesFenster();
    // What the send dialog asks while it is open: an account's result row, its
    // settlement on a layout (throws with a German text), the layout choice and
    // the preview of a layout with every account.
    QVariantMap HeizkostenErgebnis(int knr);
    report::ReportDocument HeizkostenDokument(int layoutNr, int knr);
    bool BerichtWaehlen(int& layoutNr, QString& name);
    void ReportVorschau(int layoutNr);
    // The window's state that the layouts' components show.
    Heizkostendruck::Komponenten druckKomponenten();

    // "Akt. Daten für Verbrauchsanalyse speichern": the energy figures of the
    // heating period into the consumption analysis, with the unit rows.
    void cxButtonVerbrauchsanalyseDatenClick();
    // "Verbrauchsanalyse": the analysis window of the current house.
    void cxButtonVerbrauchsanalyseClick();
    // What a new row of the consumption analysis starts with: the hot-water
    // method matching the window's choice, the fuel unit and the fuel.
    int verbrauchsanalyseMethode() const;
    QString brennstoffEinheitText() const;
    QString brennstoffText() const;

    // Closing saves; a failed save keeps the window open with the entries.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* seiteAbrechnungsart();
    QWidget* seiteBrennstoffkosten();
    QWidget* seiteWarmwasser();
    QWidget* seiteZusatzkosten();
    QWidget* seiteErgebnis();
    QLineEdit* feld(QWidget* parent, const QString& spalte, bool nurLesen = false, const QString& format = {});
    QTableView* kostenGrid(QWidget* parent, const QString& name, Dataset& ds);

    void laden();
    bool speichern();
    void anzeigen();
    void feldVerlassen(QLineEdit* e);
    double zahl(QLineEdit* e) const;
    void setzeZahl(const QString& spalte, const QVariant& v);

    Haeuser::Versorgung versorgung() const;
    void BrennstoffEinheitAnzeigen(bool brennstoffFuehrt);
    void einheitenZeigen();
    void navigation();
    void seiteWechseln(int schritt);

    void internGewaehlt();
    void externGewaehlt();
    void versorgungGewaehlt();
    void einheitGeaendert();
    void einheitVerlassen();
    void methodeGewaehlt();
    void heizungProzentVerlassen(QLineEdit* e, QLineEdit* partner);
    void schluesselProzentVerlassen(QLineEdit* e, QLineEdit* partner, bool gerundet);
    void pfeil(QLineEdit* e, QLineEdit* partner, bool hoch);
    void anfangsbestandVerlassen(const QString& spalte);
    void moduleStarten();
    void nichtVerfuegbar(const QString& caption);
    void ergebnisFeld(const QString& name, const QString& text);
    void kaltwasserZeigen();
    Heizkostenrechnung::Methode methode() const;
    void verbrauchVorbelegen(bool heizung);
    // The chosen key of a box (0 heating base, 1 heating consumption, 2 hot-water
    // base, 3 hot-water consumption, 4 cold water) with its kind and total.
    Heizkostenverteilung::Schluessel gewaehlterSchluessel(int box) const;
    QComboBox* schluesselBox(int box) const;

    // The print that the send dialog is putting out.
    struct Druck {
        Heizkostendruck::Auswahl auswahl;
        Heizkostendruck::Komponenten komponenten;
        std::shared_ptr<report::ReportRows> zeilen;
        std::shared_ptr<report::ReportRows> haus;
        report::ReportTexts texte;
    };
    std::optional<Druck> m_druck;
    bool druckVorbereiten(TAbrAuswDlg& dlg);
    report::ReportBinder druckBinder(std::shared_ptr<report::ReportRows> zeilen) const;

    std::vector<Heizkostenrechnung::Posten> m_einkaeufe;

    HeizkostenHaus m_haus;
    Database& m_db;
    TDM_2& m_dm2;
    bool m_geladen = false;
    bool m_fuellen = false;

    QPushButton* m_zurueck = nullptr;
    QPushButton* m_weiter = nullptr;
    QPushButton* m_schliessen = nullptr;
    QPushButton* m_hilfe = nullptr;
    QStackedWidget* m_seiten = nullptr;

    // page 0
    QRadioButton* m_intern = nullptr;
    QRadioButton* m_extern = nullptr;
    QRadioButton* m_mitTank = nullptr;
    QRadioButton* m_ohneTank = nullptr;
    QRadioButton* m_fernwaerme = nullptr;
    QComboBox* m_brennstoff = nullptr;
    QLabel* m_einheitLabel = nullptr;
    QGridLayout* m_versorgungGitter = nullptr;
    QHBoxLayout* m_einheitZeile = nullptr;
    QComboBox* m_einheit = nullptr;
    QLabel* m_extLabel = nullptr;
    QComboBox* m_extBrennstoff = nullptr;
    QPushButton* m_modul = nullptr;
    QPushButton* m_info = nullptr;

    // page 1
    QLabel* m_zeitraum = nullptr;
    QComboBox* m_konten = nullptr;
    QComboBox* m_mwst = nullptr;
    QWidget* m_anfStand = nullptr;
    QWidget* m_zwiStand = nullptr;

    // page 2
    QRadioButton* m_para9 = nullptr;
    QRadioButton* m_prozent = nullptr;
    QRadioButton* m_energie = nullptr;
    QList<QWidget*> m_heizwertTeile;
    QComboBox* m_heizwertListe = nullptr;
    QCheckBox* m_mal111 = nullptr;
    QLineEdit* m_wwFest = nullptr;
    QLineEdit* m_heizProz = nullptr;

    // page 3 and 4
    QComboBox* m_kaltwasser = nullptr;
    QComboBox* m_schluessel[4] = {};
    QLineEdit* m_schluesselProz[4] = {};
    QCheckBox* m_mwstAusweisen = nullptr;

    // Fields bound to a column of the house row, and the unit and currency labels.
    QList<QPair<QLineEdit*, QString>> m_felder;
    QHash<QLineEdit*, QString> m_formate;
    QList<QLabel*> m_einheitLabels;
    QList<QLabel*> m_geldLabels;
    QLabel* m_heizZeile = nullptr;
    QLabel* m_wwZeile = nullptr;
    QLabel* m_mengeHinweis = nullptr;   // postings without fuel quantity (page 2)
    QLabel* m_mengeHinweisWW = nullptr; // the same on the hot-water page
    QLabel* m_fifoHinweis = nullptr;
    QLabel* m_preisEinheit = nullptr;
};

}
