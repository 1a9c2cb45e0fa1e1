// "Kontendaten": the account editor. Creates and changes one ledger account of a
// house or of a template chart on the current row of the account dataset: name,
// number, inactive mark, booking texts; for expense and income accounts side,
// cost circle, allocation keys with shares, heating-cost position and VAT data;
// for stock accounts asset or liability with the balance-sheet group.
#pragma once
#include "accounting/KontoEditorRegeln.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace domv {

class Dataset;

class TKtoEdForm : public QDialog {
    Q_OBJECT
public:
    explicit TKtoEdForm(Dataset& konten, QWidget* parent = nullptr);
    ~TKtoEdForm() override;

    // Set by the caller before Neu or Bearbeiten.
    int Klasse = 0;
    int ONR = 0;                // house, or the template number in template mode
    int ObjektArt = 0;          // 0 rental, 1 owners' association, 2 both
    bool BewohnerSeite = true;  // classes 1 and 19
    bool StammKtoModus = false;
    bool AktivPassivZeigen = false;
    bool NeuModus = false;
    const QStringList ReservierteNummern;

    // The caller appended a row; true when it was saved (the caller commits).
    bool Neu();
    // Edits the current row; true when it was saved (the caller commits).
    bool Bearbeiten();
    // Fills both key combos from the allocation keys of the house or template.
    void UmlageschluesselLaden();
    // The picker disables "Aktiv" for an account with a reserve position, "Passiv" for class 64.
    void setAktivErlaubt(bool on);
    void setPassivErlaubt(bool on);
    // The balance sheet opens the editor without the DATEV link and with the booking texts locked.
    void setDatevSichtbar(bool on);
    void setBuchungstexteAktiv(bool on);
    void setPassiv(bool on);

    // "&Speichern": checks, writes and posts; true when the row was posted.
    bool Speichern();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void zeigen();
    void NeuesKontoVorbelegen();
    void KostenkreisGeaendert();
    void UmlageFelderAktivieren(bool on);
    void HeizkostenAuswahlZeigen();
    void heizungGeaendert();
    void umlageAufMieterGeaendert();
    void kostenkreiseFuellen(bool bewohner);
    void anteilVerlassen(int nr);
    void anteilPfeil(int nr, int delta);
    void schluesselLoeschen(int nr);
    void schluesselDialog(int nr);
    int schluesselNummer(int nr) const;
    void schluesselAnzeigen(int nr, const QVariant& key);
    KontoEditorRegeln::Eingaben eingaben() const;
    void fokus(KontoEditorRegeln::Feld feld);
    bool umlageFelderSichtbar() const;
    double anteil(int nr) const;
    void setAnteil(int nr, double v);
    bool bearbeitet() const;

    Dataset& m_konten;
    bool m_initialisiert = false;
    bool m_ergebnis = false;
    bool m_imVerlassen = false;
    bool m_bewohnerListe = true; // which cost-circle list the combo holds
    bool m_heizExtern = false;

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_nummer = nullptr;
    QLabel* m_kontostand = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_datevLabel = nullptr;
    QLineEdit* m_datev = nullptr;
    QPushButton* m_datevBtn = nullptr;
    QCheckBox* m_inaktiv = nullptr;
    QGroupBox* m_ustPanel = nullptr;
    QComboBox* m_ustAnteil = nullptr;
    QComboBox* m_ust = nullptr;
    QGroupBox* m_umlagePanel = nullptr;
    QComboBox* m_kostenkreis = nullptr;
    QCheckBox* m_umlageMieter = nullptr;
    std::array<QLabel*, 2> m_schluesselLabel{};
    std::array<QComboBox*, 2> m_schluessel{};
    std::array<QLineEdit*, 2> m_anteil{};
    std::array<QLabel*, 2> m_anteilLabel{};
    std::array<QToolButton*, 2> m_auf{};
    std::array<QToolButton*, 2> m_ab{};
    std::array<QPushButton*, 2> m_waehlen{};
    std::array<QPushButton*, 2> m_loeschenBtn{};
    QCheckBox* m_hd = nullptr;
    QGroupBox* m_heizPanel = nullptr;
    QLabel* m_heizLabel = nullptr;
    QComboBox* m_heiz = nullptr;
    QLabel* m_heizHinweis = nullptr;
    QLabel* m_brennstoff = nullptr;
    QGroupBox* m_aktivPassivPanel = nullptr;
    QRadioButton* m_aktivRadio = nullptr;
    QRadioButton* m_passivRadio = nullptr;
    QLabel* m_bkArtLabel = nullptr;
    QComboBox* m_bkArt = nullptr;
    QLabel* m_bemerkungLabel = nullptr;
    QComboBox* m_bemerkung = nullptr;
    QLabel* m_textNummer = nullptr;
    std::array<QLineEdit*, 5> m_butext{};
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
