// "Stapel buchen": the batch of the open-items page. The user decides which
// listed items form the batch; the booking dialog then books (OK) or deletes
// (Yes) every item the dialog leaves in the batch.
#pragma once
#include "accounting/OffenePosten.h"
#include "core/report/ReportPrinter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace domv {

class TStapBuDlg : public QDialog {
    Q_OBJECT
public:
    // posten: the page's list in its order; belegNr: the running voucher number of
    // the first row's house.
    TStapBuDlg(const QList<OffenerPosten>& posten, const std::function<int(int haus)>& belegNrLesen,
               QWidget* parent = nullptr);

    void setBank(const QString& bankText, const QString& standText, double kontostand);
    // True when the item is in the batch (not in the upper list).
    bool ImStapel(int bnr) const;
    int anzahlImStapel() const;
    // The voucher number entered, or -1 while the panel is hidden (items of several houses).
    int belegNr() const;
    int StapelHaus() const { return m_stapelHaus; }

    void ListenFuellen();
    void alleHinein();
    void alleHeraus();
    void markierteHinein();
    void markierteHeraus();

    static QString zeile(const OffenerPosten& p);

    void accept() override;
    // "&Ein Konto": chooses the one account whose items form the batch; false when cancelled.
    bool KontoWaehlen();
    // The account choice (tests answer it; default: TStapAuswDlg); the chosen line or -1.
    std::function<int(const QStringList& zeilen)> kontoAuswahl;
    // "&Drucken": the batch as report type "TStapBuDlg".
    void drucken();
    // The report path (tests replace it; default: the report chooser).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

private:
    void stapelLoeschen();
    void summeAnzeigen();
    void knoepfe();

    QList<OffenerPosten> m_posten;
    std::function<int(int)> m_belegNrLesen;
    double m_kontostand = 0.0;
    int m_stapelHaus = -1;
    bool m_mehrereHaeuser = false;
    QListWidget* m_src = nullptr;
    QListWidget* m_rund = nullptr;
    QLabel* m_dst = nullptr;
    QLabel* m_stand = nullptr;
    QLabel* m_summe = nullptr;
    QLabel* m_neu = nullptr;
    QCheckBox* m_vorDatum = nullptr;
    QLineEdit* m_datum = nullptr;
    QWidget* m_belegPanel = nullptr;
    QLineEdit* m_belegNr = nullptr;
    QPushButton* m_hinein = nullptr;
    QPushButton* m_alleHinein = nullptr;
    QPushButton* m_heraus = nullptr;
    QPushButton* m_alleHeraus = nullptr;
    QRadioButton* m_alleKonten = nullptr;
    QRadioButton* m_einKonto = nullptr;
    int m_wahlHaus = 0;
    int m_wahlKonto = 0;
};

}
