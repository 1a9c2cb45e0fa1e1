// Prints the lists of houses, tenants and owners through the report chooser:
// "Hausliste drucken" of the main window (Modus 20) and the tenant and owner
// lists of the serial-print selection. Never shown itself.
#pragma once
#include "core/report/ReportPrinter.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace domv {

class Database;

class TBankLiPrForm : public QWidget {
    Q_OBJECT
public:
    TBankLiPrForm(Database& db, QWidget* parent = nullptr);

    int Modus = 20;
    int Sortierung = 0;
    int HausNr = 0;
    QString Titel;
    // What the serial-print selection hands over: the chosen "ONR_KNR" keys,
    // the text of its sort combo and "mit Bewohner".
    QStringList AuswahlListe;
    QString SortierungText;
    bool MitBewohner = false;

    void ListeDrucken();
    bool IsSelected(const QVariant& onr, const QVariant& knr) const;

    // The window-driven chooser; tests catch the report type and the binder.
    std::function<int(const QString& typ, const report::ReportBinder& binder)> berichtAusfuehren;

private:
    void RunReport(const QString& typ, const report::ReportBinder& daten);
    Database& m_db;
};

}
