// "Zahlungstermine generieren": a series of due dates with one amount, added
// series by series into one list that the payment-date editor takes over.
#pragma once
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class TDatBetrDlg;
class TNumberEdit;

class TZTGenForm : public QDialog {
    Q_OBJECT
public:
    explicit TZTGenForm(QWidget* parent = nullptr);

    QDate Heute; // invalid: today

    int exec() override;
    // The dates and amounts of the list.
    QList<QPair<QDate, double>> termine() const;

    void ZComboBoxChange();
    void Add1ButtonClick();
    void AendernClick();
    void LoeschenClick();
    void OKBtnClick();

private:
    void zeileSetzen(int row, const QDate& d, double betrag);
    void knoepfe();

    QComboBox* m_intervall = nullptr; // ZComboBox
    QComboBox* m_tag = nullptr;       // TagCBox
    QLabel* m_monatLabel = nullptr;
    QComboBox* m_monat = nullptr;     // MonatCBox
    TNumberEdit* m_betrag = nullptr;  // NumberEdit2
    QComboBox* m_jahr = nullptr;      // JahrCBox
    QPushButton* m_hinzu = nullptr;   // Add1Button
    QTableWidget* m_grid = nullptr;   // cxGridZtGen
    QPushButton* m_aendern = nullptr;
    QPushButton* m_loeschen = nullptr;
    TDatBetrDlg* m_datBetr = nullptr;
};

}
