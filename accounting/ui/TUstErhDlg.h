// "VZ und Hausgelder erhöhen": the VAT-liable tenants and owners with advance
// payments; the marked ones get their agreed amounts raised to net plus 19 %.
#pragma once
#include "accounting/UstUmstellung.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace domv {

class TUstErhDlg : public QDialog {
    Q_OBJECT
public:
    TUstErhDlg(UstUmstellung& u, QWidget* parent = nullptr);

    // Fills the grid from the candidates (after the preparation at the first show).
    void ListeLaden();
    void alleMarkieren(bool an);
    int markiert() const;
    void erhoehenClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void markierungGeaendert(QTableWidgetItem* item);

    UstUmstellung& m_u;
    QList<UstUmstellung::Kandidat> m_kandidaten;
    bool m_ersteAnzeige = true;
    bool m_laden = false;
    QTableWidget* m_grid = nullptr;
    QLabel* m_anzahl = nullptr;
    QComboBox* m_runden = nullptr;
};

}
