// "Umlageschlüssel": the fixed-amount keys of one house that receive the billing
// company's heating and water results, chosen before the take-over.
#pragma once
#include "heatingcosts/Ergebnisuebernahme.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace domv {

class Database;

class TForm_Umlage2 : public QDialog {
    Q_OBJECT
public:
    using Art = DWSatzLeser::Art;

    explicit TForm_Umlage2(Database& db, QWidget* parent = nullptr);

    // The house and what the boxes offer and preselect (set before the dialog is shown):
    // `kopf` the house line, `schluessel` the items "12 - Heizkosten", `gespeichert` the
    // keys of its UMLAGE row; `art` the kind being taken over.
    void setHaus(int onr, const QString& kopf, const QStringList& schluessel, const Ergebnisuebernahme::Umlage& gespeichert,
                 Art art);
    // The key state after the dialog: numbers 0 and names empty for a box not touched.
    const Ergebnisuebernahme::Umlage& schluessel() const { return m_umlage; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    void CmbUmlageChange(QComboBox* box, QComboBox* andere, const QString& meldung, bool& geaendert);
    // The key of a box's text "12 - Name"; a text that does not start with a
    // number shows the box's error text and gives no key.
    static void lesen(QComboBox* box, int& nr, QString& bez, const QString& fehler);
    void Btn_OKClick();

    Database& m_db;
    int m_onr = 0;
    Art m_art = Art::D;
    Ergebnisuebernahme::Umlage m_umlage;
    bool m_heizGeaendert = false;
    bool m_wasserGeaendert = false;
    bool m_laden = false;
    QLabel* m_objekt = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_heiz = nullptr;
    QComboBox* m_wasser = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
