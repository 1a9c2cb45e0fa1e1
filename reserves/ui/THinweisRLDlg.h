// "Überprüfung der Instandhaltungsrücklage ": the reserve check of a
// house-money settlement. Shows the debited and paid reserve advances against
// the allocation booked so far and offers to book the difference or to re-book
// the owners' advances.
#pragma once
#include "reserves/IstVorauszahlungen.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace domv {

class THinweisRLDlg : public QDialog {
    Q_OBJECT
public:
    explicit THinweisRLDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the first action was chosen and
    // "&Weiter" pressed.
    bool Check(const QString& kontoText, double soll, double gebucht, double bezahlt);
    // The same with the figures of a check.
    bool Check(const IstVorauszahlungen::Pruefung& p) { return Check(p.kontoText, p.soll, p.gebucht, p.bezahlt); }

    // The texts of the check, set by Check before it shows the dialog.
    void anzeigen(const QString& kontoText, double soll, double gebucht, double bezahlt);

    void WeiterBtnClick();
    void AbbruchBtnClick();

    // The explanation shown above the figures.
    static const QString kErklaerung;
    // " Differenz dem Konto 30000 zuführen" / " … entnehmen".
    static QString ersteAktion(const QString& kontoZeile, double differenz);

    QRadioButton* zufuehren() const { return m_zufuehren; }
    QRadioButton* umbuchen() const { return m_umbuchen; }
    QLabel* differenzLabel() const { return m_differenz; }

private:
    QLabel* m_soll = nullptr;      // SollLabel
    QLabel* m_bezahlt = nullptr;   // IstLabel
    QLabel* m_gebucht = nullptr;   // ZufLabel
    QLabel* m_konto = nullptr;     // KontoLabel
    QLabel* m_differenz = nullptr; // DiffLabel
    QRadioButton* m_zufuehren = nullptr; // RadioButton1
    QRadioButton* m_umbuchen = nullptr;  // RadioButton2
    QPushButton* m_weiter = nullptr;     // WeiterBtn
    QPushButton* m_abbruch = nullptr;    // AbbruchBtn
    std::array<QPushButton*, 6> m_info{};
};

}
