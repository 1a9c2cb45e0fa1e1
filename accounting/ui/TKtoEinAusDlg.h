// "Neues Konto": asks for the side of a new expense or income account in a house
// managed both ways ("Bewohner" or "Eigentümer").
#pragma once
#include <QDialog>

class QRadioButton;

namespace domv {

class TKtoEinAusDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKtoEinAusDlg(QWidget* parent = nullptr);
    // After OK: the tenant side was chosen.
    bool bewohner() const;

private:
    QRadioButton* m_bewohner = nullptr;
    QRadioButton* m_eigentuemer = nullptr;
};

}
