// "Abrechnungsassistent": the steps of the tenants' service-charge settlement of
// the current house, from the settlement to the new financial year.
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

class TAbrStepDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAbrStepDlg(Database& db, QWidget* parent = nullptr);
    ~TAbrStepDlg() override;

    QDate bkVon() const { return m_bkVon; }
    QDate bkBis() const { return m_bkBis; }

    void Button1Click(); // the tenants' settlement
    void Button2Click(); // collective list
    void Button3Click(); // allocation control list
    void Button4Click(); // credits/arrears and other control lists
    void Button5Click(); // post credits and arrears
    void Button6Click(); // new advances
    void Button7Click(); // snapshot and new financial year

    // Prints a collective list (test seam; default the report chooser).
    std::function<void(const Abrechnungsschritte::Sammelliste&)> listeDrucken;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* schritt(QGridLayout* g, int row, const QString& nr, const QString& name, const QString& text, const QString& hinweis = {});
    void zeitraumLesen();

    Database& m_db;
    QLabel* m_zeit = nullptr; // ZeitLabel
    QDate m_bkVon, m_bkBis;
    bool m_eigenerLauf = false;
};

}
