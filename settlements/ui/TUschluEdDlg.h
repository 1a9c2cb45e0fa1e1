// "Umlageschlüssel bearbeiten": name, unit, kind and meters of one allocation
// key, on the key row that the key list put into edit state.
#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;
class Dataset;

class TUschluEdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUschluEdDlg(Database& db, QWidget* parent = nullptr);

    // Whose meters the captions name: a house, or with Vorlage a template.
    bool Vorlage = false;
    int Nummer = 0;

    // Shows the editor modally on the current row of ds (in edit state); art and
    // zsumme are the key's stored kind and meter set. True when the key was saved;
    // otherwise the row's edit is cancelled.
    bool Bearbeiten(Dataset& ds, const QString& ueberschrift, int art, int zsumme);
    // The saved meter set differs from the one the editor opened with.
    bool zaehlerGeaendert() const { return m_zaehlerGeaendert; }

    // The handlers (public for tests that drive the window).
    void OKBtnClick();
    void CancelBtnClick();
    void ZNamenBtnClick();
    void zaehlerUmschalten();

protected:
    void reject() override;

private:
    void zaehlerBeschriften();

    Database& m_db;
    Dataset* m_ds = nullptr;
    int m_art = 1;
    int m_zsumme = 0;
    bool m_zaehlerGeaendert = false;

    QLabel* m_nr = nullptr;                   // NrLabel
    QLabel* m_ueberschrift = nullptr;         // UeberschriftLabel
    QLineEdit* m_bez = nullptr;               // BezDBEdit
    QLineEdit* m_einheit = nullptr;           // EinheitDBEdit
    QLabel* m_verteilungLabel = nullptr;      // VerteilungLabel
    QComboBox* m_verteilung = nullptr;        // VerteilungCBox
    QCheckBox* m_nachZaehlern = nullptr;      // ZaehlerCheckBox
    QLabel* m_zaehlerLabel = nullptr;         // ZaehlerLabel
    std::array<QCheckBox*, 17> m_zaehler{};   // Z1CheckBox .. Z16CheckBox
    QPushButton* m_znamen = nullptr;          // ZNamenBtn
};

}
