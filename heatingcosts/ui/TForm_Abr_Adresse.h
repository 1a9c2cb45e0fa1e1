// "Adressen der Abrechnungsfirmen": chooses the company a cover letter goes to.
#pragma once
#include "heatingcosts/Abrechnungsfirmen.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTableView;

namespace domv {

class TForm_Abr_Adresse : public QDialog {
    Q_OBJECT
public:
    // The letter the chosen address goes to, said by the opener.
    enum class Brief { Kosten, ASatz };

    explicit TForm_Abr_Adresse(Abrechnungsfirmen& firmen, QWidget* parent = nullptr);

    void setBrief(Brief b) { m_brief = b; }
    Brief brief() const { return m_brief; }
    // The company chosen with "&Auswahl" (nothing after "A&bbruch").
    const std::optional<Abrechnungsfirma>& gewaehlt() const { return m_gewaehlt; }
    // The subject of the A-record letter in the edition of this moment.
    static QString betreffASatz();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void OKBtnClick();

    Abrechnungsfirmen& m_firmen;
    Brief m_brief = Brief::Kosten;
    std::optional<Abrechnungsfirma> m_gewaehlt;
    QTableView* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
