// "Zinsen, ZASt., Soli etc. für Rücklagenbestandskonto buchen": one interest
// posting of a reserve stock account with its six items.
#pragma once
#include "reserves/Zinsbuchungen.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace domv {

class TNumberEdit;

class TBuchRLZinsenDlg : public QDialog {
    Q_OBJECT
public:
    TBuchRLZinsenDlg(Zinsbuchungen& buchungen, QWidget* parent = nullptr);

    // Set by the stock-account editor.
    int ONR = -1;
    int RueckPos = -1;
    int RlbKnr = 0;            // the stock account's chart account
    QString Zeitraum;          // "dd.mm.yy bis dd.mm.yy"
    QString KontoText;         // name, bank, bank code and account number
    QDate Datum;               // the date of the next new posting

    // A new posting; true when booked.
    bool ExecuteNew();
    // The posting BNR; true when saved.
    bool ExecuteEdit(int bnr);

    void OKBtnClick();
    void WDatumBtnClick();
    void summeZeigen();

    // Shows a dialog modally; tests drive it instead.
    std::function<int(QDialog&)> zeigen;
    // The value-date prompt: the chosen value date, or nothing when cancelled.
    std::function<std::optional<QDate>(const QDate& buchungsdatum, const QDate& wertdatum)> wertdatumFrage;

    const Zinsbuchung& buchung() const { return m_b; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool ausfuehren(bool neu);
    void postenLesen();

    Zinsbuchungen& m_buchungen;
    Zinsbuchung m_b;
    int m_knrp = 0;
    QLabel* m_kopf = nullptr;
    QDateEdit* m_datum = nullptr;
    QLabel* m_wdatum = nullptr;
    QPushButton* m_wBtn = nullptr;
    QComboBox* m_text = nullptr;
    std::array<QLabel*, 6> m_namen{};
    std::array<TNumberEdit*, 6> m_posten{};
    QLabel* m_summe = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
