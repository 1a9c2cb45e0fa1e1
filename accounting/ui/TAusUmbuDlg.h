// "Umbuchen (auf bis zu 5 andere Sachkonten) " (help context 174): moves amounts
// of one income or expense account of a house to up to five other accounts of
// the same kind, one new booking row per target (KontoUmbuchung). The booking
// dialog opens it with "Konto u&mbuchen" for the account of its debit field.
#pragma once
#include "accounting/KontoUmbuchung.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace domv {

class Database;
class TDM_2;
class TNumberEdit;

class TAusUmbuDlg : public QDialog {
    Q_OBJECT
public:
    TAusUmbuDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TAusUmbuDlg() override;

    // Set by the caller before Execute.
    int Haus = 0;
    int VonKonto = 0;
    QDate Datum;
    bool Einnahme = false;
    QString VorgabeText;        // proposed for all rows
    double VorgabeMwst = 0.0;   // rate in percent preselected in all rows
    void setHauptKonto(const QString& text);

    std::array<QDate, 5> WDatum;
    double Summe = 0.0;         // the total re-booked, set by "&Umbuchen"
    QList<int> Buchungen;       // the booking numbers posted

    // The fuel quantity of a heating account (unit, amount text, preset); nothing
    // when not confirmed. Without it the posting routines' hook asks.
    std::function<std::optional<double>(const QString&, const QString&, std::optional<double>)> brennstoffFrage;

    // Shows the dialog unless the source account belongs to a reserve position;
    // true when the rows were posted and committed.
    bool Execute();
    // True when the account books no reserve allocation or withdrawal of the
    // house; otherwise the refusal is shown.
    static bool RuecklagenKontoPruefen(Database& db, int haus, int konto);

    // Handlers of the controls, public for the callers that drive the dialog.
    void OKBtnClick();
    void WDatumWaehlen(int zeile);
    void WDatumLabelsSetzen();
    void DatumGeaendert();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Zeile {
        QCheckBox* aktiv = nullptr;
        QWidget* panel = nullptr;
        QComboBox* konto = nullptr;
        TNumberEdit* betrag = nullptr;
        QLabel* waehrung = nullptr;
        QComboBox* mwst = nullptr;
        QLineEdit* text = nullptr;
        QLabel* wLabel = nullptr;
        QPushButton* wKnopf = nullptr;
    };
    void FormShow();
    KontoUmbuchungEingabe eingabe() const;
    void melden(const QString& text);

    Database& m_db;
    TDM_2& m_dm2;
    QLabel* m_hauptKonto = nullptr;
    QLineEdit* m_datum = nullptr;
    std::array<Zeile, 5> m_zeilen;
};

}
