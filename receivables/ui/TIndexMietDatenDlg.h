// "Daten zum Indexmietvertrag": the index clause of the tenant row that the unit
// dialog edits. The fields come and go in a map (the column names of BEWOHNER);
// saving the row stays with the unit dialog.
#pragma once
#include <QDialog>
#include <QDate>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QRadioButton;

namespace domv {

class Dataset;
class TNumberEdit;

class TIndexMietDatenDlg : public QDialog {
    Q_OBJECT
public:
    // basis: the base-year table of the price indexes.
    TIndexMietDatenDlg(QVariantMap& felder, const Dataset& basis, QWidget* parent = nullptr);
    ~TIndexMietDatenDlg() override;

    static const QStringList kIndexArten;
    QDate Heute; // invalid: today

    void FormShow();
    // The close checks; on success the fields receive the controls' values.
    bool FormCloseQuery();
    void cxComboBoxIndexPropertiesEditValueChanged();
    void cxRadioButtonProzClick();
    void dxBarButtonLoadClick();
    void dxBarButtonSaveClick();

    int exec() override;

protected:
    void done(int r) override;

private:
    void aufbauen();
    void basisjahreFuellen();
    void freigeben();
    QDate heute() const;

    QVariantMap& m_felder;
    const Dataset& m_basis;

    QComboBox* m_index = nullptr;        // cxComboBoxIndex
    QComboBox* m_monat = nullptr;        // cxComboBoxIndexAltMonat
    QComboBox* m_jahr = nullptr;         // cxComboBoxIndexAltJahr
    QRadioButton* m_proz = nullptr;      // cxRadioButtonProz
    QRadioButton* m_schwelle = nullptr;  // cxRadioButtonSchwelle
    QRadioButton* m_prozent = nullptr;   // cxRadioButtonProzent
    QRadioButton* m_punkte = nullptr;    // cxRadioButtonPunkte
    QLabel* m_basisLabel = nullptr;
    QComboBox* m_basisjahr = nullptr;    // cxComboBoxBasisJahr
    QComboBox* m_erreichen = nullptr;    // cxComboBoxErreichenUeberschreiten
    TNumberEdit* m_diff = nullptr;       // DBEdit1
    QLabel* m_einheit = nullptr;         // "Prozent" or "Punkte"
    QLabel* m_zuletzt = nullptr;         // cxLabelZuletztAngepasst
    QList<QWidget*> m_schwellenTeile;
};

}
