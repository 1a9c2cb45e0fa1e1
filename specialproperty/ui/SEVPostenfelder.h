#pragma once
#include <QObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace domv {

class TNumberEdit;

// The fields of one special-property item that the manual entry and the confirmation before
// posting both show: the voucher number with its arrows, the text, "Aus Sonderrücklage
// entnehmen", and the amount with its VAT rate and the VAT it holds.
class SEVPostenfelder : public QObject {
public:
    explicit SEVPostenfelder(QWidget* parent);

    TNumberEdit* beleg = nullptr;       // BelegNrNumberEdit
    QToolButton* belegAuf = nullptr;    // UpDown2
    QToolButton* belegAb = nullptr;
    QLineEdit* text = nullptr;          // TextEdit
    QCheckBox* srl = nullptr;           // CheckBoxSRL
    TNumberEdit* betrag = nullptr;      // BetragNumberEdit
    QComboBox* mwst = nullptr;          // BMwstCBox
    QLabel* mwstBetrag = nullptr;       // MwstBetragLabel

    // The voucher number and its arrows.
    QHBoxLayout* belegZeile() const;
    // The amount, its VAT rate and the VAT.
    QHBoxLayout* betragZeile() const;
    // The eight VAT rates of the settings, in percent; the first that gewaehlt takes is chosen (else the first).
    void mwstSaetzeSetzen(const std::function<bool(double prozent)>& gewaehlt);
    // The VAT the amount holds at the chosen rate.
    void mwstZeigen();
    // The voucher number one up or down; it never becomes 0.
    void belegSchritt(bool auf);

private:
    QWidget* m_parent;
    QWidget* m_pfeile = nullptr;
};

}
