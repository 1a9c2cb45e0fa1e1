// "Rücklagen Haus " + the house's display text: the reserve positions of an owners'
// association house under "Rücklagenposition:", to add, change and delete them.
#pragma once
#include "reserves/Ruecklagenpositionen.h"

#include <QDialog>
#include <memory>

class QListWidget;
class QPushButton;

namespace domv {

class Database;
class TRueckEdDlg;

class TRueckLisDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRueckLisDlg(Database& db, QWidget* parent = nullptr);
    ~TRueckLisDlg() override;

    // The house whose positions are listed and its display text for the caption.
    void setHaus(int onr, const QString& hausText);

    void BNeuKtoBtnClick();
    void BEditBtnClick();
    void BDelBtnClick();

    TRueckEdDlg& editor() { return *m_editor; }
    Ruecklagenpositionen& positionen() { return m_pos; }
    // The NR of the selected position, -1 none.
    int aktuelleNr() const;
    QStringList namen() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void laden(int waehlen);

    Database& m_db;
    Ruecklagenpositionen m_pos;
    TRueckEdDlg* m_editor = nullptr;
    int m_onr = 0;
    QList<Ruecklagenpositionen::Eintrag> m_eintraege; // parallel to the list
    QListWidget* m_liste = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_aendern = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
