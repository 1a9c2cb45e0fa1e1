// "Rücklagen": the reserve settlement of the current house. Shows one reserve
// position at a time with its figures for the house's settlement period, lets the
// user tick and rename the items, enter interest and taxes on the stock accounts,
// set the settlement date and the print mode, and runs the reserve check before
// printing.
#pragma once
#include "reserves/Ruecklagenabrechnung.h"
#include "reserves/Ruecklagenbeteiligung.h"
#include "reserves/Ruecklagenpruefung.h"
#include "reserves/Ruecklagendruck.h"
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace domv {

class TRueckLDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRueckLDlg(Database& db, QWidget* parent = nullptr);
    ~TRueckLDlg() override;

    // Shows the window for the current house and returns when it is closed; sets
    // TVars.DatumVon and DatumBis to the house's settlement period.
    int Ausfuehren();

    void PositionLaden(int nr);
    void EndstandAnzeigen();
    void PosNameAendern(int n);
    void RCBoxChange(int index);
    void DBCheckBoxClick(int n);
    void BearbeitenBitBtnClick();
    void PrintBitBtnClick();

    RLDruckart druckart() const;
    QDate abrechnungsdatum() const;

    // Set when owners' reserve shares were re-booked from the reserve check
    // during a print action: the window closes at its end.
    bool Umgebucht = false;
    // The window while it exists, for the re-booking of owners' reserve shares.
    static TRueckLDlg* offen();

    Ruecklagenabrechnung& abrechnung() { return m_abr; }
    Ruecklagenbeteiligung& beteiligung() { return m_beteiligung; }
    Ruecklagenpruefung& pruefung() { return m_pruefung; }

    // Shows a dialog modally (itself, the rename dialog, the stock-account list); tests drive it instead.
    std::function<int(QDialog&)> zeigen;
    // The printing of a mode after the check (druckenStandard); tests replace it.
    std::function<void(RLDruckart)> drucken;
    // Sets the print texts and shows the report chooser for the mode's report type.
    void druckenStandard(RLDruckart art);
    // Prints through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    // The owner selection of single statements ("TBEListeDlg" of the window
    // registry); tests replace it. Out: "Auswahl" with "<house>_<account>" entries.
    std::function<bool(QVariantMap& felder)> eigentuemerWaehlen;
    // The evidence choices ("TNachweisExpDlg" of the window registry; without it today
    // and no folder); tests replace it. Out: "Datum", "Bearbeiter", "OrdnerNr", "Internet".
    std::function<bool(QVariantMap& felder)> nachweisDialog;
    // The layout the statements are exported with; tests replace it.
    std::function<QByteArray(const QString& typ)> nachweisLayout;
    // Exports the statement of every chosen owner as PDF into the evidence folder with
    // its evidence record; true when at least one was filed.
    // Called with the progress window after each filed statement; tests press its cancel.
    std::function<void(QDialog& fortschritt)> nachweisSchritt;
    bool EinzelnachweiseErstellen(const QList<int>& konten, const QString& typ, const Ruecklagendruck::Daten& daten);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void figurenZeigen();
    QString einstellungsSektion() const;
    QString betrag(const char* feld);

    Database& m_db;
    Ruecklagenabrechnung m_abr;
    Ruecklagenbeteiligung m_beteiligung;
    Ruecklagenpruefung m_pruefung;
    QList<int> m_nummern;
    bool m_geladen = false;
    bool m_gezeigt = false;
    int m_onr = 0;

    QPushButton* m_zurueck = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_hilfe = nullptr;
    QComboBox* m_positionen = nullptr;
    QLabel* m_ueberschrift = nullptr;
    QLabel* m_anfstand = nullptr;
    QLabel* m_am = nullptr;
    QLabel* m_kto = nullptr;
    QLabel* m_zuf = nullptr;
    QLabel* m_zufText = nullptr;
    QLabel* m_nachz = nullptr;
    QLabel* m_nachzText = nullptr;
    QLabel* m_entn = nullptr;
    std::array<QCheckBox*, 6> m_haken{};
    std::array<QLabel*, 6> m_namen{};
    std::array<QLabel*, 6> m_posten{};
    QLabel* m_endstand = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QDateEdit* m_datum = nullptr;
    QRadioButton* m_abrechnungModus = nullptr;
    QRadioButton* m_bescheinigungModus = nullptr;
    QRadioButton* m_einzelModus = nullptr;
    QCheckBox* m_einzelnNull = nullptr;
    QLabel* m_status = nullptr;
    bool m_nachweis = false;
    QList<int> m_gewaehlt;
};

}
