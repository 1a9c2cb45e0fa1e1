// "WEG-Abrechnungen erstellen": the steps of the year-end work of an owners'
// association, from the settlement to the reconciliation of reserves and assets.
#pragma once
#include "shell/Abrechnungsschritte.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace domv {

class Database;

class TWEGStepDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWEGStepDlg(Database& db, QWidget* parent = nullptr);
    ~TWEGStepDlg() override;

    // The label of step 1, set by the opening command.
    void setWEGAbrText(const QString& text);

    QDate bkVon() const { return m_bkVon; }
    QDate bkBis() const { return m_bkBis; }
    QDate bkBisPlusEins() const { return m_bkBisPlusEins; }
    // IART of the collective list: 2 for kind 2, for kind 3 1 in an owners-only house, else 3.
    static int sammelArt(int abrAuswArt, int objektArt);

    void WEGAbrButtonClick();        // 1
    void WEGSammelListButtonClick(); // 2
    void WEGRuecklagenButtonClick(); // 3
    void WEGGeldButtonClick();       // 4
    void WEGKontrollListButtonClick(); // 5
    void WEGGNButtonClick();         // 6
    void WEGAntZaehlerButtonClick(); // 7
    void HDButtonClick();            // 8
    void RLVermoegenButtonClick();   // 9

    std::function<void(const Abrechnungsschritte::Sammelliste&)> listeDrucken;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* schritt(QGridLayout* g, int row, const QString& nr, const QString& name, QLabel* text, const QString& hinweis = {});
    void verborgen(const std::function<void()>& aktion);

    Database& m_db;
    QLabel* m_zeit = nullptr;   // ZeitLabel
    QLabel* m_wegAbr = nullptr; // WEGAbrLabel
    QDate m_bkVon, m_bkBis, m_bkBisPlusEins;
    bool m_eigenerLauf = false;
};

}
