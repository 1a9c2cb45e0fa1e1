// "EMail Newsletter": the hint on the maker's free e-mail newsletter, shown from
// "Newsletter" of the tab "Hilfe"; its check box is DOMV.INI's eMailNews.
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace domv {

class TTip2Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TTip2Dlg(QWidget* parent = nullptr);
    // "Diesen Tipp nicht mehr automatisch anzeigen"
    bool nichtMehrZeigen() const;
    void setNichtMehrZeigen(bool an);
    // Shows the hint modally and writes its check box to DOMV.INI; answers the box.
    static bool Zeigen(QWidget* parent);

private:
    QCheckBox* m_nichtMehr = nullptr;
    QPushButton* m_abonnieren = nullptr;
    QPushButton* m_schliessen = nullptr;
    QPushButton* m_weiter = nullptr;
};

}
