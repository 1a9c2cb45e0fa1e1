// "Daten für Verbrauchsanalyse speichern ": the energy figures of one heating
// period of a house, the computation of the energy indicator step by step, and
// saving the period row (with the unit rows when the opener asks for them).
#pragma once
#include "heatingcosts/Verbrauchsanalyse.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace domv {

class Database;

class TVerbrAnalyseGesDataDlg : public QDialog {
    Q_OBJECT
public:
    TVerbrAnalyseGesDataDlg(Database& db, QWidget* parent = nullptr);

    // Set by the opener before showing.
    bool MitWohnungen = false;
    int ObjektNr = 0;
    bool Bewohnerseite = true;
    double HeizkostenGesamt = 0, WarmwasserkostenGesamt = 0;
    // The row to edit; bestehend: a stored row (updated), else a new one (inserted).
    void setZeile(const Verbrauchsanalyse::Hauszeile& z, bool bestehend);

    // The last computation.
    double Kennwert = 0, HeizKWhBereinigt = 0, WWKWhBereinigt = 0;
    bool Angezeigt = false;

    // The row as the fields hold it now.
    Verbrauchsanalyse::Hauszeile zeile() const;
    // Recomputes from the fields and fills the explanation lines.
    void KennwertBerechnen();
    // "&Speichern": refuses an indicator not above 0, otherwise writes and commits
    // and closes with OK; false when it stays open.
    bool SaveButtonClick();
    // Escape or the window's close button: asks "Verbrauchsanalyse speichern?"
    // while the row is open; "&Abbruch" cancels without asking.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QLineEdit* zahlFeld(QWidget* parent, const QString& name);
    void methodeGewaehlt();
    void setzeZahl(QLineEdit* e, double v, const QString& format = QStringLiteral("#,##0.00"));
    double zahl(const QLineEdit* e) const;

    Database& m_db;
    bool m_bestehend = false;
    bool m_offen = false; // the row is being edited
    int m_nr = 0, m_onr = 0;

    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    QLineEdit* m_von = nullptr;
    QLineEdit* m_bis = nullptr;
    QLineEdit* m_flaeche = nullptr;
    QWidget* m_panelBrennstoff = nullptr;
    QLineEdit* m_menge = nullptr;
    QComboBox* m_einheit = nullptr;
    QComboBox* m_brennstoff = nullptr;
    QLineEdit* m_gradtag = nullptr;
    QComboBox* m_methode = nullptr;
    QStackedWidget* m_seiten = nullptr;
    QLineEdit* m_wwCbm = nullptr;
    QLineEdit* m_wwGrad = nullptr;
    QLineEdit* m_heizwert = nullptr;
    QLineEdit* m_kwhWW = nullptr;
    QLineEdit* m_kwhHeiz = nullptr;
    QLineEdit* m_wwProz = nullptr;
    QLineEdit* m_heizwertProzent = nullptr;
    QLineEdit* m_eurHeiz = nullptr;
    QLineEdit* m_eurWW = nullptr;
    std::array<QLabel*, 6> m_erg{};
};

}
