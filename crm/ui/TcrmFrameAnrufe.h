#pragma once
#include "core/report/ReportPrinter.h"
#include "crm/CrmAnrufeRegeln.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTableView;
class QToolBar;
class QAction;

namespace domv {

class Database;
class CrmSpaltenKopf;
class Dataset;
class TcrmFormMain;

// The page "Anrufe" of the CRM window: the calls of a period with the selected
// call's details edited in place, filters for direction, state and own calls,
// and the commands to create, edit, delete, dial, take a number from the address
// book, turn a call into a task or an appointment and print the list.
class TcrmFrameAnrufe : public QWidget {
    Q_OBJECT
public:
    TcrmFrameAnrufe(TcrmFormMain& crm, Database& db, QWidget* parent);
    ~TcrmFrameAnrufe() override;

    // First show: today in the calendar, months, years and the page keys of DOMV.INI.
    void einrichten();
    // Rebuilds the list; -1 keeps the selected call.
    void RefreshListe(int id);
    // The period of the controls with its caption.
    CrmAnrufeRegeln::Zeitraum ZeitraumBerechnen() const;
    // The days the calendar selection stands for (one day: von == bis).
    void kalenderSetzen(const QDate& von, const QDate& bis);

    void bearbeiten();
    void neu();
    void loeschen();
    void waehlen();
    void adresseWaehlen();
    void inTermin();
    void inAufgabe();
    void drucken();

    Dataset& liste() const;
    QTableView* ansicht() const { return m_tabelle; }
    // The dataset row of the selected call (-1: none).
    int aktuelleZeile() const;
    bool fokusSetzen(int id);
    // Column filter of the grid: only rows whose text in the column equals wert; empty: none.
    void spaltenFilterSetzen(const QString& feld, const QString& wert);
    // The dataset rows the column filters keep, in the grid's order.
    QList<int> sichtbareZeilen() const;
    QString caption() const;
    QString zeitraumTitel() const;

    QComboBox* auswahl() const { return m_auswahl; }
    QComboBox* monat() const { return m_monat; }
    QComboBox* jahr() const { return m_jahr; }
    QComboBox* richtung() const { return m_richtung; }
    QComboBox* status() const { return m_status; }
    QCheckBox* nurEigene() const { return m_nurEigene; }
    QWidget* detail() const { return m_detail; }

    // Tests replace these: the address picker (true with its choice), the task
    // editor on the new task's ID, the report chooser (its result, mrCancel ends).
    struct Adresse {
        QString name, telefon;
        int onr = -1, bewKnr = -1, eigKnr = -1, liefKnr = -1;
    };
    std::function<bool(Adresse& a)> adresseAuswaehlen;
    std::function<bool(int aufgabeId)> aufgabeBearbeiten;
    std::function<int(const QString& typ, const report::ReportBinder& binder)> berichtWaehlen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void detailZeigen();
    void detailSpeichern(const char* feld, const QString& wert);
    void befehleSetzen();
    void einstellungenSpeichern();

    TcrmFormMain& m_crm;
    Database& m_db;
    bool m_eingerichtet = false;
    bool m_laedt = false;
    QDate m_kalenderVon, m_kalenderBis;
    QString m_caption;
    QString m_zeitraumTitel;
    QSortFilterProxyModel* m_filter = nullptr;
    CrmSpaltenKopf* m_kopf = nullptr;
    QTableView* m_tabelle = nullptr;
    QGroupBox* m_zeitraumBox = nullptr;
    QLabel* m_captionLabel = nullptr;
    QCalendarWidget* m_kalender = nullptr;
    QComboBox* m_auswahl = nullptr;
    QComboBox* m_monat = nullptr;
    QComboBox* m_jahr = nullptr;
    QComboBox* m_richtung = nullptr;
    QComboBox* m_status = nullptr;
    QCheckBox* m_nurEigene = nullptr;
    QWidget* m_detail = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_betreff = nullptr;
    QLabel* m_zeit = nullptr;
    QLabel* m_typ = nullptr;
    QLabel* m_vorgang = nullptr;
    QPlainTextEdit* m_notiz = nullptr;
    QList<QAction*> m_zeilenBefehle;
    QList<QToolBar*> m_befehlsLeisten;
    QWidget* m_rechts = nullptr;
};

}
